// The tolerant quadratic formula and the linear-and-quadric solver, with the
// conic computations built on it: line–conic meetings and tangent lines.
#include "geometry/math/quadric_solver.h"

#include <gtest/gtest.h>

#include <string>

#include "geometry/math/conic_computations.h"
#include "numbers/obcd_values.h"
#include "testing/geometry_literals.h"

namespace {

using qvtest::Ln;
using qvtest::Num;
using qvtest::Pt;
using qvtest::Text;

TEST(GeometryQuadricSolver, QuadraticTolerant) {
  struct Case {
    const char *a, *b, *c;
    int32_t count;
    const char *r1, *r2;
    int32_t degenerate;
  } cases[] = {
      {"1", "-3", "2", 2, "2E+0", "1E+0", 0},
      {"0", "2", "-4", 1, "2E+0", "2E+0", 0},
      {"0", "0", "5", 0, "0E+0", "0E+0", 1},
      {"1", "-2", "1.0000001", 1, "1E+0", "", 0},  // D = -4e-7 within 1e-6·|B|
      {"1", "-2", "1.000001", 0, "", "", 0},        // D = -4e-6 beyond it
      {"1E-11", "0", "1", 0, "0E+0", "0E+0", 1},     // A below 1e-10 counts as none
  };
  for (const Case& c : cases) {
    OBCD r1 = Num("7"), r2 = Num("7");
    int32_t degenerate = 9;
    EXPECT_EQ(SolveQuadraticTolerant(Num(c.a), Num(c.b), Num(c.c), &r1, &r2, &degenerate), c.count) << c.c;
    if (c.r1[0] != '\0') {
      EXPECT_EQ(Text(r1), c.r1) << c.c;
    }
    if (c.r2[0] != '\0') {
      EXPECT_EQ(Text(r2), c.r2) << c.c;
    }
    EXPECT_EQ(degenerate, c.degenerate) << c.c;
  }
}

TEST(GeometryQuadricSolver, LinesAgainstTheUnitCircle) {
  const OBCDMatrix3 unit;
  struct Case {
    const char* c;
    int32_t count;
    const char *x1, *x2;
  } cases[] = {{"0", 2, "0E+0,1E+0", "0E+0,-1E+0"}, {"-1", 1, "1E+0,0E+0", ""}, {"-2", 0, "", ""}};
  for (const Case& c : cases) {
    OBCDPoint x1 = Pt("9", "9"), x2 = Pt("9", "9");
    int32_t status = 5;
    EXPECT_EQ(IntersectLineConic(unit, Ln("1", "0", c.c), &x1, &x2, &status), c.count) << "x = " << c.c;
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Text(x1), c.x1[0] != '\0' ? c.x1 : "9E+0,9E+0");
    EXPECT_EQ(Text(x2), c.x2[0] != '\0' ? c.x2 : "9E+0,9E+0");
  }
  // A line through the centre meets the circle at distance 1 both ways.
  OBCDPoint x1, x2;
  int32_t status = 0;
  ASSERT_EQ(IntersectLineConic(unit, Ln("0.6", "-0.8", "0"), &x1, &x2, &status), 2);
  EXPECT_TRUE(ObcdLess(ObcdAbs(ObcdMinus(x1.Length(), Num("1"))), Num("1E-13")));
  EXPECT_EQ(Text(x1.x), Text(ObcdNegate(x2.x)));
  // Coefficients below 1e-10: a singular linear part, nothing written.
  x1 = Pt("9", "9");
  EXPECT_EQ(IntersectLineConic(unit, Ln("1E-11", "1E-12", "0"), &x1, &x2, &status), 0);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(Text(x1), "9E+0,9E+0");
}

TEST(GeometryQuadricSolver, TangentLinesOfTheUnitCircle) {
  OBCDMatrix3 dual;
  ASSERT_TRUE(OBCDMatrix3().DualConic(&dual));
  OBCDLine l1, l2;
  int32_t status = 5;
  // From (2, 0): two tangents; each line ℓ with ℓ·(2, 0, 1) = 0 touches.
  ASSERT_EQ(TangentLinesThroughPoint(dual, {Num("2"), Num("0"), Num("1")}, &l1, &l2, &status), 2);
  EXPECT_EQ(status, 0);
  for (const OBCDLine& l : {l1, l2}) {
    OBCDLine unit = l;
    unit.Normalize();
    EXPECT_TRUE(ObcdLess(ObcdAbs(ObcdMinus(ObcdAbs(unit.c), Num("1"))), Num("1E-12"))) << Text(unit);
    EXPECT_TRUE(ObcdIsNearlyZero(ObcdPlus(ObcdTimesInt(l.a, 2), l.c))) << Text(l);
  }
  // From a point of the circle: one; from inside: none.
  EXPECT_EQ(TangentLinesThroughPoint(dual, {Num("0"), Num("1"), Num("1")}, &l1, &l2, &status), 1);
  EXPECT_TRUE(ObcdIsNearlyZero(l1.a)) << Text(l1);
  EXPECT_EQ(TangentLinesThroughPoint(dual, {Num("0.5"), Num("0"), Num("1")}, &l1, &l2, &status), 0);
  EXPECT_EQ(status, 0);
  // Tangents with a given normal direction (0, 1) and scale ℓ3 = 1: y = ±1.
  ASSERT_EQ(TangentLinesWithConditions(dual, {Num("1"), Num("0"), Num("0")}, Num("0"), {Num("0"), Num("0"), Num("1")},
                                       Num("1"), &l1, &l2, &status),
            2);
  EXPECT_EQ(Text(l1) + " " + Text(l2), "0E+0,1E+0,1E+0 0E+0,-1E+0,1E+0");
  // The thin members pass everything on.
  EXPECT_EQ(dual.TangentLinesThroughPoint({Num("2"), Num("0"), Num("1")}, &l1, &l2, &status), 2);
  OBCDPoint x1, x2;
  EXPECT_EQ(OBCDMatrix3().IntersectLine(Ln("1", "0", "-1"), &x1, &x2, &status), 1);
}

TEST(GeometryQuadricSolver, FullPivotingWithAFixedVariable) {
  // x + y + z = 3 and x − y = 0 on the sphere-like cone x² + y² − z² = 0,
  // z fixed to 1 by the reference vector: no, z is solved: two solutions.
  QuadricSystem s;
  s.n = 3;
  s.a[1][1] = Num("1");
  s.a[1][2] = Num("1");
  s.a[1][3] = Num("1");
  s.b[1] = Num("3");
  s.a[2][1] = Num("1");
  s.a[2][2] = Num("-1");
  s.b[2] = Num("0");
  const OBCD apex[3] = {Num("0"), Num("0"), Num("0")};
  QuadricSolution x1, x2;
  int32_t status = 0;
  ASSERT_EQ(SolveWithConeQuadric(s, &x1, &x2, &status, 3, apex, Num("0")), 2);
  for (const QuadricSolution* x : {&x1, &x2}) {
    // On both planes and on the cone.
    EXPECT_TRUE(ObcdIsNearlyZero(ObcdMinus(ObcdPlus(ObcdPlus(x->x[1], x->x[2]), x->x[3]), Num("3"))));
    EXPECT_TRUE(ObcdIsNearlyZero(ObcdMinus(x->x[1], x->x[2])));
    EXPECT_TRUE(ObcdIsNearlyZero(ObcdMinus(ObcdTimesInt(ObcdSquare(x->x[1]), 2), ObcdSquare(x->x[3]))));
  }
  EXPECT_FALSE(ObcdIsNearlyZero(ObcdMinus(x1.x[3], x2.x[3])));
}

}  // namespace
