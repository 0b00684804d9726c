// Circles from three distance conditions: circumcircles, the radius rules,
// the choice between two circles, the line mixes and their failures.
#include "geometry/math/circles_from_conditions.h"

#include <gtest/gtest.h>

#include <string>

#include "numbers/obcd_values.h"
#include "testing/geometry_literals.h"

namespace {

using qvtest::Ln;
using qvtest::Num;
using qvtest::Pt;
using qvtest::Text;

::testing::AssertionResult Near(const OBCDCircle& c, const char* x, const char* y, const char* r) {
  const OBCD limit = Num("1E-11");
  auto ok = [&](const OBCD& a, const char* b) { return ObcdLess(ObcdAbs(ObcdMinus(a, Num(b))), limit) != 0; };
  if (ok(c.centre.x, x) && ok(c.centre.y, y) && ok(c.radius, r)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << Text(c) << " is not " << x << "," << y << "," << r;
}

TEST(GeometryCircles, ThreePointsGiveTheirCircumcircle) {
  OBCDCircle c;
  int32_t failed = 9;
  CircleFromThreeCircles(&c, Pt("0", "0"), Num("0"), 1, Pt("6", "0"), Num("0"), 1, Pt("0", "8"), Num("0"), 1, 1,
                         &failed);
  EXPECT_EQ(Text(c) + " " + std::to_string(failed), "3E+0,4E+0,5E+0 0");
  CircleFromThreeCircles(&c, Pt("0", "0"), Num("0"), 1, Pt("6", "0"), Num("0"), 1, Pt("0", "8"), Num("0"), 1, -1,
                         &failed);
  EXPECT_EQ(Text(c) + " " + std::to_string(failed), "3E+0,4E+0,5E+0 0");
  // Three collinear points: no circle.
  CircleFromThreeCircles(&c, Pt("0", "0"), Num("0"), 1, Pt("1", "1"), Num("0"), 1, Pt("2", "2"), Num("0"), 1, 1,
                         &failed);
  EXPECT_EQ(Text(c) + " " + std::to_string(failed), "0E+0,0E+0,1E+0 1");
}

TEST(GeometryCircles, TheChoicePicksEachOfTwoCircles) {
  // Through (0, 1) and (0, 3) and touching a circle far below (nearly the
  // line y = 0), or the line y = 0 itself: a circle on each side.
  OBCDCircle plus, minus;
  int32_t f1 = 9, f2 = 9;
  CircleFromThreeCircles(&plus, Pt("0", "1"), Num("0"), 1, Pt("0", "3"), Num("0"), 1, Pt("0", "-1000"), Num("999"), 1,
                         1, &f1);
  CircleFromThreeCircles(&minus, Pt("0", "1"), Num("0"), 1, Pt("0", "3"), Num("0"), 1, Pt("0", "-1000"), Num("999"),
                         1, -1, &f2);
  EXPECT_EQ(f1 + f2, 0);
  EXPECT_EQ(Text(plus.centre.x), Text(ObcdNegate(minus.centre.x)));
  EXPECT_TRUE(ObcdGreater(ObcdAbs(plus.centre.x), Num("2.8")));
  CircleFromTwoCirclesAndLine(&plus, Pt("0", "1"), Num("0"), 1, Pt("0", "3"), Num("0"), 1, Ln("0", "1", "0"),
                              Num("0"), 1, 1, 1, &f1);
  CircleFromTwoCirclesAndLine(&minus, Pt("0", "1"), Num("0"), 1, Pt("0", "3"), Num("0"), 1, Ln("0", "1", "0"),
                              Num("0"), 1, 1, -1, &f2);
  // Left of (0, 1) → (0, 3) for +1.
  const char* r3 = "1.73205080756888";
  EXPECT_TRUE(Near(plus, (std::string("-") + r3).c_str(), "2", "2"));
  EXPECT_TRUE(Near(minus, r3, "2", "2"));
  EXPECT_EQ(f1 + f2, 0);
}

TEST(GeometryCircles, ARadiusOfZeroIsDiscardedBesideAnother) {
  // Three unit circles through the origin: the point circle there (R = 0)
  // and a negative radius solve the equations; neither is kept.
  OBCDCircle c;
  int32_t failed = 9;
  CircleFromThreeCircles(&c, Pt("1", "0"), Num("1"), 1, Pt("-1", "0"), Num("1"), 1, Pt("0", "1"), Num("1"), 1, 1,
                         &failed);
  EXPECT_EQ(Text(c) + " " + std::to_string(failed), "0E+0,0E+0,1E+0 1");
  // The cone |X| = R with the rows x = 0, y = 0: one solution, R = 0.
  OBCDCircle s1, s2;
  int32_t status = 0;
  const LinearRow3 row1{Num("1"), Num("0"), Num("0"), Num("0")};
  const LinearRow3 row2{Num("0"), Num("1"), Num("0"), Num("0")};
  EXPECT_EQ(SolveLinearWithQuadric(row1, row2, Pt("0", "0"), Num("0"), 1, &s1, &s2, &status), 1);
  EXPECT_EQ(Text(s1.radius), "0E+0");
}

TEST(GeometryCircles, CircleAndLinesMixes) {
  // Between y = 0 and y = 2 (radius 1, centre height 1) and touching the
  // circle of radius 2 about (0, 3) from outside: centre (±√5, 1).
  OBCDCircle a, b;
  int32_t fa = 9, fb = 9;
  CircleFromCircleAndTwoLines(&a, Pt("0", "3"), Num("2"), 1, Ln("0", "1", "0"), Num("0"), 1, 1, Ln("0", "-1", "2"),
                              Num("0"), 1, 1, 1, &fa);
  CircleFromCircleAndTwoLines(&b, Pt("0", "3"), Num("2"), 1, Ln("0", "1", "0"), Num("0"), 1, 1, Ln("0", "-1", "2"),
                              Num("0"), 1, 1, -1, &fb);
  EXPECT_EQ(fa + fb, 0);
  const char* r5 = "2.23606797749979";
  EXPECT_TRUE(Near(a, (std::string("-") + r5).c_str(), "1", "1"));
  EXPECT_TRUE(Near(b, r5, "1", "1"));

  // The incircle of the triangle x = 0, y = 0, x + y = 4 (normals inwards).
  OBCDCircle in;
  int32_t failed = 9;
  const OBCD h = ObcdSqrt(Num("0.5"));
  CircleFromThreeLines(&in, Ln("1", "0", "0"), Num("0"), 1, 1, Ln("0", "1", "0"), Num("0"), 1, 1,
                       OBCDLine(ObcdNegate(h), ObcdNegate(h), ObcdTimesInt(h, 4)), Num("0"), 1, 1, &failed);
  EXPECT_EQ(failed, 0);
  const char* r = "1.17157287525381";
  EXPECT_TRUE(Near(in, r, r, r));
  // Three parallel lines: singular.
  CircleFromThreeLines(&in, Ln("1", "0", "0"), Num("0"), 1, 1, Ln("1", "0", "-1"), Num("0"), 1, 1, Ln("1", "0", "-2"),
                       Num("0"), 1, 1, &failed);
  EXPECT_EQ(Text(in) + " " + std::to_string(failed), "0E+0,0E+0,0E+0 1");
}

TEST(GeometryCircles, RadicalCircleSide) {
  const OBCDCircle c1(Num("0"), Num("0"), Num("1")), c2(Num("4"), Num("0"), Num("1")), c3(Num("0"), Num("4"), Num("1"));
  // The radical centre is (2, 2) with power 7: √7 ≈ 2.65.
  EXPECT_EQ(RadicalCircleSide(c1, c2, c3, {Num("2"), Num("2"), Num("1")}), -1);
  EXPECT_EQ(RadicalCircleSide(c1, c2, c3, {Num("9"), Num("9"), Num("1")}), 1);
  const OBCDCircle d2(Num("1"), Num("0"), Num("0")), d3(Num("2"), Num("0"), Num("0"));
  EXPECT_EQ(RadicalCircleSide(c1, d2, d3, {Num("1"), Num("1"), Num("1")}), 1);
  EXPECT_EQ(RadicalCircleSide(c1, d2, d3, {Num("1"), Num("-1"), Num("1")}), -1);
}

}  // namespace
