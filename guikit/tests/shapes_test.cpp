#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "guikit/screen/peg_screen.h"
#include "testing/kit_fixture.h"
#include "testing/recording_thing.h"

namespace {

using qvtest::KitRun;
using qvtest::MakeWindow;
using PixelSet = std::set<std::pair<int, int>>;

constexpr PegColor kInk{0x0000, 0x0000, 0};
constexpr PegColor kSolid{0x0000, 0x0000, kColorFill};

// One visible full-screen window with a bracket open over the LCD, so the
// shape calls reach the frame buffer.
class ShapeCanvas : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = MakeWindow(0, 0, 319, 527, kFramePlain);
    run_.manager().AddChild(window_, false);
    run_.screen().Invalidate(window_->outer);
    run_.screen().BeginDraw(window_);
    Clear();
  }
  void TearDown() override { run_.screen().EndDraw(); }

  void Clear() { screen().HLineRaw(0, 120, 0, 0xFFFF, 121, kRopCopy, 0); }
  PixelSet Inked(int w = 120, int h = 120) {
    PixelSet inked;
    for (int y = 0; y <= h; ++y)
      for (int x = 0; x <= w; ++x)
        if (run_.Pixel(x, y) != 0xFFFF) inked.insert({x, y});
    return inked;
  }
  // Row y -> (leftmost, rightmost) inked x.
  std::map<int, std::pair<int, int>> Rows() {
    std::map<int, std::pair<int, int>> rows;
    for (const auto& [x, y] : Inked()) {
      auto it = rows.find(y);
      if (it == rows.end())
        rows[y] = {x, x};
      else
        it->second = {std::min(it->second.first, x), std::max(it->second.second, x)};
    }
    return rows;
  }
  PegScreen& screen() { return run_.screen(); }

  KitRun run_;
  PegWindow* window_ = nullptr;
};

TEST_F(ShapeCanvas, TriangleFillKeepsRightAndBottomEdgesOut) {
  const PegPoint tri[] = {{0, 0}, {10, 0}, {0, 10}};
  screen().PolygonRaw(screen().ScreenRect(), tri, 3, 0x0000);
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 10u);
  for (int y = 0; y < 10; ++y) EXPECT_EQ(rows.at(y), std::make_pair(0, 9 - y)) << y;
  EXPECT_EQ(Inked().size(), 55u);

  // Clipped to x >= 3 and rows 2..4.
  Clear();
  screen().PolygonRaw(PegRect{3, 2, 100, 4}, tri, 3, 0x0000);
  const PixelSet clipped = Inked();
  EXPECT_EQ(clipped, (PixelSet{{3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {3, 4},
                               {4, 4}, {5, 4}}));
}

TEST_F(ShapeCanvas, ConcavePolygonFillsEvenOdd) {
  // A "U": two prongs joined at the bottom; the notch stays empty.
  const PegPoint u[] = {{10, 10}, {14, 10}, {14, 20}, {20, 20}, {20, 10}, {24, 10}, {24, 26}, {10, 26}};
  screen().PolygonRaw(screen().ScreenRect(), u, 8, 0x0000);
  EXPECT_EQ(run_.Pixel(10, 10), 0x0000);
  EXPECT_EQ(run_.Pixel(13, 15), 0x0000);
  EXPECT_EQ(run_.Pixel(14, 15), 0xFFFF);
  EXPECT_EQ(run_.Pixel(19, 15), 0xFFFF);
  EXPECT_EQ(run_.Pixel(20, 15), 0x0000);
  EXPECT_EQ(run_.Pixel(23, 25), 0x0000);
  EXPECT_EQ(run_.Pixel(24, 25), 0xFFFF);
  EXPECT_EQ(run_.Pixel(15, 26), 0xFFFF);
  EXPECT_EQ(Inked().size(), 2u * 4 * 10 + 14u * 6);
}

TEST_F(ShapeCanvas, DrawPolygonClosesTheListAndOutlinesOnlyWhenAsked) {
  const PegPoint tri[] = {{0, 0}, {10, 0}, {0, 10}};
  screen().DrawPolygon(window_, tri, 3, PegColor{0x0000, 0x0000, kColorFill}, 1);
  EXPECT_EQ(Inked().size(), 55u);  // fill only: fore equals back
  Clear();
  screen().DrawPolygon(window_, tri, 3, PegColor{0x0000, 0x07E0, kColorFill}, 1);
  EXPECT_EQ(run_.Pixel(10, 0), 0x0000);  // outline reaches the right corner
  EXPECT_EQ(run_.Pixel(0, 10), 0x0000);
  EXPECT_EQ(run_.Pixel(2, 2), 0x07E0);  // fill in the background colour
  Clear();
  screen().DrawPolygon(window_, tri, 3, PegColor{0x0000, 0x07E0, 0}, 1);
  EXPECT_EQ(run_.Pixel(2, 2), 0xFFFF);  // outline alone
  EXPECT_EQ(run_.Pixel(5, 5), 0x0000);
  const PegPoint two[] = {{0, 0}, {10, 10}};
  Clear();
  screen().PolygonRaw(screen().ScreenRect(), two, 2, 0x0000);
  EXPECT_TRUE(Inked().empty());
}

