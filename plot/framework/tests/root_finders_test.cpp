// The finders: roots by bisection in the brackets of a walk, extrema by
// golden section, the defined part of a function, the widening root
// search, and the breaks of a curve (domain ends and poles).
#include <gtest/gtest.h>

#include <cmath>

#include "platform/break_poll.h"
#include "plot/framework/functions/curve_breaks.h"
#include "plot/framework/functions/root_finders.h"
#include "plot/framework/tests/plot_test_functions.h"
#include "system/busy_state.h"
#include "testing/bcd_literals.h"

namespace {

using plottest::DoubleFunction;
using plottest::ToDouble;
using qvtest::Num;
using qvtest::Text;

class FinderTest : public ::testing::Test {
 protected:
  void TearDown() override {
    platform::SetBreakPoll(nullptr);
    shell::ResetBusyState();
  }
  const OBCD tol = Num("1E-10");
};

TEST_F(FinderTest, Roots) {
  DoubleFunction f([](double x) { return x * x - 2; });
  BisectionRootFinder finder(&f, Num("0"), Num("5"), tol, tol);
  OBCD x;
  ASSERT_EQ(finder.FindRoot(x), kSearchFound);
  EXPECT_NEAR(ToDouble(x), std::sqrt(2.0), 1e-9);
  // A dip that touches zero.
  DoubleFunction square([](double x) { return x * x; });
  BisectionRootFinder dip(&square, Num("-1"), Num("1"), tol, tol);
  ASSERT_EQ(dip.FindRoot(x), kSearchFound);
  EXPECT_NEAR(ToDouble(x), 0, 1e-5);
  // The bracket of a dip ends where the golden search reached zero, here
  // its x2: the root found meets the value tolerance.
  DoubleFunction shifted([](double x) { return (x - 1.234) * (x - 1.234); });
  BisectionRootFinder dipAtX2(&shifted, Num("-3"), Num("4"), tol, tol);
  ASSERT_EQ(dipAtX2.FindRoot(x), kSearchFound);
  EXPECT_LT(ToDouble(shifted.Evaluate(x)), 1e-10) << Text(x);
  // No root at all; a value that is no number ends the bisection.
  DoubleFunction positive([](double x) { return x * x + 1; });
  EXPECT_EQ(BisectionRootFinder(&positive, Num("-1"), Num("1"), tol, tol).FindRoot(x), kSearchNotFound);
  DoubleFunction gap([](double x) { return x > 0.4 && x < 0.6 ? NAN : x - 0.5; });
  EXPECT_EQ(BisectionRootFinder(&gap, Num("0"), Num("1"), tol, tol).FindInBracket(Num("0"), Num("1"), x),
            kSearchNotFound);
  // A tolerance below the resolution of the interval still ends.
  DoubleFunction line([](double x) { return x - 1e20 - 12345; });
  BisectionRootFinder fine(&line, Num("1E20"), Num("1.0000000001E20"), Num("1E-20"), Num("1E-30"));
  EXPECT_EQ(fine.FindInBracket(Num("1E20"), Num("1.0000000001E20"), x), kSearchNotFound);
}

TEST_F(FinderTest, WideningRetriesOnAGrownInterval) {
  DoubleFunction f([](double x) { return x - 2; });
  // [0, 1] fails; on [−0.5, 1.5] the walk's step has grown to 0.32 over the
  // straight line and its last window, laid out from t0 = 1.42, reaches past
  // the interval to the root.
  UnknownDomainBisectionRootFinder finder(&f, Num("0"), Num("1"), tol, tol, 3, Num("2"));
  OBCD x;
  ASSERT_EQ(finder.FindRootWidening(x), kSearchFound);
  EXPECT_NEAR(ToDouble(x), 2, 1e-8);
  EXPECT_EQ(Text(finder.range.low) + " " + Text(finder.range.high), "-5E-1 1.5E+0");
  EXPECT_EQ(Text(finder.xTolerance), "2E-10");
  UnknownDomainBisectionRootFinder once(&f, Num("0"), Num("1"), tol, tol, 1, Num("2"));
  EXPECT_EQ(once.FindRootWidening(x), kSearchNotFound);
  UnknownDomainBisectionRootFinder none(&f, Num("0"), Num("1"), tol, tol, 0, Num("2"));
  EXPECT_EQ(none.FindRootWidening(x), kSearchNotFound);
}

TEST_F(FinderTest, Extrema) {
  DoubleFunction square([](double x) { return x * x; });
  OBCD x, y;
  ASSERT_EQ(GoldenSectionMinFinder(&square, Num("-1"), Num("2"), -1, tol).FindExtremum(x, y), kSearchFound);
  EXPECT_NEAR(ToDouble(x), 0, 1e-6);
  // Without an interior extremum: the better end point, code 1.
  DoubleFunction line([](double x) { return x; });
  EXPECT_EQ(GoldenSectionMinFinder(&line, Num("0"), Num("1"), 1, tol).FindExtremum(x, y), kSearchNotFound);
  EXPECT_EQ(Text(x) + " " + Text(y), "1E+0 1E+0");
  EXPECT_EQ(GoldenSectionMinFinder(&line, Num("0"), Num("1"), -1, tol).FindExtremum(x, y), kSearchNotFound);
  EXPECT_EQ(Text(x), "0E+0");
  // The walk's first value, never computed, is no false extremum.
  EXPECT_EQ(GoldenSectionMinFinder(&line, Num("-1"), Num("0"), -1, tol).FindExtremum(x, y), kSearchNotFound);
  EXPECT_EQ(Text(x) + " " + Text(y), "-1E+0 -1E+0");
  // Of several, the best one; a maximum of sin on [0, 10].
  DoubleFunction sine([](double x) { return std::sin(x); });
  ASSERT_EQ(GoldenSectionMinFinder(&sine, Num("0"), Num("10"), 1, tol).FindExtremum(x, y), kSearchFound);
  EXPECT_NEAR(ToDouble(x), M_PI / 2, 1e-6);
  EXPECT_NEAR(ToDouble(y), 1, 1e-12);
}

TEST_F(FinderTest, DefinedInterval) {
  DoubleFunction root([](double x) { return x < 0 ? NAN : std::sqrt(x); });
  OBCDRange d = FindDefinedInterval(root, Num("-5"), Num("5"), tol);
  EXPECT_NEAR(ToDouble(d.low), 0, 1e-9);
  EXPECT_GE(ToDouble(d.low), 0);  // a point known defined
  EXPECT_EQ(Text(d.high), "5E+0");
  DoubleFunction inside([](double x) { return x > 1 && x < 2 ? 1 : NAN; });
  d = FindDefinedInterval(inside, Num("0"), Num("10"), tol);
  EXPECT_NEAR(ToDouble(d.low), 1, 1e-9);
  EXPECT_NEAR(ToDouble(d.high), 2, 1e-9);
  EXPECT_GT(ToDouble(d.low), 1);
  EXPECT_LT(ToDouble(d.high), 2);
  DoubleFunction everywhere([](double x) { return x; });
  d = FindDefinedInterval(everywhere, Num("-1"), Num("1"), tol);
  EXPECT_EQ(Text(d.low) + " " + Text(d.high), "-1E+0 1E+0");
}

TEST_F(FinderTest, Breaks) {
  // The end of the defined part of √ between −1 and 1.
  DoubleFunction root([](double x) { return x < 0 ? NAN : std::sqrt(x); });
  const OBCD xs[3] = {Num("-1"), Num("0"), Num("1")};
  OBCD ys[3] = {Num("undef"), Num("0"), Num("1")};
  OBCD t;
  ASSERT_EQ(LocateBreak({&root, tol, Num("10")}, xs, ys, t), 1);
  EXPECT_NEAR(ToDouble(t), 0, 1e-9);
  // The pole of 1/x between −1 and 2.
  DoubleFunction reciprocal([](double x) { return 1 / x; });
  const OBCD px[3] = {Num("-1"), Num("0.5"), Num("2")};
  const OBCD py[3] = {Num("-1"), Num("2"), Num("0.5")};
  ASSERT_EQ(LocateBreak({&reciprocal, tol, Num("1")}, px, py, t), 1);
  EXPECT_NEAR(ToDouble(t), 0, 1e-6);
  // A smooth parabola has none.
  DoubleFunction square([](double x) { return x * x; });
  const OBCD sy[3] = {Num("1"), Num("0.25"), Num("4")};
  EXPECT_EQ(LocateBreak({&square, tol, Num("10")}, px, sy, t), 0);
  int32_t direction = 0;
  OBCD jump;
  EXPECT_FALSE(OneSidedPoleCandidate(Num("10"), px, sy, &direction, &jump));
  EXPECT_TRUE(OneSidedPoleCandidate(Num("1"), px, py, &direction, &jump));
  EXPECT_EQ(direction, 1);
  // A parametric curve leaving its domain.
  DoubleFunction cx([](double t) { return t < 0.3 ? std::cos(t) : NAN; });
  DoubleFunction cy([](double t) { return std::sin(t); });
  const OBCD ts[3] = {Num("0"), Num("0.5"), Num("1")};
  const OBCD qx[3] = {Num("1"), Num("undef"), Num("undef")};
  const OBCD qy[3] = {Num("0"), Num("0.479"), Num("0.841")};
  ASSERT_EQ(LocateParametricBreak({&cx, &cy, tol}, ts, qx, qy, t), 1);
  EXPECT_NEAR(ToDouble(t), 0.3, 1e-9);
}

TEST_F(FinderTest, BreakEndsASearch) {
  DoubleFunction f([](double x) { return x - 0.3; });
  RootEvaluator e(Num("1E-30"), Num("1E-30"));
  BisectionSearch s(&f, Num("0"), Num("1"), &e);
  platform::SetBreakPoll([]() -> uint32_t { return 1; });
  EXPECT_EQ(s.Run(), kSearchNotFound);
  EXPECT_EQ(f.evaluations, 3);  // the two ends and one pass
}

}  // namespace
