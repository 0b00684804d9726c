// The world window's drawing on the headless kit: a screen that records
// every line the drawing asks for (and draws it), so that a test sees the
// lines as well as the pixels.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/canvas/tz_window.h"
#include "guikit/core/kit_globals.h"
#include "plot/framework/tz_world_window.h"
#include "testing/bcd_literals.h"
#include "testing/kit_fixture.h"

namespace {

using qvtest::Num;

struct LineCall {
  int x1, y1, x2, y2, width, rop;
  bool operator<(const LineCall& o) const {
    return std::vector<int>{x1, y1, x2, y2, width, rop} < std::vector<int>{o.x1, o.y1, o.x2, o.y2, o.width, o.rop};
  }
  bool operator==(const LineCall& o) const { return !(*this < o) && !(o < *this); }
};

class RecordingScreen : public L16Screen {
 public:
  RecordingScreen() : L16Screen(PegRect::Make(0, 0, 319, 527)) {
    std::fill(FrameBuffer(), FrameBuffer() + 320 * 528, 0xFFFF);
  }
  void MemoryToScreen() override {}
  void Line(PegThing* caller, int16_t x1, int16_t y1, int16_t x2, int16_t y2, const PegColor& colour, int16_t width,
            uint8_t rop) override {
    lines.push_back({x1, y1, x2, y2, width, rop});
    L16Screen::Line(caller, x1, y1, x2, y2, colour, width, rop);
  }
  std::vector<LineCall> lines;
};

class WorldDrawingTest : public ::testing::Test {
 protected:
  WorldDrawingTest() {
    PegSetScreen(&screen);
    canvas = new TZWindow(PegRect::Make(10, 20, 210, 120), 0, kTZColourDefault, 0);
    run.manager().AddChild(canvas, false);
    world = std::make_unique<TZWorldWindow>(
        canvas, OBCDRect(Num("-10"), Num("-10"), Num("10"), Num("10")), false);
    screen.Invalidate(PegRect::Make(0, 0, 319, 527));
    screen.BeginDraw(canvas);
  }
  ~WorldDrawingTest() override {
    screen.EndDraw();
    world.reset();
  }
  // The pixels of the colour inside the canvas, relative to its client's top-left.
  std::set<std::pair<int, int>> Pixels(uint16_t colour) {
    std::set<std::pair<int, int>> out;
    const PegRect c = canvas->client;
    for (int y = c.top - 5; y <= c.bottom + 5; ++y)
      for (int x = c.left - 5; x <= c.right + 5; ++x)
        if (screen.GetPixelRaw(static_cast<int16_t>(x), static_cast<int16_t>(y)) == colour)
          out.insert({x - c.left, y - c.top});
    return out;
  }
  // Seeing the screen first keeps it alive until the kit's run has ended.
  RecordingScreen screen;
  qvtest::KitRun run;
  TZWindow* canvas = nullptr;
  std::unique_ptr<TZWorldWindow> world;
};

// The client's top-left corner in screen pixels.
#define CX (canvas->client.left)
#define CY (canvas->client.top)

TEST_F(WorldDrawingTest, SegmentsAreClippedBeforeTheyBecomePixels) {
  PegSetScreen(&screen);
  world->DrawWorldSegment(OBCDSegment(Num("-1000"), Num("0"), Num("1000"), Num("0")), 0x001F);
  ASSERT_EQ(screen.lines.size(), 1u);
  const int midY = CY + 50;
  EXPECT_EQ(screen.lines[0], (LineCall{CX, midY, CX + 200, midY, 1, kRopCopy}));
  // Above the window, or with an infinite end: nothing.
  world->DrawWorldSegment(OBCDSegment(Num("-5"), Num("11"), Num("5"), Num("20")), 0x001F);
  world->DrawWorldSegment(OBCDSegment(Num("0"), Num("0"), Num("inf"), Num("1")), 0x001F);
  world->DrawClippedSegment(OBCDSegment(Num("undef"), Num("0"), Num("1"), Num("1")), 0x001F);
  EXPECT_EQ(screen.lines.size(), 1u);
  // A vertical segment keeps its x; corner to corner is drawn whole.
  world->DrawWorldSegment(OBCDSegment(Num("2.5"), Num("5"), Num("2.5"), Num("-50")), 0x001F);
  world->DrawWorldSegment(OBCDSegment(Num("-10"), Num("10"), Num("10"), Num("-10")), 0x001F);
  ASSERT_EQ(screen.lines.size(), 3u);
  EXPECT_EQ(screen.lines[1], (LineCall{CX + 125, CY + 25, CX + 125, CY + 100, 1, kRopCopy}));
  EXPECT_EQ(screen.lines[2], (LineCall{CX, CY, CX + 200, CY + 100, 1, kRopCopy}));
  // The pixels of the first line are the row across the client.
  const auto blue = Pixels(0x001F);
  for (int x = 0; x <= 200; ++x) EXPECT_TRUE(blue.count({x, 50})) << x;
  EXPECT_FALSE(blue.count({-1, 50}));
  EXPECT_FALSE(blue.count({201, 50}));
}

TEST_F(WorldDrawingTest, ThickLinesAreOffsetCopies) {
  const OBCDSegment s(Num("-5"), Num("0"), Num("5"), Num("0"));
  const int l = CX + 50, r = CX + 150, y = CY + 50;
  canvas->LineWidth = 4;
  world->DrawWorldSegment(s, 0x07E0);
  // The line, then ±2 and ±1, each along x and along y: nine one-pixel lines.
  const std::vector<LineCall> four = {
      {l, y, r, y, 1, 0},         {l + 2, y, r + 2, y, 1, 0}, {l, y + 2, r, y + 2, 1, 0},
      {l - 2, y, r - 2, y, 1, 0}, {l, y - 2, r, y - 2, 1, 0}, {l + 1, y, r + 1, y, 1, 0},
      {l, y + 1, r, y + 1, 1, 0}, {l - 1, y, r - 1, y, 1, 0}, {l, y - 1, r, y - 1, 1, 0},
  };
  EXPECT_EQ(screen.lines, four);
  EXPECT_EQ(canvas->LineWidth, 4);  // restored
  // Width 2: one kit line of width 2; through DrawClippedSegment five lines.
  screen.lines.clear();
  canvas->LineWidth = 2;
  world->DrawWorldSegment(s, 0x07E0);
  EXPECT_EQ(screen.lines, (std::vector<LineCall>{{l, y, r, y, 2, 0}}));
  screen.lines.clear();
  world->DrawClippedSegment(s, 0x07E0);
  EXPECT_EQ(screen.lines.size(), 5u);
  EXPECT_EQ(screen.lines[0], (LineCall{l, y, r, y, 1, 0}));
  // Width 7 draws like 6: thirteen lines.
  screen.lines.clear();
  canvas->LineWidth = 7;
  world->DrawWorldSegment(s, 0x07E0);
  EXPECT_EQ(screen.lines.size(), 13u);
  // An offset copy that would reach left of pixel 0 is left out.
  screen.lines.clear();
  canvas->LineWidth = 3;
  world->DrawThickScreenSegment(QVSegment(PegPackPoint(0, 300), PegPackPoint(30, 300)), 0x07E0);
  EXPECT_EQ(screen.lines.size(), 4u);
}

TEST_F(WorldDrawingTest, AxesAreCentredOnTheirPixel) {
  canvas->LineWidth = 3;
  world->DrawAxisSegment(OBCDSegment(Num("0"), Num("-20"), Num("0"), Num("20")), 0x0000);
  ASSERT_EQ(screen.lines.size(), 1u);
  EXPECT_EQ(screen.lines[0], (LineCall{CX + 99, CY + 100, CX + 99, CY, 3, 0}));
  canvas->LineWidth = 4;  // even widths are not moved
  world->DrawAxisSegment(OBCDSegment(Num("-20"), Num("0"), Num("20"), Num("0")), 0x0000);
  EXPECT_EQ(screen.lines[1], (LineCall{CX, CY + 50, CX + 200, CY + 50, 4, 0}));
}

TEST_F(WorldDrawingTest, LinesAndRays) {
  // y = x: −x + y = 0, corner to corner.
  world->DrawLineThrough(Num("-1"), Num("1"), Num("0"), 0x001F);
  ASSERT_EQ(screen.lines.size(), 1u);
  const LineCall& d = screen.lines[0];
  using Ends = std::set<std::pair<int, int>>;
  const Ends ends = {{d.x1, d.y1}, {d.x2, d.y2}};
  const Ends corners = {{CX, CY + 100}, {CX + 200, CY}};
  EXPECT_EQ(ends, corners);
  // A line that misses the window draws nothing.
  world->DrawInfiniteLine(Num("0"), Num("1"), Num("-50"), 0x001F);
  EXPECT_EQ(screen.lines.size(), 1u);
  // The ray from (0, 0) along (B, −A) = (1, 0) goes to the right edge.
  OBCD x, y;
  ASSERT_TRUE(world->RayExitPoint(OBCDPoint(Num("0"), Num("0")), Num("0"), Num("1"), Num("0"), &x, &y));
  EXPECT_EQ(qvtest::Text(x) + " " + qvtest::Text(y), "1E+1 0E+0");
  // Along (−1, 0) from beyond the left edge there is no exit.
  EXPECT_FALSE(world->RayExitPoint(OBCDPoint(Num("-20"), Num("0")), Num("0"), Num("-1"), Num("0"), &x, &y));
  // Steep: A > 0 heads down to ymin.
  ASSERT_TRUE(world->RayExitPoint(OBCDPoint(Num("1"), Num("0")), Num("2"), Num("1"), Num("-2"), &x, &y));
  EXPECT_EQ(qvtest::Text(x) + " " + qvtest::Text(y), "6E+0 -1E+1");
  world->DrawRay(OBCDPoint(Num("0"), Num("0")), Num("0"), Num("1"), Num("0"), 0x001F);
  ASSERT_EQ(screen.lines.size(), 2u);
  EXPECT_EQ(screen.lines[1], (LineCall{CX + 100, CY + 50, CX + 200, CY + 50, 1, 0}));
}

TEST_F(WorldDrawingTest, LabelPositions) {
  // In the lower-left quarter: automatic above-right, point label below-left.
  const OBCDPoint p(Num("-8"), Num("-8"));
  EXPECT_EQ(world->AutoLabelPosition(p), kLabelAboveRight);
  EXPECT_EQ(world->PointLabelPosition(p), kLabelBelowLeft);
  EXPECT_EQ(world->AutoLabelPosition(OBCDPoint(Num("8"), Num("8"))), kLabelBelowLeft);
  EXPECT_EQ(world->AutoLabelPosition(OBCDPoint(Num("0"), Num("8"))), kLabelBelow);
  // Within 1e-10 of the centre counts as on it.
  EXPECT_EQ(world->PointLabelPosition(OBCDPoint(Num("-1E-11"), Num("-1E-11"))), kLabelAboveRight);
  const struct {
    const char* angle;
    int32_t position;
  } angles[] = {{"0.1", kLabelRight}, {"4", kLabelBelowLeft},  {"1.6", kLabelAbove},
                {"6.2", kLabelBelowRight}, {"-0.1", kLabelBelowRight}, {"7", kLabelRight}, {"-2.28", kLabelBelowLeft}};
  for (const auto& a : angles) EXPECT_EQ(TZWorldWindow::LabelPositionForAngle(Num(a.angle)), a.position) << a.angle;
  // The text rectangle beside the anchor pixel, and none for a bad code.
  const QVString text("AB");
  int32_t w = 0, h = 0;
  MeasureText(text, &w, &h, nullptr);
  const QVRect right = world->LabelRect(OBCDPoint(Num("0"), Num("0")), text, kLabelRight, 3);
  EXPECT_EQ(right.left, CX + 103);
  EXPECT_EQ(right.top, CY + 50 - h / 2);
  EXPECT_EQ(right.right, CX + 103 + w);
  const QVRect above = world->LabelRect(OBCDPoint(Num("0"), Num("0")), text, kLabelAbove, 3);
  EXPECT_EQ(above.bottom, CY + 47);
  EXPECT_EQ(above.left, CX + 100 - w / 2);
  const QVRect bad = world->LabelRect(OBCDPoint(Num("0"), Num("0")), text, 9, 3);
  EXPECT_EQ(bad.left + bad.top + bad.right + bad.bottom, 0);
}

// The rows a fill drew, as "y:x1-x2".
std::vector<std::string> Spans(const std::vector<LineCall>& lines, int cx, int cy) {
  std::vector<std::string> out;
  for (const LineCall& l : lines)
    out.push_back(std::to_string(l.y1 - cy) + ":" + std::to_string(l.x1 - cx) + "-" + std::to_string(l.x2 - cx));
  return out;
}

TEST_F(WorldDrawingTest, PolygonsFillByScanLines) {
  // A triangle (0, 0), (8, 0), (0, 4) in client pixels.
  const uint32_t closed[] = {PegPackPoint(CX, CY), PegPackPoint(CX + 8, CY), PegPackPoint(CX, CY + 4),
                             PegPackPoint(CX, CY)};
  world->FillScreenPolygon(closed, 4, 0xF800, 0);
  // Each row from the left edge to one short of the right one.
  const std::vector<std::string> triangle = {"0:0-7", "1:0-5", "2:0-3", "3:0-1"};
  EXPECT_EQ(Spans(screen.lines, CX, CY), triangle);
  // Three distinct points are closed by the filler.
  screen.lines.clear();
  world->FillScreenPolygon(closed, 3, 0xF800, 0);
  EXPECT_EQ(Spans(screen.lines, CX, CY), triangle);
  // Two points fill nothing, nor does a polygon outside the client.
  screen.lines.clear();
  world->FillScreenPolygon(closed, 2, 0xF800, 0);
  const uint32_t outside[] = {PegPackPoint(300, 400), PegPackPoint(310, 400), PegPackPoint(300, 410)};
  world->FillScreenPolygon(outside, 3, 0xF800, 0);
  EXPECT_TRUE(screen.lines.empty());
  // In world coordinates: a square from (−5, −5) to (5, 5).
  const OBCDPoint square[] = {{Num("-5"), Num("-5")}, {Num("5"), Num("-5")}, {Num("5"), Num("5")},
                              {Num("-5"), Num("5")}};
  world->FillWorldPolygon(square, 4, 0xF800, 0);
  ASSERT_EQ(screen.lines.size(), 50u);  // rows 25 to 74
  EXPECT_EQ(Spans({screen.lines.front()}, CX, CY)[0], "25:50-149");
  // Colour 254, or a saturated conversion in the same pass, fills nothing.
  screen.lines.clear();
  world->FillWorldPolygon(square, 4, kNoFillColour, 0);
  world->WorldToScreen(OBCDPoint(Num("1E9"), Num("0")));
  world->FillWorldPolygon(square, 4, 0xF800, 0);
  EXPECT_TRUE(screen.lines.empty());
}

TEST_F(WorldDrawingTest, FilledDiscs) {
  world->FillDisc(static_cast<int16_t>(CX + 50), static_cast<int16_t>(CY + 50), 3, 0x001F);
  // The centre row, then the pairs ±1, ±3 and ±2.
  EXPECT_EQ(Spans(screen.lines, CX, CY),
            (std::vector<std::string>{"50:47-53", "49:47-53", "51:47-53", "47:49-51", "53:49-51", "48:48-52",
                                      "52:48-52"}));
  // Rows outside the client are skipped; ends limited to its columns.
  screen.lines.clear();
  world->FillDisc(static_cast<int16_t>(CX), static_cast<int16_t>(CY), 2, 0x001F);
  for (const LineCall& l : screen.lines) {
    EXPECT_GE(l.y1, CY);
    if (l.y1 != CY) {
      EXPECT_GE(l.x1, CX);
    }
  }
  // A radius whose double is negative in 16 bits overflows; colour 254 draws nothing.
  screen.lines.clear();
  world->overflowed = 0;
  world->FillDisc(0, 0, 20000, 0x001F);
  EXPECT_EQ(world->overflowed, 1);
  world->FillDisc(0, 0, 5, kNoFillColour);
  EXPECT_TRUE(screen.lines.empty());
}

TEST_F(WorldDrawingTest, MarksOnlyInsideTheWindow) {
  world->DrawPointMark(OBCDPoint(Num("0"), Num("0")), 0, 0xF800);
  world->DrawPointMark(OBCDPoint(Num("11"), Num("0")), 0, 0xF800);
  EXPECT_EQ(Pixels(0xF800), (std::set<std::pair<int, int>>{{100, 50}}));
  world->DrawRingMark(OBCDPoint(Num("0"), Num("5")), 3, 0x07E0);
  const auto ring = Pixels(0x07E0);
  EXPECT_TRUE(ring.count({103, 25}));
  EXPECT_FALSE(ring.count({100, 25}));
  // A toggled line drawn twice leaves the screen as it was.
  world->ToggleWorldSegment(OBCDPoint(Num("-5"), Num("-5")), OBCDPoint(Num("5"), Num("-5")), 0x001F);
  EXPECT_FALSE(Pixels(0x001F).empty());
  world->ToggleWorldSegment(OBCDPoint(Num("-5"), Num("-5")), OBCDPoint(Num("5"), Num("-5")), 0x001F);
  EXPECT_TRUE(Pixels(0x001F).empty());
}

}  // namespace