TEST_F(ShapeCanvas, FilledCircleHalfWidths) {
  struct Case {
    int radius;
    std::vector<int> halves;  // rows 0, 1, 2, ...
  };
  for (const Case& c : {Case{3, {3, 3, 2, 1}}, Case{5, {5, 5, 4, 4, 3, 1}}, Case{0, {0}}}) {
    Clear();
    if (c.radius == 0)
      screen().Circle(50, 50, 0, kSolid, 0, kRopCopy);
    else
      screen().Circle(window_, 50, 50, static_cast<int16_t>(c.radius), kSolid, 0, kRopCopy);
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 2 * c.halves.size() - 1) << c.radius;
    for (int y = 0; y < static_cast<int>(c.halves.size()); ++y) {
      const auto want = std::make_pair(50 - c.halves[y], 50 + c.halves[y]);
      EXPECT_EQ(rows.at(50 + y), want) << c.radius << " row " << y;
      EXPECT_EQ(rows.at(50 - y), want) << c.radius << " row " << -y;
    }
  }
  Clear();
  screen().Circle(window_, 50, 50, -2, kSolid, 0, kRopCopy);
  EXPECT_TRUE(Inked().empty());
}

TEST_F(ShapeCanvas, CircleInClientIsShiftedByTheClientCorner) {
  window_->client = PegRect::Make(7, 9, 300, 500);
  screen().Circle(window_, 47, 49, 4, kSolid, 0, kRopCopy);
  const PixelSet direct = Inked();
  Clear();
  window_->DrawCircleInClient(40, 40, 4, kSolid, 0, kRopCopy);
  EXPECT_FALSE(direct.empty());
  EXPECT_EQ(Inked(), direct);
}

TEST_F(ShapeCanvas, OutlineRingAndInnerFillTileTheDisc) {
  // Thin outline of radius 5: the walk's points only, mirrored.
  screen().Circle(50, 50, 5, kInk, 1, kRopCopy);
  const PixelSet ring = Inked();
  for (const auto& [x, y] : ring) {
    const int d2 = (x - 50) * (x - 50) + (y - 50) * (y - 50);
    EXPECT_TRUE(d2 >= 16 && d2 <= 36) << x << "," << y;
  }
  EXPECT_TRUE(ring.count({55, 50}) && ring.count({50, 45}) && ring.count({45, 50}) && ring.count({50, 55}));
  // Fill-and-outline with distinct colours: the fill is exactly the disc minus
  // the ring, and together they are the full disc.
  Clear();
  screen().Circle(50, 50, 5, kSolid, 0, kRopCopy);
  const PixelSet disc = Inked();
  Clear();
  screen().Circle(50, 50, 5, PegColor{0x0000, 0x07E0, kColorFill}, 2, kRopCopy);
  EXPECT_EQ(Inked(), disc);
  Clear();
  screen().Circle(50, 50, 5, kInk, 2, kRopCopy);
  const PixelSet wide = Inked();
  Clear();
  screen().CircleInClip(screen().ScreenRect(), 50, 50, 5, PegColor{0xF800, 0x07E0, kColorFill}, 2, kRopInvert);
  // Inner fill and outline put every pixel of the disc exactly once: white
  // inverted once is black everywhere, and nothing outside the disc.
  for (const auto& p : disc) EXPECT_EQ(run_.Pixel(p.first, p.second), 0x0000) << p.first << "," << p.second;
  EXPECT_EQ(Inked(), disc);
  EXPECT_FALSE(wide.empty());
}

