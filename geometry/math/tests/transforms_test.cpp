// Affine maps: the builders with their closed-form inverses, composition
// order, singular maps, reflections, box and line moves, and the images of
// points, lines, circles and rectangles.
#include "geometry/math/obcd_transform.h"

#include <gtest/gtest.h>

#include <string>

#include "geometry/math/geometry_constants.h"
#include "geometry/math/obcd_rect.h"
#include "numbers/obcd_values.h"
#include "testing/geometry_literals.h"

namespace {

using qvtest::Ln;
using qvtest::Num;
using qvtest::Pt;
using qvtest::Text;

OBCDPoint Apply(const OBCDTransform& t, const OBCDPoint& p) { return OBCDTransform::ApplyToPoint(t, p); }

// The image of p within 1e-13 of (x, y).
::testing::AssertionResult Near(const OBCDPoint& p, const char* x, const char* y) {
  // The limit leaves room for decimal rounding: GeometryHalfPi is a rounded value, so a turned
  // point can miss a whole coordinate by a few last digits. Cases without such rounding compare
  // the printed text instead.
  const OBCD limit = Num("1E-13");
  if (ObcdLess(ObcdAbs(ObcdMinus(p.x, Num(x))), limit) && ObcdLess(ObcdAbs(ObcdMinus(p.y, Num(y))), limit))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << Text(p) << " is not " << x << "," << y;
}

TEST(GeometryTransforms, RotationAndItsInverse) {
  const OBCDTransform r = OBCDTransform::Rotation(GeometryHalfPi());
  EXPECT_TRUE(Near(Apply(r, Pt("1", "0")), "0", "1"));
  EXPECT_TRUE(Near(Apply(r.Inverse(), Pt("0", "1")), "1", "0"));
  EXPECT_EQ(Text(r.determinant) + " " + Text(r.lengthScale), "1E+0 1E+0");
  // The second direction is carried onto the first: (1, 0) turns to (0, 1), so (2, 0) goes to (0,
  // 2).
  const OBCDTransform turn = OBCDTransform::RotationBetween(Pt("0", "1"), Pt("1", "0"));
  EXPECT_EQ(Text(Apply(turn, Pt("2", "0"))), "0E+0,2E+0");
  EXPECT_EQ(Text(Apply(turn.Inverse(), Pt("0", "2"))), "2E+0,0E+0");
  // Seen from the centre (1, 1), the point (2, 1) is the offset (1, 0), which turns to (0, 1) and
  // lands on (1, 2).
  const OBCDTransform about = OBCDTransform::RotationAbout(GeometryHalfPi(), Pt("1", "1"));
  EXPECT_TRUE(Near(Apply(about, Pt("2", "1")), "1", "2"));
}

TEST(GeometryTransforms, ComposeAppliesTheSecondFirst) {
  const OBCDTransform a = OBCDTransform::Scaling(Num("2"), Num("3"));
  const OBCDTransform b = OBCDTransform::Translation(Pt("1", "-1"));
  // The translation acts first: (1, 1) moves to (2, 0), then scales to (4, 0). The other order
  // would give (2, 3) and then (3, 2).
  const OBCDTransform ab = OBCDTransform::Compose(a, b);
  EXPECT_EQ(Text(Apply(ab, Pt("1", "1"))), Text(Apply(a, Apply(b, Pt("1", "1")))));
  EXPECT_EQ(Text(Apply(ab, Pt("1", "1"))), "4E+0,0E+0");
  // Both stored matrices are compared because a composed map has to keep its inverse in step with
  // its matrix.
  const OBCDTransform back = OBCDTransform::Compose(ab, ab.Inverse());
  EXPECT_TRUE(back.matrix.IsClose(OBCDMatrix3::Identity(), Num("1E-14")));
  EXPECT_TRUE(back.inverse.IsClose(OBCDMatrix3::Identity(), Num("1E-14")));
  // The determinant is 2·3 = 6 and the length scale is its square root.
  EXPECT_EQ(Text(ab.determinant) + " " + Text(ab.lengthScale), "6E+0 2.44948974278318E+0");
}

TEST(GeometryTransforms, SingularAndDegenerateMaps) {
  // The linear part has determinant 1·4 − 2·2 = 0, so there is nothing to divide the adjugate by.
  const OBCDTransform flat = OBCDTransform::FromAffine(Pt("1", "2"), Pt("2", "4"), Pt("0", "0"));
  EXPECT_EQ(Text(flat.determinant) + " " + Text(flat.lengthScale), "0E+0 0E+0");
  // The inverse stays the unscaled adjugate.
  EXPECT_EQ(Text(flat.inverse.m[0][0]) + Text(flat.inverse.m[0][1]) + Text(flat.inverse.m[1][0]) +
                Text(flat.inverse.m[1][1]),
            "4E+0-2E+0-2E+01E+0");
  // Here the determinant is 2·1 − 1·1 = 1, so the map can be undone.
  const OBCDTransform affine = OBCDTransform::FromAffine(Pt("2", "1"), Pt("1", "1"), Pt("3", "4"));
  EXPECT_TRUE(Near(Apply(affine.Inverse(), Apply(affine, Pt("5", "-7"))), "5", "-7"));
  // A flat box gives the identity.
  const OBCDTransform same = OBCDTransform::BoxToBox(Pt("1", "1"), Pt("1", "5"), Pt("0", "0"), Pt("1", "1"));
  EXPECT_TRUE(same.matrix.IsClose(OBCDMatrix3::Identity(), Num("0")));
  // Scaling takes reciprocals for its inverse, so a zero factor shows up there as undef, unlike
  // the finite adjugate that FromAffine leaves.
  const OBCDTransform zero = OBCDTransform::Scaling(Num("0"), Num("1"));
  EXPECT_EQ(Text(zero.inverse.m[0][0]), "undef");
  EXPECT_EQ(Text(zero.lengthScale), "0E+0");
}

TEST(GeometryTransforms, ReflectionsAndMovesBetweenLines) {
  const OBCD h = GeometryHalfSqrt2();
  // The line is y = x with a unit normal, so the mirror swaps the two coordinates.
  const OBCDTransform mirror = OBCDTransform::ReflectionInLine(OBCDLine(h, ObcdNegate(h), Num("0")));
  EXPECT_TRUE(Near(Apply(mirror, Pt("3", "-1")), "-1", "3"));
  EXPECT_TRUE(Near(Apply(mirror, Pt("0.5", "7")), "7", "0.5"));
  // The width 2 and the height 4 both shrink to 1, each axis with its own factor.
  const OBCDTransform box = OBCDTransform::BoxToBox(Pt("1", "1"), Pt("3", "5"), Pt("0", "0"), Pt("1", "1"));
  EXPECT_EQ(Text(Apply(box, Pt("1", "1"))), "0E+0,0E+0");
  EXPECT_EQ(Text(Apply(box, Pt("3", "5"))), "1E+0,1E+0");
  // The normals point opposite ways, so x = 1 reaches x = 3 by a reflection in x = 2. That keeps
  // (2, 0) in place and makes the determinant −1.
  const OBCDTransform x1to3 = OBCDTransform::LineToLine(Ln("1", "0", "-1"), Ln("-1", "0", "3"));
  EXPECT_EQ(Text(Apply(x1to3, Pt("1", "7"))), "3E+0,7E+0");
  EXPECT_EQ(Text(Apply(x1to3, Pt("2", "0"))), "2E+0,0E+0");
  EXPECT_EQ(Text(x1to3.determinant), "-1E+0");
  // With equal normals the same two lines are joined by a plain shift of 2 in x, and the
  // determinant stays 1.
  const OBCDTransform shift = OBCDTransform::LineToLine(Ln("1", "0", "-1"), Ln("1", "0", "-3"));
  EXPECT_EQ(Text(Apply(shift, Pt("1", "7"))), "3E+0,7E+0");
  EXPECT_EQ(Text(shift.determinant), "1E+0");
  // Crossing lines: a turn about their meeting point.
  const OBCDTransform turn = OBCDTransform::LineToLine(Ln("1", "0", "-1"), Ln("0", "1", "-2"));
  EXPECT_TRUE(Near(Apply(turn, Pt("1", "2")), "1", "2"));
  // The offset (0, 3) from the meeting point (1, 2) turns to (−3, 0), as the normal (1, 0) turns
  // to (0, 1).
  EXPECT_TRUE(Near(Apply(turn, Pt("1", "5")), "-2", "2"));
  const OBCDTransform toAxis = OBCDTransform::LineToYAxis(Ln("0", "1", "-2"));
  // y = 2 turns onto the y axis, its normal (0, 1) onto (1, 0).
  EXPECT_TRUE(Near(Apply(toAxis, Pt("5", "2")), "0", "-5"));
  // The signed distance from the line becomes the x coordinate: (0, 3) lies 3 − 2 = 1 above y = 2.
  EXPECT_TRUE(Near(Apply(toAxis, Pt("0", "3")), "1", "0"));
}

TEST(GeometryTransforms, ImagesOfLinesCirclesAndRectangles) {
  const OBCDTransform s = OBCDTransform::Scaling(Num("2"), Num("3"));
  // A circle stays a circle even under unequal factors: the centre maps exactly, while the radius
  // is multiplied by the length scale √6.
  EXPECT_EQ(Text(OBCDTransform::ApplyToCircle(s, qvtest::Circ("1", "1", "1"))), "2E+0,3E+0,2.44948974278318E+0");
  // The determinant of a reflection is negative, yet the radius must stay positive.
  const OBCDCircle mirrored = OBCDTransform::ApplyToCircle(OBCDTransform::ReflectionInYAxis(), qvtest::Circ("1", "0", "2"));
  EXPECT_EQ(Text(mirrored), "-1E+0,0E+0,2E+0");
  // x = 1 scaled by 2 in x is x = 2, with a unit normal.
  EXPECT_EQ(Text(s.ApplyToLine(Ln("1", "0", "-1"))), "1E+0,0E+0,-2E+0");
  // The normal (0, 2) comes back with length 1, and c is scaled with it: y = 0 moved up by 3 is y
  // − 3 = 0.
  EXPECT_EQ(Text(OBCDTransform::Translation(Pt("0", "3")).ApplyToLine(Ln("0", "2", "0"))), "0E+0,1E+0,-3E+0");
  const OBCDRect r(Pt("-1", "-1"), Pt("1", "2"));
  // A quarter turn sends (x, y) to (−y, x), so the corner (−1, −1) goes to (1, −1) and (1, 2) to
  // (−2, 1). The limits have to be sorted again to give −2..1 by −1..1.
  const OBCDRect image = OBCDTransform::ApplyToRect(OBCDTransform::Rotation(GeometryHalfPi()), r);
  EXPECT_EQ(image.valid, 1u);
  EXPECT_TRUE(Near({image.xmin, image.ymin}, "-2", "-1"));
  EXPECT_TRUE(Near({image.xmax, image.ymax}, "1", "1"));
}

}  // namespace
