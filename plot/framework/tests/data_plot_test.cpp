// The data plot: the polyline with gaps at points that are not finite, its
// hit test, interpolation along the point index, the bounding rectangle of
// the visible points, and a full plot that refuses further points.
#include "plot/framework/graphs/data_plot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "plot/framework/tests/plot_canvas_fixture.h"
#include "plot/framework/tests/plot_test_functions.h"
#include "testing/bcd_literals.h"

namespace {

using plottest::RangeText;
using qvtest::Num;
using qvtest::Text;

class DataPlotTest : public plottest::CanvasTest {
 protected:
  static void Add(DataPlot& p, std::initializer_list<std::pair<const char*, const char*>> points) {
    for (const auto& [x, y] : points) p.AppendPoint(Num(x), Num(y));
  }
};

TEST_F(DataPlotTest, OnePointDrawsAndMeetsNothing) {
  DataPlot p(4);
  Add(p, {{"1", "1"}});
  p.flags = 0;
  Draw(p);
  EXPECT_TRUE(Marked(0x0000).empty());
  EXPECT_FALSE(p.IntersectsRect(OBCDRect(Num("-5"), Num("-5"), Num("5"), Num("5"))));
}

TEST_F(DataPlotTest, UndefinedPointsBreakThePolyline) {
  DataPlot p(8);
  Add(p, {{"0", "0"}, {"1", "undef"}, {"2", "2"}, {"3", "3"}});
  p.flags = 0;
  Draw(p);
  // 10 pixels a unit about the centre (100, 100): only (2, 2)–(3, 3).
  const auto pixels = Marked(0x0000);
  ASSERT_FALSE(pixels.empty());
  for (const auto& [x, y] : pixels) {
    EXPECT_GE(x, 120);
    EXPECT_LE(x, 130);
    EXPECT_EQ(x - 100, 100 - y);
  }
  EXPECT_EQ(run.Pixel(125, 75), 0x0000);
  // The hit test sees the same segments.
  EXPECT_FALSE(p.IntersectsRect(OBCDRect(Num("0.2"), Num("-1"), Num("1.8"), Num("1"))));
  EXPECT_TRUE(p.IntersectsRect(OBCDRect(Num("2.4"), Num("2"), Num("2.6"), Num("3"))));
}

TEST_F(DataPlotTest, InterpolatesAlongThePointIndex) {
  DataPlot p(4);
  Add(p, {{"0", "5"}, {"1", "6"}, {"2", "8"}, {"3", "9"}});
  EXPECT_EQ(Text(p.XAt(Num("1.5"))) + " " + Text(p.YAt(Num("1.5"))), "1.5E+0 7E+0");
  EXPECT_EQ(Text(p.XAt(Num("3"))), "3E+0");
  EXPECT_EQ(Text(p.XAt(Num("-1"))), "undef");
  EXPECT_EQ(Text(p.YAt(Num("3.5"))), "undef");
  EXPECT_FALSE(p.IsFunctionOfX());
  EXPECT_EQ(RangeText(p.GetParameterRange()), "0E+0 3E+0");
}

TEST_F(DataPlotTest, BoundingRectOfTheVisiblePoints) {
  DataPlot p(8);
  Add(p, {{"20", "0"}, {"0", "30"}});
  OBCDRect r(Num("1"), Num("1"), Num("2"), Num("2"));
  EXPECT_FALSE(p.GetBoundingRect(r));
  EXPECT_EQ(Text(r.xmin), "1E+0");
  Add(p, {{"-3", "2"}, {"4", "undef"}, {"1", "-5"}});
  ASSERT_TRUE(p.GetBoundingRect(r));
  EXPECT_EQ(RangeText(r.GetXRange()) + " " + RangeText(r.GetYRange()), "-3E+0 1E+0 -5E+0 2E+0");
}

TEST_F(DataPlotTest, ClearAppendAndAFullPlot) {
  DataPlot p(3);
  Add(p, {{"5", "5"}, {"6", "6"}});
  p.Clear();
  Add(p, {{"0", "0"}, {"1", "1"}, {"2", "4"}});
  EXPECT_EQ(RangeText(p.GetParameterRange()), "0E+0 2E+0");
  // Full: the point is refused whole and the count stays.
  Add(p, {{"3", "9"}});
  EXPECT_EQ(p.PointCount(), 3);
  EXPECT_EQ(RangeText(p.GetParameterRange()), "0E+0 2E+0");
  EXPECT_EQ(Text(p.YAt(Num("2"))), "4E+0");
  // A clone has its own points and a new graph's view.
  p.xRange = OBCDRange(Num("0"), Num("3"));
  std::unique_ptr<Graph> copy(p.Clone());
  p.Clear();
  EXPECT_EQ(Text(copy->YAt(Num("1.5"))), "2.5E+0");
  EXPECT_EQ(RangeText(copy->xRange), "-1E+1 1E+1");
}

}  // namespace
