// The function graph kinds: the fitted ranges of y = f(x), the polar curve
// with r in the application's angle unit, the vertical snap of the marked
// point, the walk over a rectangle's own x interval, and the clones.
#include "plot/framework/graphs/function_graphs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "plot/framework/tests/plot_canvas_fixture.h"
#include "plot/framework/tests/plot_test_functions.h"
#include "system/setup_flags.h"
#include "testing/bcd_literals.h"

namespace {

using plottest::DoubleFunction;
using plottest::ToDouble;
using qvtest::Num;
using qvtest::Text;

using plottest::RangeText;

class FunctionGraphsTest : public plottest::CanvasTest {
 protected:
  FunctionGraphsTest() : savedAngle(shell::GetColorSetting(3)) {}
  ~FunctionGraphsTest() override { shell::SetColorSetting(3, savedAngle); }
  // The packed settings' angle codes: 1 radian, 2 degree, 3 grad.
  static void SetApplicationAngle(int32_t code) { shell::SetColorSetting(3, code); }
  int32_t savedAngle;
};

TEST_F(FunctionGraphsTest, FitToCurveKeepsTheXRangeOfAFunctionGraph) {
  SimpleGraph g(new DoubleFunction([](double x) { return x * x; }));
  g.SetParameterRange(OBCDRange(Num("-2"), Num("2")));
  g.FitToCurve();
  // The 41 samples span [0, 4]; widened by 30 % about the centre.
  EXPECT_EQ(RangeText(g.xRange) + " | " + RangeText(g.yRange), "-2E+0 2E+0 | -6E-1 4.6E+0");
  // A constant stays a flat interval: the function graph does not widen it.
  OBCDRange x, y;
  SimpleGraph flat(new DoubleFunction([](double) { return 3; }));
  flat.GetExtent(x, y);
  EXPECT_EQ(RangeText(y), "3E+0 3E+0");
  // Values beyond ±100000 are cut.
  SimpleGraph steep(new DoubleFunction([](double x) { return 1e6 * x; }));
  steep.GetExtent(x, y);
  EXPECT_EQ(RangeText(y), "-1E+5 1E+5");
}

TEST_F(FunctionGraphsTest, PolarRadiusTakesTheApplicationsAngleUnit) {
  const double pi = std::acos(-1.0);
  PolarGraph g(new DoubleFunction([](double theta) { return theta; }), Num("0"), plottest::FromDouble(2 * pi));
  EXPECT_NE(g.flags & kGraphEqualScales, 0);
  const OBCD end = g.GetParameterRange().high;
  SetApplicationAngle(2);  // degree
  EXPECT_NEAR(ToDouble(g.XAt(end)), 360, 1e-9);
  EXPECT_NEAR(ToDouble(g.YAt(end)), 0, 1e-9);
  // A quarter turn: r = 90 straight up.
  EXPECT_NEAR(ToDouble(g.YAt(plottest::FromDouble(pi / 2))), 90, 1e-9);
  SetApplicationAngle(1);  // radian
  EXPECT_NEAR(ToDouble(g.XAt(end)), 2 * pi, 1e-9);
  SetApplicationAngle(3);  // grad
  EXPECT_NEAR(ToDouble(g.XAt(end)), 400, 1e-9);
}

TEST_F(FunctionGraphsTest, PolarUnitCircleInDegreeMode) {
  SetApplicationAngle(2);
  const double pi = std::acos(-1.0);
  PolarGraph g(new DoubleFunction([](double) { return 1; }), Num("0"), plottest::FromDouble(2 * pi));
  g.flags = kGraphEqualScales;  // the curve alone
  g.xRange = OBCDRange(Num("-2"), Num("2"));
  g.yRange = OBCDRange(Num("-2"), Num("2"));
  Draw(g);
  // Every drawn pixel lies on the circle of 50 pixels about the centre, and
  // the drawing goes all the way round.
  const auto pixels = Marked(0x0000);
  ASSERT_GT(pixels.size(), 250u);
  bool octant[8] = {};
  for (const auto& [x, y] : pixels) {
    const double dx = x - 100, dy = 100 - y;
    EXPECT_NEAR(std::hypot(dx, dy), 50, 1.5) << x << "," << y;
    octant[static_cast<int>((std::atan2(dy, dx) + pi) / (pi / 4)) % 8] = true;
  }
  for (bool covered : octant) EXPECT_TRUE(covered);
}

TEST_F(FunctionGraphsTest, SnapDropsTheMarkVertically) {
  SimpleGraph g(new DoubleFunction([](double x) { return x * x; }));
  g.markedPoint = OBCDPoint(Num("1"), Num("5"));
  g.SnapMarkedPoint();
  EXPECT_EQ(Text(g.markedPoint.x) + " " + Text(g.markedPoint.y) + " " + Text(g.markedParameter), "1E+0 1E+0 1E+0");
  // Undefined at the marked x: the nearest point by distance instead.
  SimpleGraph gap(new DoubleFunction([](double x) { return x == 1 ? NAN : x * x; }));
  gap.markedPoint = OBCDPoint(Num("1"), Num("5"));
  gap.flags |= kGraphHasMark;
  gap.SnapMarkedPoint();
  const double x = ToDouble(gap.markedPoint.x);
  EXPECT_NE(gap.flags & kGraphHasMark, 0);
  EXPECT_GT(x, 1.5);  // (x − 1)² + (x² − 5)² is least near 2.08
  EXPECT_NEAR(ToDouble(gap.markedPoint.y), x * x, 1e-9);
}

TEST_F(FunctionGraphsTest, IntersectsRectWalksOnlyTheRectanglesInterval) {
  double lowest = 1e9, highest = -1e9;
  auto* f = new DoubleFunction([&](double x) {
    lowest = std::min(lowest, x);
    highest = std::max(highest, x);
    return x;
  });
  SimpleGraph g(f);
  // Left of the whole curve's x range [−10, 10], and above y = x there:
  // the walk starts at the rectangle (its last window may reach a step or
  // two past it) and never walks the curve's own range to its end.
  EXPECT_FALSE(g.IntersectsRect(OBCDRect(Num("-30"), Num("0"), Num("-20"), Num("5"))));
  EXPECT_EQ(lowest, -30);
  EXPECT_LT(highest, 10);
  EXPECT_GT(f->evaluations, 0);
  // Crossed by the line.
  EXPECT_TRUE(g.IntersectsRect(OBCDRect(Num("-30"), Num("-26"), Num("-20"), Num("-24"))));
}

TEST_F(FunctionGraphsTest, Clones) {
  SimpleGraph s(new DoubleFunction([](double x) { return 2 * x; }));
  s.xRange = OBCDRange(Num("1"), Num("3"));
  s.markedPoint = OBCDPoint(Num("2"), Num("4"));
  std::unique_ptr<Graph> sc(s.Clone());
  EXPECT_EQ(RangeText(sc->xRange) + " " + Text(sc->markedPoint.y) + " " + Text(sc->YAt(Num("1.5"))),
            "1E+0 3E+0 4E+0 3E+0");

  ParametricGraph p(new DoubleFunction([](double t) { return std::cos(t); }),
                    new DoubleFunction([](double t) { return std::sin(t); }), Num("0"), Num("3"));
  EXPECT_NE(p.flags & kGraphEqualScales, 0);
  p.FitToCurve();
  EXPECT_NE(RangeText(p.xRange), "-1E+1 1E+1");
  std::unique_ptr<Graph> pc(p.Clone());
  // The same t interval, the ranges of a new graph, equal scales.
  EXPECT_EQ(RangeText(pc->GetParameterRange()), "0E+0 3E+0");
  EXPECT_EQ(RangeText(pc->xRange) + " " + RangeText(pc->yRange), "-1E+1 1E+1 -1E+1 1E+1");
  EXPECT_NE(pc->flags & kGraphEqualScales, 0);
  EXPECT_FALSE(pc->IsFunctionOfX());
  // SetParameterRange of a parametric graph leaves its ranges.
  pc->SetParameterRange(OBCDRange(Num("-1"), Num("1")));
  EXPECT_EQ(RangeText(pc->GetParameterRange()) + " " + RangeText(pc->xRange), "-1E+0 1E+0 -1E+1 1E+1");

  PolarGraph polar(new DoubleFunction([](double) { return 2; }), Num("0"), Num("1"));
  std::unique_ptr<Graph> qc(polar.Clone());
  EXPECT_EQ(RangeText(qc->GetParameterRange()), "0E+0 1E+0");
  EXPECT_NEAR(ToDouble(qc->XAt(Num("0"))), 2, 1e-12);
}

}  // namespace
