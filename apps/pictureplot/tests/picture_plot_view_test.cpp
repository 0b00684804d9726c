// CentreYRange between the short (split-screen) and the tall layout of the
// 528-dot screen: the preset's short form, the round trip that returns a
// short range to itself, and the clamp of a huge range.
#include <gtest/gtest.h>

#include <string>

#include "apps/pictureplot/picture_plot_module_window.h"
#include "numbers/obcd_text.h"
#include "numbers/obcd_values.h"

namespace {

std::string T(const OBCD& v) {
  char text[48] = {};
  BcdToText(&v, text, sizeof text);
  return text;
}

OBCD N(const char* text) {
  OBCD v{};
  BcdFromDecimalText(text, &v);
  return v;
}

TEST(PictViewWindow, ThePresetsShortFormHas208RowsOfItsDot) {
  ViewWindowRecord r{};
  LoadViewWindowPreset(r, kPresetInitial);
  CentreYRange(r, true, false);
  EXPECT_EQ(T(r.ymin), "-5.2E+0");
  EXPECT_EQ(T(r.ymax), "5.2E+0");
  // The tall form keeps the dot and the centre over 424 rows.
  CentreYRange(r, false, false);
  EXPECT_EQ(T(r.ymin), "-1.06E+1");
  EXPECT_EQ(T(r.ymax), "1.06E+1");
}

TEST(PictViewWindow, AShortRangeComesBackFromTheTallForm) {
  ViewWindowRecord r{};
  r.ymin = N("-1.3");
  r.ymax = N("3.9");
  r.ydot = N("0.025");
  ViewWindowRecord tall = r;
  CentreYRange(tall, false, true);
  EXPECT_EQ(T(tall.ydot), "2.5E-2");
  EXPECT_EQ(T(tall.ymin), "-4E+0");
  EXPECT_EQ(T(tall.ymax), "6.6E+0");
  CentreYRange(tall, true, true);
  EXPECT_EQ(T(tall.ymin), T(r.ymin));
  EXPECT_EQ(T(tall.ymax), T(r.ymax));
}

TEST(PictViewWindow, AHugeShortRangeIsClamped) {
  ViewWindowRecord r{};
  r.ymin = N("-9E997");
  r.ymax = N("9E997");
  r.ydot = N("1E996");
  CentreYRange(r, true, false);
  EXPECT_EQ(T(r.ymin), "-9.99999999999992E+996");
  EXPECT_EQ(T(r.ymax), "9.99999999999992E+996");
}

// The drawing area's limits: 279 pixels make a window tall; a height of
// 500000 passes only there; a side of 1E-6 or of 1000000 never passes.
TEST(PictViewWindow, WorldRectangleLimitsByHeight) {
  EXPECT_FALSE(IsTallPicturePlotWindow(278));
  EXPECT_TRUE(IsTallPicturePlotWindow(279));
  struct Case {
    const char *xmin, *xmax, *ymin, *ymax;
    bool shortOk, tallOk;
  } const cases[] = {
      {"-10", "10", "-250000", "250000", false, true},
      {"-10", "10", "-245282.9", "245282.9", true, true},
      {"-10", "10", "-500000", "500000", false, false},
      {"-500000", "499999.99", "-1", "1", true, true},
      {"-500000", "500000", "-1", "1", false, false},
      {"0", "0.000001", "-1", "1", false, false},
      {"0", "0.0000011", "1", "1.0000011", true, true},
      {"0", "1", "2", "1", false, false},
  };
  for (const Case& c : cases) {
    OBCDRect r;
    r.xmin = N(c.xmin);
    r.xmax = N(c.xmax);
    r.ymin = N(c.ymin);
    r.ymax = N(c.ymax);
    EXPECT_EQ(PicturePlotWorldRectAllowed(r, false), c.shortOk) << c.ymax << " " << c.xmax;
    EXPECT_EQ(PicturePlotWorldRectAllowed(r, true), c.tallOk) << c.ymax << " " << c.xmax;
  }
}

}  // namespace
