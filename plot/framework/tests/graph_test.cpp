// The Graph base: a new graph's view, tick spacings, the background (the
// integer grid, axes and ticks), the marked point and its texts, the
// tangent, the extent and the searches over the curve.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "algebra/core/entries/obcd_value_services.h"
#include "framework/canvas/tz_window.h"
#include "guikit/core/kit_globals.h"
#include "plot/framework/graphs/axis_ticks.h"
#include "plot/framework/graphs/graph.h"
#include "plot/framework/tests/plot_canvas_fixture.h"
#include "plot/framework/tests/plot_test_functions.h"
#include "plot/framework/tz_world_window.h"
#include "system/busy_state.h"
#include "system/setup_flags.h"
#include "testing/bcd_literals.h"
#include "testing/kit_fixture.h"

namespace {

using plottest::DoubleGraph;
using plottest::ToDouble;
using qvtest::Num;
using qvtest::Text;

using plottest::RangeText;

class GraphTest : public plottest::CanvasTest {
 protected:
  GraphTest() { CasInstallObcdValueServices(); }
  void DrawGraph(Graph& g) { Draw(g); }
};

TEST_F(GraphTest, ANewGraph) {
  DoubleGraph g([](double t) { return t; }, [](double t) { return t; }, true);
  EXPECT_EQ(RangeText(g.xRange) + " " + RangeText(g.yRange), "-1E+1 1E+1 -1E+1 1E+1");
  EXPECT_EQ(Text(g.xScale) + " " + Text(g.yScale) + " " + Text(g.step), "5E+0 5E+0 5E-1");
  EXPECT_EQ(g.flags, kGraphAxes);
  EXPECT_EQ(Text(g.pixelWidth), "0E+0");
  // A range 1e-12 wide: the step would be below 1e-10 and becomes 0.1.
  g.SetParameterRange(OBCDRange(Num("0"), Num("1E-12")));
  EXPECT_EQ(Text(g.step), "1E-1");
}

TEST_F(GraphTest, NiceScale) {
  const struct {
    const char *lo, *hi, *scale;
  } cases[] = {{"0", "1", "2E-1"}, {"-10", "10", "5E+0"}, {"0", "5", "1E+0"},
               {"0", "7", "2E+0"}, {"0", "30", "5E+0"},  {"0", "0.003", "5E-4"}};
  for (const auto& c : cases) EXPECT_EQ(Text(NiceScale(OBCDRange(Num(c.lo), Num(c.hi)))), c.scale) << c.hi;
}

TEST_F(GraphTest, TicksAndTheirLabels) {
  const auto ticks = [](const char* lo, const char* hi, const char* s) {
    std::string all, labelled;
    AxisTicks(Num(lo), Num(hi), Num(s), true, [&](const OBCD& t) { all += Text(t) + " "; },
              [&](const OBCD& t) { labelled += Text(t) + " "; });
    return all + "| " + labelled;
  };
  EXPECT_EQ(ticks("1", "9", "2"), "2E+0 4E+0 6E+0 8E+0 | 2E+0 8E+0 ");
  // The ticks at ±10 lie on the border and are not drawn.
  EXPECT_EQ(ticks("-10", "10", "5"), "5E+0 -5E+0 | 5E+0 -5E+0 ");
  // A spacing lost in the digits of the first tick draws none.
  EXPECT_EQ(ticks("1E20", "1.0000000001E20", "1"), "| 1E+20 ");
}

TEST_F(GraphTest, IntegerGridOnlyInNarrowWindows) {
  shell::SetColorSetting(5, 1);  // dots
  DoubleGraph g([](double t) { return t; }, [](double) { return NAN; }, true);
  g.flags = 0;
  g.xRange = OBCDRange(Num("-15"), Num("15"));
  g.UpdateScale();
  DrawGraph(g);
  EXPECT_EQ(run.Pixel(100, 100), 0xFFFF);  // 30 wide: no grid
  g.xRange = OBCDRange(Num("-3.5"), Num("3.5"));
  g.yRange = OBCDRange(Num("-3.5"), Num("3.5"));
  g.SetBackgroundDrawn(0);
  DrawGraph(g);
  // 7 wide: dots of radius 3 at the integer points.
  const int cx = 100, cy = 100;
  EXPECT_EQ(run.Pixel(cx, cy), 0x07FF);
  EXPECT_EQ(run.Pixel(cx + 3, cy), 0x07FF);
  EXPECT_EQ(run.Pixel(cx + 6, cy), 0xFFFF);
  EXPECT_EQ(g.backgroundDrawn, 1);
}

TEST_F(GraphTest, AxesWithTicks) {
  DoubleGraph g([](double t) { return t; }, [](double) { return NAN; }, true);
  DrawGraph(g);
  // The x axis across the middle row, the y axis down the middle column,
  // and a tick 3 pixels long left of the y axis at y = 5.
  EXPECT_EQ(run.Pixel(10, 100), 0x0000);
  EXPECT_EQ(run.Pixel(100, 10), 0x0000);
  EXPECT_EQ(run.Pixel(97, 50), 0x0000);
  EXPECT_EQ(run.Pixel(96, 50), 0xFFFF);
  EXPECT_EQ(run.Pixel(97, 60), 0xFFFF);
}

TEST_F(GraphTest, MarkedPointTexts) {
  EXPECT_EQ(std::string(Graph::LineEquationText(Num("0.00005"), Num("-1"), Num("2")).Text()), "0x-1y+2");
  EXPECT_EQ(std::string(Graph::LineEquationText(Num("1"), Num("1"), Num("0")).Text()), "1x+1y0");
  DoubleGraph g([](double t) { return t; }, [](double t) { return t * t; }, true);
  g.MarkPointAt(Num("1.5"));
  EXPECT_NE(g.flags & kGraphHasMark, 0);
  EXPECT_EQ(std::string(g.MarkedPointText().Text()), "(1.5,2.25)");
  // The tangent of y = x² at 1.5: slope 3, unit normal (−3, 1)/√10.
  OBCD a, b, c;
  g.TangentLineAt(Num("1.5"), a, b, c);
  EXPECT_NEAR(ToDouble(a), -3 / std::sqrt(10.0), 1e-6);
  EXPECT_NEAR(ToDouble(b), 1 / std::sqrt(10.0), 1e-6);
  EXPECT_NEAR(ToDouble(c), 2.25 / std::sqrt(10.0), 1e-6);
}

TEST_F(GraphTest, MarkedPointOnlyWhenShownAndInside) {
  DoubleGraph g([](double t) { return t; }, [](double) { return NAN; }, true);
  g.flags = 0;
  g.markedPoint = OBCDPoint(Num("5"), Num("5"));
  g.flags |= kGraphHasMark;
  DrawGraph(g);
  EXPECT_EQ(run.Pixel(150, 50), 0xFFFF);  // bit 5 clear
  EXPECT_EQ(g.MarkedPointLabelRect(*world).right, 0);
  g.flags |= kGraphShowMark;
  g.SetBackgroundDrawn(0);
  DrawGraph(g);
  EXPECT_EQ(run.Pixel(150, 50), 0x0000);
  EXPECT_GT(g.MarkedPointLabelRect(*world).right, 150);
  g.markedPoint = OBCDPoint(Num("50"), Num("5"));  // outside
  EXPECT_EQ(g.MarkedPointLabelRect(*world).right, 0);
}

TEST_F(GraphTest, ExtentFitAndSearches) {
  DoubleGraph parabola([](double t) { return t; }, [](double t) { return t * t - 4; }, true);
  OBCDRange x, y;
  parabola.GetExtent(x, y);
  EXPECT_EQ(RangeText(x), "-1E+1 1E+1");
  EXPECT_EQ(RangeText(y), "-4E+0 9.6E+1");
  parabola.FitToCurve();
  EXPECT_EQ(RangeText(parabola.xRange), "-1.3E+1 1.3E+1");
  EXPECT_EQ(RangeText(parabola.yRange), "-1.9E+1 1.11E+2");
  OBCD t;
  parabola.SetParameterRange(OBCDRange(Num("0"), Num("10")));
  ASSERT_EQ(parabola.FindRoot(t), 2);
  EXPECT_NEAR(ToDouble(t), 2, 1e-5);
  parabola.SetParameterRange(OBCDRange(Num("-3"), Num("5")));
  ASSERT_EQ(parabola.FindExtremum(-1, t), 2);
  EXPECT_NEAR(ToDouble(t), 0, 1e-4);
  // A curve defined nowhere keeps its ranges.
  DoubleGraph nowhere([](double) { return NAN; }, [](double) { return NAN; }, true);
  nowhere.FitToCurve();
  EXPECT_EQ(RangeText(nowhere.xRange) + " " + RangeText(nowhere.yRange), "-1E+1 1E+1 -1E+1 1E+1");
  // Snapping the mark onto the curve; the defined part of √.
  DoubleGraph root([](double t) { return t; }, [](double t) { return t < 0 ? NAN : std::sqrt(t); }, true);
  root.markedPoint = OBCDPoint(Num("4.2"), Num("2"));
  root.flags |= kGraphHasMark;
  root.SnapMarkedPoint();
  EXPECT_NEAR(ToDouble(root.markedPoint.y), std::sqrt(ToDouble(root.markedPoint.x)), 1e-9);
  EXPECT_NE(root.flags & kGraphHasMark, 0);
  // A parametric curve: both coordinates count.
  DoubleGraph half([](double t) { return t; }, [](double t) { return t < 0 ? NAN : std::sqrt(t); }, false);
  const OBCDRange d = half.GetDefinedParameterRange(Num("1E-8"));
  EXPECT_NEAR(ToDouble(d.low), 0, 1e-7);
  EXPECT_EQ(Text(d.high), "1E+1");
}

}  // namespace
