// The curve walkers: windows with shared ends or sliding, the step
// adaptation of the bracket finders and the graph walker, the visibility
// test and the bounding rectangle, and the ends of a walk.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/break_poll.h"
#include "plot/framework/functions/curve_walkers.h"
#include "plot/framework/graphs/graph_walker.h"
#include "plot/framework/tests/plot_test_functions.h"
#include "system/busy_state.h"
#include "testing/bcd_literals.h"

namespace {

using plottest::DoubleFunction;
using plottest::DoubleGraph;
using qvtest::Num;
using qvtest::Text;

std::string Window(const VariableStepWalker& w) {
  return Text(w.points[0]) + " " + Text(w.points[1]) + " " + Text(w.points[2]);
}

class WalkerTest : public ::testing::Test {
 protected:
  void TearDown() override {
    platform::SetBreakPoll(nullptr);
    shell::ResetBusyState();
  }
};

TEST_F(WalkerTest, SharedEndsLayWindowsEndToEnd) {
  DoubleFunction f([](double x) { return x; });
  FunctionWalker w(&f, Num("0"), Num("1"), Num("0.1"), true);
  EXPECT_EQ(shell::ShellBusyFlag(), 1);
  std::vector<std::string> windows;
  while (w.Step()) windows.push_back(Window(w));
  ASSERT_EQ(windows.size(), 5u);
  EXPECT_EQ(windows[0], "0E+0 1E-1 2E-1");
  EXPECT_EQ(windows[1], "2E-1 3E-1 4E-1");
  EXPECT_EQ(windows[4], "8E-1 9E-1 1E+0");
  // The window laid out from 1.0 ended the walk.
  EXPECT_EQ(Window(w), "1E+0 1.1E+0 1.2E+0");
  EXPECT_EQ(Text(w.values[1]), "1.1E+0");
}

TEST_F(WalkerTest, SlidingWindowsStartWithAnUncomputedValue) {
  DoubleFunction f([](double x) { return x + 10; });
  FunctionWalker w(&f, Num("0"), Num("0.3"), Num("0.1"), false);
  ASSERT_TRUE(w.Step());
  EXPECT_EQ(Window(w), "0E+0 0E+0 1E-1");
  EXPECT_EQ(Text(w.values[0]) + " " + Text(w.values[1]) + " " + Text(w.values[2]), "0E+0 1E+1 1.01E+1");
  ASSERT_TRUE(w.Step());
  EXPECT_EQ(Window(w), "0E+0 1E-1 2E-1");
  ASSERT_TRUE(w.Step());
  ASSERT_TRUE(w.Step());
  EXPECT_EQ(Window(w), "2E-1 3E-1 4E-1");
  EXPECT_FALSE(w.Step());
}

TEST_F(WalkerTest, RootBracketFinderGrowsOverAStraightLine) {
  DoubleFunction line([](double x) { return 2 * x + 1; });
  RootBracketFinder w(&line, Num("0"), Num("100"), Num("1"), Num("0.01"), Num("0.5"), Num("1E-6"));
  ASSERT_TRUE(w.Step());
  // 1 → 2 → 4 → 8: at least five times the initial step.
  EXPECT_EQ(Text(w.step), "8E+0");
  EXPECT_EQ(Text(w.maxStep), "5E+0");
  EXPECT_EQ(Window(w), "0E+0 8E+0 1.6E+1");
  // Near the end the growth stops where t0 + 2h would pass hi.
  RootBracketFinder shortWalk(&line, Num("0"), Num("3"), Num("1"), Num("0.01"), Num("0.5"), Num("1E-6"));
  ASSERT_TRUE(shortWalk.Step());
  EXPECT_EQ(Text(shortWalk.step), "2E+0");
}

TEST_F(WalkerTest, BracketRatioClassifiesTheMiddleValue) {
  const OBCD straight[3] = {Num("1"), Num("2"), Num("3")};
  const OBCD bent[3] = {Num("1"), Num("4"), Num("3")};
  const OBCD zeroMiddle[3] = {Num("-1"), Num("0"), Num("1")};
  EXPECT_EQ(ClassifyByChordRatio(straight, Num("0.01"), Num("0.5")), 1);
  EXPECT_EQ(ClassifyByChordRatio(bent, Num("0.01"), Num("0.4")), -1);  // 2/4
  EXPECT_EQ(ClassifyByChordRatio(bent, Num("0.01"), Num("0.6")), 0);
  EXPECT_EQ(ClassifyByChordRatio(zeroMiddle, Num("0.01"), Num("0.5")), 0);  // undefined ratio
}

TEST_F(WalkerTest, GraphWalkerShrinksToMinStepAroundAnUndefinedMiddle) {
  // Undefined on (0.4, 0.6): the window (0, 0.5, 1) has an undefined middle.
  DoubleGraph g([](double t) { return t; }, [](double t) { return t > 0.4 && t < 0.6 ? NAN : t; }, true);
  const OBCDRect clip(Num("-10"), Num("-10"), Num("10"), Num("10"));
  GraphWalker w(&g, Num("0"), Num("10"), Num("0.5"), Num("0.01"), clip, Num("0.01"));
  EXPECT_EQ(Text(w.minStep), "5E-3");
  ASSERT_TRUE(w.Step());
  // Halved while the window stays too coarse, never below minStep: the
  // first window without an undefined point is the answer here.
  EXPECT_EQ(w.CountDefinedPoints(), 3);
  EXPECT_EQ(Window(w), "0E+0 1.25E-1 2.5E-1");
  // A window equal to minStep is not shrunk again.
  DoubleGraph nowhere([](double t) { return t; }, [](double t) { return t == 0 ? 0 : NAN; }, true);
  GraphWalker tiny(&nowhere, Num("0"), Num("1"), Num("0.01"), Num("0.01"), clip, Num("0.01"));
  tiny.minStep = Num("0.01");
  ASSERT_TRUE(tiny.Step());
  EXPECT_EQ(Text(tiny.step), "1E-2");
  EXPECT_EQ(tiny.CountDefinedPoints(), 1);
}

TEST_F(WalkerTest, GraphWalkerThresholdsFollowTheCurve) {
  const OBCDRect clip(Num("-10"), Num("-10"), Num("10"), Num("10"));
  DoubleGraph parabola([](double t) { return t; }, [](double t) { return t * t; }, true);
  GraphWalker w(&parabola, Num("-3"), Num("3"), Num("1"), Num("0.01"), clip, Num("0.01"));
  EXPECT_EQ(Text(w.lowThreshold) + " " + Text(w.highThreshold), "1E-2 5E-2");
  EXPECT_EQ(Text(w.breakTolerance), "3E-3");
  // The middle strays by h² from the chord: halved until h² ≤ 0.05.
  ASSERT_TRUE(w.Step());
  EXPECT_EQ(Text(w.step), "1.25E-1");
  EXPECT_EQ(w.Classify(), 0);
  // A parametric curve checks both coordinates.
  DoubleGraph circle([](double t) { return std::cos(t); }, [](double t) { return std::sin(t); }, false);
  GraphWalker c(&circle, Num("0"), Num("6"), Num("0.1"), Num("0.01"), clip, Num("0.01"));
  EXPECT_EQ(c.checkBothCoordinates, 1);
}

TEST_F(WalkerTest, StepMayBeVisible) {
  const OBCDRect clip(Num("0"), Num("0"), Num("10"), Num("10"));
  DoubleGraph g([](double t) { return t; }, [](double t) { return t; }, true);
  GraphWalker w(&g, Num("0"), Num("1"), Num("1"), Num("0.01"), clip, Num("0.01"));
  const auto set = [&](const char* y0, const char* y1, const char* y2) {
    w.xs[0] = Num("1"), w.xs[1] = Num("2"), w.xs[2] = Num("3");
    w.ys[0] = Num(y0), w.ys[1] = Num(y1), w.ys[2] = Num(y2);
  };
  set("11", "5", "12");
  EXPECT_TRUE(w.StepMayBeVisible());
  set("11", "10", "12");  // on the edge
  EXPECT_TRUE(w.StepMayBeVisible());
  set("11", "-1", "12");  // above and below, none inside
  EXPECT_FALSE(w.StepMayBeVisible());
  // Both coordinates: the polyline crosses the rectangle.
  w.checkBothCoordinates = 1;
  EXPECT_TRUE(w.StepMayBeVisible());
  set("11", "12", "13");
  EXPECT_FALSE(w.StepMayBeVisible());
}

TEST_F(WalkerTest, BoundingRectLeavesOutThePointAfterAGap) {
  DoubleGraph g([](double t) { return t; }, [](double t) { return t; }, true);
  GraphWalker w(&g, Num("0"), Num("1"), Num("1"), Num("0.01"), OBCDRect(), Num("0.01"));
  OBCDRect r;
  bool started = false;
  w.ExtendBoundingRect(r, Num("1"), Num("1"), started);
  w.ExtendBoundingRect(r, Num("2"), Num("undef"), started);
  w.ExtendBoundingRect(r, Num("5"), Num("5"), started);  // skipped
  w.ExtendBoundingRect(r, Num("3"), Num("-2"), started);
  EXPECT_TRUE(started);
  EXPECT_EQ(Text(r.xmin) + " " + Text(r.xmax) + " " + Text(r.ymin) + " " + Text(r.ymax), "1E+0 3E+0 -2E+0 1E+0");
  // Infinities count as defined.
  w.ExtendBoundingRect(r, Num("inf"), Num("0"), started);
  EXPECT_EQ(Text(r.xmax), "inf");
}

TEST_F(WalkerTest, WalksEnd) {
  DoubleFunction f([](double x) { return x; });
  // The step is lost in the fifteen digits of t.
  FunctionWalker far(&f, Num("1E20"), Num("1.000000000000001E20"), Num("1E4"), true);
  int steps = 0;
  while (far.Step() && steps < 10) ++steps;
  EXPECT_LT(steps, 10);
  // An undefined step.
  FunctionWalker undefinedStep(&f, Num("0"), Num("1"), Num("undef"), true);
  steps = 0;
  while (undefinedStep.Step() && steps < 10) ++steps;
  EXPECT_LT(steps, 10);
  // A step that goes the wrong way ends after the most steps.
  FunctionWalker backwards(&f, Num("0"), Num("1"), Num("-1"), true);
  steps = 0;
  while (backwards.Step()) ++steps;
  EXPECT_EQ(steps, VariableStepWalker::kMaxSteps - 1);
  // Break ends a walk as its end does.
  FunctionWalker broken(&f, Num("0"), Num("1"), Num("0.1"), true);
  ASSERT_TRUE(broken.Step());
  platform::SetBreakPoll([]() -> uint32_t { return 1; });
  EXPECT_FALSE(broken.Step());
}

}  // namespace
