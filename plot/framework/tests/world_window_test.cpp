// The world window's mappings: stretched and equal scales, the conversion
// with its offset and saturation, the inverse, and re-setting a view.
#include <gtest/gtest.h>

#include <string>

#include "framework/canvas/tz_window.h"
#include "numbers/obcd_values.h"
#include "plot/framework/tz_world_window.h"
#include "testing/bcd_literals.h"

namespace {

using qvtest::Num;
using qvtest::Text;

std::string RectText(const OBCDRect& r) {
  return Text(r.xmin) + " " + Text(r.xmax) + " " + Text(r.ymin) + " " + Text(r.ymax);
}

class WorldWindowTest : public ::testing::Test {
 protected:
  WorldWindowTest() : canvas(PegRect::Make(0, 0, 200, 100), 0, kTZColourDefault, 0) {
    canvas.client = PegRect::Make(0, 0, 200, 100);
  }
  static OBCDRect Square(const char* h) {
    const std::string minus = std::string("-") + h;
    return OBCDRect(Num(minus), Num(minus), Num(h), Num(h));
  }
  TZWindow canvas;
};

TEST_F(WorldWindowTest, StretchedMapping) {
  TZWorldWindow w(&canvas, Square("10"), false);
  EXPECT_EQ(Text(w.xPixelsPerUnit) + " " + Text(w.yPixelsPerUnit), "1E+1 5E+0");
  EXPECT_EQ(Text(w.origin.x) + " " + Text(w.origin.y), "-1E+1 1E+1");
  EXPECT_EQ(RectText(w.worldRect), "-1E+1 1E+1 -1E+1 1E+1");
  EXPECT_EQ(w.worldRect.valid, 1u);
  EXPECT_EQ(canvas.feedbackInvert, 1);
  EXPECT_EQ(w.fineSampling, 0);
  const struct {
    const char *x, *y;
    int16_t px, py;
    uint8_t overflowed;
  } cases[] = {
      {"0", "0", 100, 50, 0},
      {"10", "-10", 200, 100, 0},
      {"-0.041", "0", 99, 50, 0},       // decimal pixel 99.59 → 99
      {"-0.04", "0", 100, 50, 0},       // 99.6 → 100
      {"-10.05", "10.1", 0, 0, 0},      // −0.5 moves toward zero
      {"10000", "0", 32767, 50, 1},     // saturated; y exact
      {"-10000", "0", -32768, 50, 1},
      {"inf", "0", 32767, 50, 1},
      {"0", "undef", 100, 32767, 1},
      {"3266.6", "0", 32766, 50, 0},
      {"3266.67", "0", 32767, 50, 1},   // an exact 32767 counts too
  };
  for (const auto& c : cases) {
    w.overflowed = 0;
    const QVPoint p = w.WorldToScreen(OBCDPoint(Num(c.x), Num(c.y)));
    EXPECT_EQ(p.x, c.px) << c.x << "," << c.y;
    EXPECT_EQ(p.y, c.py) << c.x << "," << c.y;
    EXPECT_EQ(w.overflowed, c.overflowed) << c.x << "," << c.y;
  }
  // Back: exact decimals of the pixel; a round trip is within a pixel.
  const OBCDPoint back = w.ScreenToWorld(QVPoint(37, 81));
  EXPECT_EQ(Text(back.x) + " " + Text(back.y), "-6.3E+0 -6.2E+0");
  const OBCDPoint p(Num("1.234"), Num("-3.21"));
  const OBCDPoint trip = w.ScreenToWorld(w.WorldToScreen(p));
  EXPECT_TRUE(ObcdLess(ObcdAbs(ObcdMinus(trip.x, p.x)), Num("0.1")));
  EXPECT_TRUE(ObcdLess(ObcdAbs(ObcdMinus(trip.y, p.y)), Num("0.2")));
  // Rectangles: corners through the conversion, edges in order.
  const QVRect r = w.WorldRectToScreen(OBCDRect(Num("-5"), Num("-5"), Num("5"), Num("5")));
  EXPECT_EQ(r.left, 50);
  EXPECT_EQ(r.top, 25);
  EXPECT_EQ(r.right, 150);
  EXPECT_EQ(r.bottom, 75);
  EXPECT_EQ(RectText(w.ScreenRectToWorld(r)), "-5E+0 5E+0 -5E+0 5E+0");
  const OBCDSegment s = w.ScreenSegmentToWorld(QVSegment(PegPackPoint(0, 0), PegPackPoint(200, 100)));
  EXPECT_EQ(Text(s.start.x) + " " + Text(s.end.y), "-1E+1 -1E+1");
}

TEST_F(WorldWindowTest, EqualScales) {
  TZWorldWindow w(&canvas, Square("10"), true);
  EXPECT_EQ(Text(w.xPixelsPerUnit) + " " + Text(w.yPixelsPerUnit), "1E+1 1E+1");
  EXPECT_EQ(RectText(w.worldRect), "-1E+1 1E+1 -5E+0 5E+0");
  const QVPoint centre = w.WorldToScreen(OBCDPoint(Num("0"), Num("0")));
  EXPECT_EQ(centre.x, 100);
  EXPECT_EQ(centre.y, 50);
  // The rectangle it has just stored changes nothing.
  const OBCDPoint origin = w.origin;
  w.SetWorldRectEqualScales(w.worldRect, 0);
  EXPECT_TRUE(w.origin == origin);
  EXPECT_EQ(RectText(w.worldRect), "-1E+1 1E+1 -5E+0 5E+0");
  // A rectangle of the same size elsewhere shifts the view, keeping the scale.
  w.SetWorldRectEqualScales(OBCDRect(Num("0"), Num("0"), Num("20"), Num("10")), 0);
  EXPECT_EQ(Text(w.xPixelsPerUnit), "1E+1");
  EXPECT_EQ(RectText(w.worldRect), "0E+0 2E+1 0E+0 1E+1");
  // After a resize UpdateMapping keeps equal scales as they are, while the
  // stretched mapping follows the new client rectangle.
  canvas.client = PegRect::Make(0, 0, 100, 100);
  w.UpdateMapping(0, true);
  EXPECT_EQ(Text(w.xPixelsPerUnit), "1E+1");
  w.UpdateMapping(0, false);
  EXPECT_EQ(Text(w.xPixelsPerUnit) + " " + Text(w.yPixelsPerUnit), "5E+0 1E+1");
}

TEST_F(WorldWindowTest, AnchorsAndDecimalPixels) {
  TZWorldWindow w(&canvas, Square("10"), false);
  w.AnchorAtPixel(OBCDPoint(Num("1"), Num("2")), QVPoint(20, 30));
  const QVPoint p = w.WorldToScreen(OBCDPoint(Num("1"), Num("2")));
  EXPECT_EQ(p.x, 20);
  EXPECT_EQ(p.y, 30);
  w.AnchorAtDecimalPixel(OBCDPoint(Num("0"), Num("0")), OBCDPoint(Num("100.5"), Num("50.5")));
  const OBCDPoint world = w.DecimalPixelToWorld(OBCDPoint(Num("100.5"), Num("50.5")));
  EXPECT_EQ(Text(world.x) + " " + Text(world.y), "0E+0 0E+0");
  const OBCDRect pixels(Num("0.5"), Num("0.5"), Num("200.5"), Num("100.5"));
  EXPECT_EQ(RectText(w.DecimalPixelRectToWorld(pixels)), "-1E+1 1E+1 -1E+1 1E+1");
}

TEST_F(WorldWindowTest, CentreToPixelSize) {
  TZWorldWindow w(&canvas, Square("10"), false);
  // A picture of 101 × 51 pixels shows the middle half of each axis.
  w.CentreToPixelSize(QVRect(0, 0, 100, 50));
  EXPECT_EQ(RectText(w.worldRect), "-5E+0 5E+0 -5E+0 5E+0");
  EXPECT_EQ(Text(w.xPixelsPerUnit) + " " + Text(w.yPixelsPerUnit), "2E+1 1E+1");
}

}  // namespace
