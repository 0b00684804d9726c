// Solution curves through the graph object: the point counts of y' = 0
// (every step accepted), the direction rules at and beyond the range ends,
// two-way curves in order, a right side undefined at the start, a curve
// leaving the window, full arrays, Break, and hard errors.
#include "plot/fieldgraph/field_solver.h"

#include <gtest/gtest.h>

#include <string>

#include "numbers/obcd_values.h"
#include "plot/fieldgraph/field_graph.h"
#include "plot/fieldgraph/tests/field_test_fixture.h"

namespace {

using qvtest::Num;
using qvtest::Text;

class FieldSolverTest : public fieldtest::FieldTest {
 protected:
  // A direction field y' = f with one condition at (x, y).
  void Field(const char* f, const char* x, const char* y, int32_t direction = 0, int width = 308) {
    g.SetEquation(0, Expr(f));
    g.solutionDirection = direction;
    View(g, width, width * 3 / 5);
    g.AddIC(Num(x), Num(y), false);
  }
  std::string X(int32_t i, int32_t k) {
    OBCDPoint p;
    g.GetCurvePoint(p, i, k);
    return Text(p.x);
  }
  VFieldGraph g;
};

TEST_F(FieldSolverTest, PointCountsOfAFlatField) {
  const struct {
    int width;
    const char* x;
    const char* y;
    int32_t direction;
    int32_t points;
  } cases[] = {
      {308, "0", "1", 0, 559},
      {200, "1", "-2", 1, 160},
      {200, "7.7", "-2", 0, 363},
      {200, "0", "5", 0, 1},
  };
  for (const auto& c : cases) {
    VFieldGraph fresh;
    fresh.SetEquation(0, Expr("0"));
    fresh.solutionDirection = c.direction;
    View(fresh, c.width, 120);
    fresh.AddIC(Num(c.x), Num(c.y), false);
    EXPECT_EQ(Curve(fresh, 0), c.points) << c.width << " " << c.x << " " << c.y;
    EXPECT_EQ(fresh.lastError, 0);
  }
}

TEST_F(FieldSolverTest, TwoWayCurvesRunFromTheLowEndThroughTheStart) {
  Field("0", "1", "1");
  const int32_t n = Curve(g, 0);
  ASSERT_GT(n, 100);
  EXPECT_EQ(X(0, 0).substr(0, 4), "-7.6");
  bool sawStart = false;
  OBCDPoint prev, p;
  g.GetCurvePoint(prev, 0, 0);
  for (int32_t k = 1; k < n; ++k) {
    g.GetCurvePoint(p, 0, k);
    EXPECT_TRUE(ObcdLessOrEqual(prev.x, p.x)) << k;
    if (ObcdEqual(p.x, Num("1"))) sawStart = true;
    prev = p;
  }
  EXPECT_TRUE(sawStart);
  EXPECT_TRUE(ObcdGreater(p.x, Num("7.6")));
}

TEST_F(FieldSolverTest, DirectionRulesAtTheRangeEnds) {
  // Forwards from the high end runs backwards; backwards from the low end
  // runs forwards; both ends at the start run backwards.
  const struct {
    const char* x;
    int32_t direction;
    bool rising;
  } cases[] = {{"7.7", 1, false}, {"9", 0, false}, {"-7.7", 2, true}, {"-9", 0, true}};
  for (const auto& c : cases) {
    VFieldGraph fresh;
    fresh.SetEquation(0, Expr("0"));
    fresh.solutionDirection = c.direction;
    View(fresh);
    fresh.AddIC(Num(c.x), Num("1"), false);
    const int32_t n = Curve(fresh, 0);
    ASSERT_GT(n, 10) << c.x;
    OBCDPoint a, b;
    fresh.GetCurvePoint(a, 0, 1);
    fresh.GetCurvePoint(b, 0, n - 1);
    EXPECT_EQ(ObcdLess(a.x, b.x) != 0, c.rising) << c.x;
  }
  VFieldGraph degenerate;
  degenerate.SetKind(0);
  degenerate.SetEquation(0, Expr("1"));
  degenerate.SetEquationActive(0, true);
  degenerate.SetXAxisVar(3);
  degenerate.SetYAxisVar(3);
  degenerate.SetRange(Num("2"), Num("2"), Num("2"));
  View(degenerate);
  degenerate.AddIC(Num("0"), Num("0"), false);
  EXPECT_GE(Curve(degenerate, 0), 1);
  EXPECT_EQ(degenerate.lastError, 0);
}

TEST_F(FieldSolverTest, UndefinedAtTheStartStoresTheStartAlone) {
  Field("1/x", "0", "1");
  const int32_t n = Curve(g, 0);
  ASSERT_GE(n, 1);
  for (int32_t k = 0; k < n; ++k) {
    OBCDPoint p;
    g.GetCurvePoint(p, 0, k);
    EXPECT_EQ(Text(p.x), "0E+0");
    EXPECT_EQ(Text(p.y), "1E+0");
  }
  EXPECT_EQ(g.lastError, 0);
}

TEST_F(FieldSolverTest, ACurveLeavingTheWindowStoresItsFirstOutsidePointOnly) {
  Field("x*y", "0", "1");
  const int32_t n = Curve(g, 0);
  int outside = 0;
  for (int32_t k = 0; k < n; ++k) {
    OBCDPoint p;
    g.GetCurvePoint(p, 0, k);
    if (ObcdGreater(p.y, Num("4.6"))) {
      ++outside;
      EXPECT_TRUE(k == 0 || k == n - 1) << k;
    }
  }
  EXPECT_EQ(outside, 2);  // one where each end leaves
}

TEST_F(FieldSolverTest, FullArraysStopStoring) {
  Field("sin(20*x)", "0", "0", 0, 20);
  EXPECT_EQ(Curve(g, 0), 60);
}

TEST_F(FieldSolverTest, BreakKeepsWhatWasDrawn) {
  Field("x*y", "0", "1");
  fieldtest::ArmBreak(40);
  const int32_t n = Curve(g, 0);
  EXPECT_EQ(g.lastError, 1);
  EXPECT_GE(n, 2);
  EXPECT_LT(n, 133);
}

TEST_F(FieldSolverTest, SystemsWithProductsOfTheirVariables) {
  // y1'' = −y1 through y1' = y2, y2' = −1·y1: the product names y1, which
  // the kernel takes for a graph function when it approximates.
  VFieldGraph system;
  system.SetKind(0);
  system.SetEquation(0, Expr("y2"));
  system.SetEquation(1, Expr("-1*y1"));
  system.SetEquationActive(0, true);
  system.SetEquationActive(1, true);
  EXPECT_EQ(system.CurrentList()->ActiveCount(), 2);
  View(system);
  system.AddIC(Num("1"), Num("1"), false);
  EXPECT_EQ(Curve(system, 0), 559);
  EXPECT_EQ(system.lastError, 0);
}

TEST_F(FieldSolverTest, EmptyListsComputeNothing) {
  VFieldGraph empty;
  empty.SetKind(0);
  View(empty);
  empty.AddIC(Num("0"), Num("1"), false);
  OBCDArray start;
  start.SetCapacity(2);
  start.Append(Num("0"));
  start.Append(Num("1"));
  OBCDArray cx, cy;
  EXPECT_FALSE(empty.ComputeSolutionCurve(empty.view, start, FieldCurveArrays{&cx, &cy}));
  EXPECT_EQ(cx.count, 0);
}

TEST_F(FieldSolverTest, SlopeAndTurnTests) {
  VFieldSolver s;
  OBCDArray a, b;
  a.SetCapacity(3);
  b.SetCapacity(3);
  for (const char* v : {"0", "2", "0.5"}) a.Append(Num(v));
  for (const char* v : {"0", "-0.5", "0.5"}) b.Append(Num(v));
  EXPECT_EQ(s.SlopeSignCheck(a, b, 3), 1);  // a sign change with |2| > 1
  a.Set(1, Num("0.5"));
  EXPECT_EQ(s.SlopeSignCheck(a, b, 3), 0);  // flat sign change
  // Slopes 0 and 1 turn by 45 degrees: |0 − 1| = |1 + 0|, not more.
  a.Set(1, Num("0"));
  b.Set(1, Num("1"));
  EXPECT_EQ(s.TurnCheck(a, b, 2), 0);
  b.Set(1, Num("1.01"));
  EXPECT_EQ(s.TurnCheck(a, b, 2), 1);
  b.Set(1, Num("undef"));
  EXPECT_EQ(s.TurnCheck(a, b, 2), 0);  // undecided
}

}  // namespace