TEST_F(ShapeCanvas, ClippedWorkersMatchUnclippedInsideTheClip) {
  const PegRect clip{46, 40, 70, 53};
  for (const PegColor& colour : {kInk, kSolid, PegColor{0x0000, 0x07E0, kColorFill}}) {
    for (int16_t width : {1, 3}) {
      Clear();
      screen().Circle(50, 50, 8, colour, width, kRopCopy);
      PixelSet inside;
      std::map<std::pair<int, int>, uint16_t> full;
      for (const auto& p : Inked()) {
        if (clip.ContainsXY(static_cast<int16_t>(p.first), static_cast<int16_t>(p.second)))
          full[p] = run_.Pixel(p.first, p.second);
      }
      Clear();
      screen().CircleInClip(clip, 50, 50, 8, colour, width, kRopCopy);
      std::map<std::pair<int, int>, uint16_t> clipped;
      for (const auto& p : Inked()) clipped[p] = run_.Pixel(p.first, p.second);
      EXPECT_EQ(clipped, full) << width;
    }
  }
}

TEST_F(ShapeCanvas, PublicCircleHonoursTheCallersClip) {
  window_->clip = PegRect{0, 0, 52, 119};
  screen().Circle(window_, 50, 50, 6, kSolid, 0, kRopCopy);
  const auto rows = Rows();
  EXPECT_EQ(rows.at(50), std::make_pair(44, 52));
  EXPECT_EQ(rows.size(), 13u);
}

TEST_F(ShapeCanvas, EllipseRowsAndEvenSizes) {
  screen().Ellipse(window_, PegRect{10, 10, 20, 20}, kSolid, 1, kRopCopy);
  const std::vector<int> halves = {2, 3, 4, 4, 4, 5, 4, 4, 4, 3, 2};
  auto rows = Rows();
  ASSERT_EQ(rows.size(), halves.size());
  for (int i = 0; i < 11; ++i) EXPECT_EQ(rows.at(10 + i), std::make_pair(15 - halves[i], 15 + halves[i])) << i;

  // 12 x 8: the last column and the last row stay empty, filled or thin.
  for (const PegColor& colour : {kSolid, kInk}) {
    Clear();
    screen().Ellipse(window_, PegRect{10, 10, 21, 17}, colour, 1, kRopCopy);
    const PixelSet inked = Inked();
    ASSERT_FALSE(inked.empty());
    for (const auto& [x, y] : inked) {
      EXPECT_LT(x, 21);
      EXPECT_LT(y, 17);
    }
    for (const auto& p : {std::make_pair(10, 13), std::make_pair(20, 13), std::make_pair(15, 10),
                          std::make_pair(15, 16)})
      EXPECT_TRUE(inked.count(p)) << p.first << "," << p.second << " fill " << int(colour.flags);
    if (colour.flags & kColorFill) {
      // Filled: every row from top to bottom is one unbroken run.
      for (const auto& [y, ends] : Rows())
        for (int x = ends.first; x <= ends.second; ++x) EXPECT_TRUE(inked.count({x, y})) << x << "," << y;
      EXPECT_EQ(Rows().size(), 7u);
    }
  }
}

TEST_F(ShapeCanvas, ThinEllipseOutlineIsClosedAndSymmetric) {
  screen().Ellipse(window_, PegRect{10, 10, 40, 30}, kInk, 1, kRopCopy);
  const PixelSet inked = Inked();
  for (const auto& [x, y] : inked) {
    EXPECT_TRUE(inked.count({50 - x, y}) && inked.count({x, 40 - y})) << x << "," << y;
    // Every outline pixel touches another one (8-neighbourhood).
    int neighbours = 0;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) neighbours += (dx || dy) && inked.count({x + dx, y + dy});
    EXPECT_GE(neighbours, 2) << x << "," << y;
  }
  // Its interior is empty and it equals the boundary of the filled ellipse.
  EXPECT_EQ(run_.Pixel(25, 20), 0xFFFF);
  EXPECT_TRUE(inked.count({10, 20}) && inked.count({40, 20}) && inked.count({25, 10}) && inked.count({25, 30}));
}

TEST_F(ShapeCanvas, DegenerateEllipsesBecomeRectangles) {
  screen().Ellipse(window_, PegRect{10, 10, 11, 30}, kInk, 1, kRopCopy);
  EXPECT_EQ(Inked().size(), 2u * 21u);
  Clear();
  screen().Ellipse(window_, PegRect{10, 10, 30, 13}, kInk, 1, kRopCopy);
  const PixelSet inked = Inked();
  EXPECT_TRUE(inked.count({20, 10}) && inked.count({20, 13}) && inked.count({10, 11}) && inked.count({30, 12}));
}

double AngleOf(int x, int y, int cx, int cy) {
  double a = std::atan2(static_cast<double>(cy - y), static_cast<double>(x - cx)) * 180.0 / M_PI;
  return a < 0 ? a + 360 : a;
}

