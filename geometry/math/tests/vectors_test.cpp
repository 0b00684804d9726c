// Points, vectors, lines and matrices: normalising with its (1, 0)
// fallback, direction angles, exact equality, line normalising and the
// scale factors and conic map of transforms.
#include <gtest/gtest.h>

#include <string>

#include "geometry/math/geometry_constants.h"
#include "geometry/math/obcd_ellipse.h"
#include "geometry/math/obcd_transform.h"
#include "numbers/obcd_values.h"
#include "testing/geometry_literals.h"

namespace {

using qvtest::Num;
using qvtest::Text;
using qvtest::Pt;


// A length of 1E-11 already counts as zero. In the fallback the normal is (1, 0) as well, not that
// vector turned by a right angle, so the two results are then not perpendicular.
TEST(GeometryVectors, NormalizeAndUnitNormalFallBackToUnitX) {
  struct Case {
    const char *x, *y, *unit, *normal;
  } cases[] = {
      {"3", "4", "6E-1,8E-1", "-8E-1,6E-1"},
      {"0", "0", "1E+0,0E+0", "1E+0,0E+0"},
      {"1E-11", "0", "1E+0,0E+0", "1E+0,0E+0"},
      {"1", "0", "1E+0,0E+0", "0E+0,1E+0"},
  };
  for (const Case& c : cases) {
    OBCDPoint p = Pt(c.x, c.y);
    // The normal is read first because Normalize changes p in place, and UnitNormal has to cope
    // with a vector of any length.
    EXPECT_EQ(Text(p.UnitNormal()), c.normal) << c.x << "," << c.y;
    p.Normalize();
    EXPECT_EQ(Text(p), c.unit) << c.x << "," << c.y;
  }
}

TEST(GeometryVectors, AnglesLieInZeroToTwoPi) {
  const std::string pi = Text(GeometryPi());
  struct Case {
    const char *x, *y;
    std::string angle;
  } cases[] = {
      {"1", "0", "0E+0"},
      {"0", "1", Text(ObcdDivideByInt(ObcdAtan2(Num("1"), Num("0")), 1))},
      {"-1", "0", Text(ObcdAtan2(Num("0"), Num("-1")))},
      {"0", "-1", Text(ObcdPlus(ObcdAtan2(Num("-1"), Num("0")), GeometryTwoPi()))},
      {"0", "0", "undef"},
  };
  // The expected values come from ObcdAtan2 itself so that the last digits agree. For (0, −1) it
  // yields −π/2, and adding 2π brings that into the range. The zero vector has no direction and
  // gives undef.
  for (const Case& c : cases) EXPECT_EQ(Text(OBCDPoint::Angle(Num(c.x), Num(c.y))), c.angle) << c.x << "," << c.y;
  // 3π/2 counter-clockwise from +y to +x, π/2 back.
  const OBCD threeHalves = OBCDPoint::AngleBetween(Pt("0", "1"), Pt("1", "0"));
  EXPECT_TRUE(ObcdLess(ObcdAbs(ObcdMinus(threeHalves, Num("4.71238898038469"))), Num("1E-13")));
  const OBCD half = OBCDPoint::AngleBetween(Pt("1", "0"), Pt("0", "1"));
  EXPECT_TRUE(ObcdLess(ObcdAbs(ObcdMinus(half, Num("1.5707963267949"))), Num("1E-13")));
  // The angle between lines is the one between their normals (1, 0) and (0, 1); the constants 5
  // and 0 play no part.
  EXPECT_EQ(Text(OBCDLine::AngleBetween(OBCDLine(Num("1"), Num("0"), Num("5")), OBCDLine(Num("0"), Num("1"), Num("0")))),
            Text(half));
}

TEST(GeometryVectors, EqualityIsExactAndArithmeticIsComponentWise) {
  EXPECT_TRUE(Pt("1.23456789012345", "2") == Pt("1.23456789012345", "2"));
  // The two x values differ only in the fifteenth digit, which is enough to make the points
  // unequal.
  EXPECT_FALSE(Pt("1.23456789012345", "2") == Pt("1.23456789012346", "2"));
  EXPECT_EQ(Text(OBCDPoint::Dot(Pt("1", "2"), Pt("3", "4"))), "1.1E+1");
  EXPECT_EQ(Text(OBCDPoint::Cross(Pt("1", "2"), Pt("3", "4"))), "-2E+0");
  // 0.6·3 + 0.8·4 − 5 = 0: the point (3, 4) put into a line equation with the normal (0.6, 0.8).
  EXPECT_EQ(Text(OBCDPoint::DotPlus(Pt("0.6", "0.8"), Pt("3", "4"), Num("-5"))), "0E+0");
  EXPECT_EQ(Text(Pt("-3", "2").MaxAbs()), "3E+0");
  EXPECT_EQ(Text(OBCDPoint::Distance(Pt("1", "1"), Pt("4", "5"))), "5E+0");
  // An infinite coordinate gives the norm 0, so a zero norm alone does not show that a point is
  // the origin.
  EXPECT_EQ(Text(Pt("inf", "0").Norm()), "0E+0");
  // The coordinate minus its floor: just above a whole number counts, just
  // below does not.
  EXPECT_TRUE(Pt("2", "3.00000000001").IsWholeNumbers());
  // The floor of −3.00000000001 is −4, which leaves 0.99999999999 and not a value near 0.
  EXPECT_FALSE(Pt("2", "-3.00000000001").IsWholeNumbers());
  EXPECT_FALSE(Pt("2", "0.5").IsWholeNumbers());
  EXPECT_FALSE(Pt("inf", "0").IsFinite());
  // An index that names no coordinate yields 0.
  EXPECT_EQ(Text(Pt("4", "5").Component(7)), "0E+0");
}

// Unlike a point, a line has no fallback direction: with a = b = 0 even c keeps its value 5.
TEST(GeometryVectors, LineNormalizeLeavesAZeroNormalAlone) {
  OBCDLine zero(Num("0"), Num("0"), Num("5"));
  zero.Normalize();
  EXPECT_EQ(Text(zero.a) + Text(zero.b) + Text(zero.c), "0E+00E+05E+0");
  OBCDLine l(Num("3"), Num("4"), Num("10"));
  // All three coefficients are divided by the length 5 of the normal, so c goes from 10 to 2 and
  // the line itself stays where it was.
  l.Normalize();
  EXPECT_EQ(Text(l.a) + "," + Text(l.b) + "," + Text(l.c), "6E-1,8E-1,2E+0");
  // With a unit normal the nearest point is −c·(a, b) = 5·(0.6, 0.8) = (3, 4).
  EXPECT_EQ(Text(OBCDLine(Num("0.6"), Num("0.8"), Num("-5")).NearestPointToOrigin()), "3E+0,4E+0");
  const OBCDLine x0;
  EXPECT_EQ(Text(x0.a) + Text(x0.b) + Text(x0.c), "1E+00E+00E+0");
}

TEST(GeometryVectors, TransformScalesAndConicMatrix) {
  const OBCDTransform identity;
  EXPECT_EQ(Text(identity.determinant) + " " + Text(identity.lengthScale), "1E+0 1E+0");
  EXPECT_EQ(Text(OBCDTransform::ApplyToPoint(identity, Pt("2.5", "-7"))), "2.5E+0,-7E+0");
  OBCDTransform diag;
  diag.matrix.m[0][0] = Num("2");
  diag.matrix.m[1][1] = Num("3");
  // The entries were written directly into the matrix, so the determinant and the length scale
  // have to be brought up to date by this call.
  diag.UpdateScales();
  EXPECT_EQ(Text(diag.determinant) + " " + Text(diag.lengthScale), "6E+0 2.44948974278318E+0");

  OBCDMatrix3 conic;
  // The arguments are the x², y² and xy entries, then the x, y and constant ones. Mixed and linear
  // entries hold half the coefficient: −2 and 1 stand for −4x + 2y.
  conic.SetSymmetric(Num("1"), Num("1"), Num("0"), Num("-2"), Num("1"), Num("-4"));
  OBCDMatrix3 moved = conic;
  moved.TransformConic(identity);
  EXPECT_TRUE(moved.IsClose(conic, Num("0")));
  // The entry is off by 1E-11, which a tolerance of 0 rejects and one of 1E-10 accepts.
  moved.m[2][2] = Num("-4.00000000001");
  EXPECT_FALSE(moved.IsClose(conic, Num("0")));
  EXPECT_TRUE(moved.IsClose(conic, Num("1E-10")));
  // (x − 2)² + (y + 1)² − 9 at (5, −1) and at the centre.
  EXPECT_EQ(Text(conic.QuadraticForm(Num("5"), Num("-1"))), "0E+0");
  EXPECT_EQ(Text(conic.QuadraticForm(Num("2"), Num("-1"))), "-9E+0");
  // Moving the circle by (1, 1) moves its centre to (3, 0).
  moved = conic;
  moved.TransformConic(OBCDTransform::Translation(Pt("1", "1")));
  // (3, 0) and (6, 0) are the images of (2, −1) and (5, −1), and the form keeps its values −9 and
  // 0 there.
  EXPECT_EQ(Text(moved.QuadraticForm(Num("3"), Num("0"))), "-9E+0");
  EXPECT_EQ(Text(moved.QuadraticForm(Num("6"), Num("0"))), "0E+0");
}

TEST(GeometryVectors, CircleAndEllipseRecords) {
  const OBCDCircle unit;
  EXPECT_EQ(Text(unit.radius), "1E+0");
  const OBCDVector3 v = OBCDCircle(Num("1"), Num("2"), Num("3")).ToVector3();
  // The third component is x² + y² − r² = 1 + 4 − 9 = −4.
  EXPECT_EQ(Text(v.x) + Text(v.y) + Text(v.z), "1E+02E+0-4E+0");
  OBCDEllipse e;
  EXPECT_EQ(Text(e.end1) + " " + Text(e.end2) + " " + std::to_string(e.flag), "1E+0,0E+0 0E+0,1E+0 0");
  // The axis ends move along with the centre, so the axis vectors, taken from the centre, do not
  // change.
  e.Translate(Pt("1", "2"));
  OBCDPoint u, w;
  e.GetAxisVectors(&u, &w);
  EXPECT_EQ(Text(e.centre) + " " + Text(u) + " " + Text(w), "1E+0,2E+0 1E+0,0E+0 0E+0,1E+0");
}

}  // namespace