TEST_F(ShapeCanvas, ThinArcsKeepToTheirAngles) {
  const int cx = 60, cy = 60, r = 30;
  screen().Circle(static_cast<int16_t>(cx), static_cast<int16_t>(cy), static_cast<int16_t>(r), kInk, 1, kRopCopy);
  const PixelSet circle = Inked();
  struct Case {
    float start, end;
    double lo, hi;  // the admitted angles, counterclockwise from lo to hi
  };
  for (const Case& c : {Case{350, 10, 350, 10}, Case{0, -90, 270, 360}, Case{0, 90, 0, 90}, Case{10, 350, 10, 350},
                        Case{100, 120, 100, 120}}) {
    Clear();
    screen().Arc(window_, cx, cy, r, c.start, c.end, kInk, 1, kRopCopy, 0);
    const PixelSet arc = Inked();
    ASSERT_FALSE(arc.empty());
    for (const auto& p : circle) {
      const double a = AngleOf(p.first, p.second, cx, cy);
      double rel = a - c.lo;
      if (rel < 0) rel += 360;
      const double span = c.hi - c.lo < 0 ? c.hi - c.lo + 360 : c.hi - c.lo;
      const double margin = 2.5;  // boundary points are rounded to the pixel grid
      const bool in = rel >= margin && rel <= span - margin;
      const bool out = rel > span + margin && rel < 360 - margin;
      if (in) {
        EXPECT_TRUE(arc.count(p)) << c.start << "->" << c.end << " misses " << a;
      }
      if (out) {
        EXPECT_FALSE(arc.count(p)) << c.start << "->" << c.end << " has " << a;
      }
    }
    for (const auto& p : arc) EXPECT_TRUE(circle.count(p));
  }
}

TEST_F(ShapeCanvas, BandArcAndPie) {
  const int cx = 60, cy = 60;
  screen().Arc(window_, cx, cy, 30, 0, 90, kInk, 4, kRopCopy, 0);
  const PixelSet band = Inked();
  ASSERT_FALSE(band.empty());
  for (const auto& [x, y] : band) {
    EXPECT_GE(x, cx);
    EXPECT_LE(y, cy);
    const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
    EXPECT_GE(d2, 26 * 26);
    EXPECT_LE(d2, 31 * 31);
  }
  EXPECT_TRUE(band.count({cx + 28, cy - 1}) && band.count({cx + 1, cy - 28}) && band.count({cx + 20, cy - 20}));
  Clear();
  screen().Arc(window_, cx, cy, 30, 180, 270, PegColor{0x0000, 0x07E0, kColorFill}, 4, kRopCopy, 0);
  EXPECT_EQ(run_.Pixel(cx - 10, cy + 10), 0x07E0);   // inside the pie
  EXPECT_EQ(run_.Pixel(cx - 20, cy + 20), 0x0000);   // on its band
  EXPECT_EQ(run_.Pixel(cx + 10, cy + 10), 0xFFFF);   // outside the slice
  EXPECT_EQ(run_.Pixel(cx - 10, cy - 10), 0xFFFF);
}

// A patterned pie tiles the pattern on the screen's 8-pixel grid, so inside
// the slice it shows the same pixels as a rectangle filled with the pattern.
TEST_F(ShapeCanvas, PatternedPieTilesThePatternOnTheScreenGrid) {
  const int cx = 61, cy = 59;
  const PegColor record{0x0000, 0x001F, kColorFill};
  screen().Rectangle(window_, PegRect::Make(0, 0, 120, 120), record, 0, kRopCopy, 3);
  uint16_t tiled[121][121];
  for (int y = 0; y <= 120; ++y)
    for (int x = 0; x <= 120; ++x) tiled[y][x] = run_.Pixel(x, y);
  Clear();
  screen().Arc(window_, cx, cy, 40, 90, 180, record, 2, kRopCopy, 3);
  int inside = 0, inked = 0;
  for (int y = cy - 35; y < cy; ++y) {
    for (int x = cx - 35; x < cx; ++x) {
      const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
      if (d2 > 35 * 35 || x == cx || y == cy) continue;
      ++inside;
      EXPECT_EQ(run_.Pixel(x, y), tiled[y][x]) << x << "," << y;
      inked += tiled[y][x] == 0x001F ? 1 : 0;
    }
  }
  EXPECT_GT(inside, 500);
  EXPECT_GT(inked, 0);
  EXPECT_LT(inked, inside);
  EXPECT_EQ(run_.Pixel(cx + 10, cy + 10), 0xFFFF);  // outside the slice
}

}  // namespace
