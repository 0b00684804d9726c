// The shared distance routines with circle-like (sub-type 5), point-like
// (sub-type 7) and line-like (sub-type 6) test objects.
#include "geometry/constraints/distance_routines.h"

#include <gtest/gtest.h>

#include "geometry/objects/relations.h"
#include "geometry/objects/tests/test_objects.h"
#include "testing/bcd_literals.h"

namespace {

using geomtest::test_vertex;
using qvtest::Num;
using qvtest::Text;

// The type code is a parameter, so one helper builds the sub-type 5 circles as well as the
// gtype::kBasicCircle and gtype::kCircle ones of the last test.
struct Circle : test_vertex {
  Circle(uint32_t code, const char* x, const char* y, const char* r) : test_vertex(code, 10) {
    AssignCircle(Num(x), Num(y), Num(r));
  }
};

TEST(GeometryDistanceRoutines, CircleRules) {
  Circle small(5, "0", "0", "2"), large(5, "1", "0", "5");
  gtangency tangent(&small, &large);
  // Side 1 asks for the difference of the radii, 5 - 2 = 3, and side -1 for their sum, 2 + 5 = 7.
  EXPECT_EQ(Text(RequiredDistance(&tangent, 1)), "3E+0");
  EXPECT_EQ(Text(RequiredDistance(&tangent, -1)), "7E+0");
  EXPECT_EQ(SideOfRelation(&tangent), 1);  // the centre of one lies inside the other

  test_vertex point(7, 12);
  point.AssignPoint(Num("5"), Num("0"));
  gincidence pointFirst(&point, &large);
  gincidence circleFirst(&large, &point);
  // A point brings no radius, so the incidence asks for the circle's own 5, here with both the
  // operand order and the side changed between the two checks.
  EXPECT_EQ(Text(RequiredDistance(&pointFirst, -1)), "5E+0");
  EXPECT_EQ(Text(RequiredDistance(&circleFirst, 1)), "5E+0");

  // On side -1 the stated distance is added to the radius: 5 + 1 = 6.
  gdistance gap(&point, &large, Num("1"));
  EXPECT_EQ(Text(RequiredDistance(&gap, -1)), "6E+0");
}

TEST(GeometryDistanceRoutines, LineRules) {
  test_vertex line(6, 9);
  line.AssignLine(Num("0"), Num("1"), Num("0"));  // y = 0
  // The centre (3, 0) put into the line gives exactly 0, the boundary case, which counts as side
  // -1. The centre (3, -2) below gives -2 and so side 1, even with the line as first operand.
  Circle onLine(5, "3", "0", "1");
  gtangency tangent(&onLine, &line);
  EXPECT_EQ(SideOfRelation(&tangent), -1);  // strictly below zero only
  Circle below(5, "3", "-2", "1");
  gtangency belowTangent(&line, &below);
  EXPECT_EQ(SideOfRelation(&belowTangent), 1);
  EXPECT_EQ(Text(RequiredDistance(&tangent, 1)), "-1E+0");
  EXPECT_EQ(Text(RequiredDistance(&tangent, -1)), "1E+0");
  // Radius and stated distance add up, 1 + 2 = 3, and side 1 turns the sign.
  gdistance apart(&onLine, &line, Num("2"));
  EXPECT_EQ(Text(RequiredDistance(&apart, 1)), "-3E+0");

  // Two lines: negated only for side > 0.
  test_vertex other(6, 9);
  other.AssignLine(Num("0"), Num("1"), Num("-4"));
  gdistance lines(&line, &other, Num("4"));
  EXPECT_EQ(Text(RequiredDistance(&lines, 1)), "-4E+0");
  EXPECT_EQ(Text(RequiredDistance(&lines, -1)), "4E+0");
}

TEST(GeometryDistanceRoutines, OrientationAndOffset) {
  Circle basic(gtype::kBasicCircle, "0", "0", "2");
  Circle circle(gtype::kCircle, "0", "0", "3");
  Circle output(gtype::kCircle, "9", "9", "1");
  gtangency toBasic(&output, &basic);
  gtangency toCircle(&output, &circle);
  // A basic circle gives 0 where an ordinary circle gives -1 for the same side.
  EXPECT_EQ(OrientationFactor(&toBasic, &output, 1), 0);
  EXPECT_EQ(OrientationFactor(&toCircle, &output, 1), -1);
  EXPECT_EQ(OrientationFactor(&toCircle, &output, 0), 1);

  gdistance fromCircle(&output, &circle, Num("1"));
  // The offset lies around the other circle's radius 3: 3 - 1 = 2 for side 1 and 3 + 1 = 4 for
  // side -1.
  EXPECT_EQ(Text(ConditionOffset(&fromCircle, &output, &circle, 1)), "2E+0");
  EXPECT_EQ(Text(ConditionOffset(&fromCircle, &output, &circle, -1)), "4E+0");
  test_vertex point(7, 12);
  point.AssignPoint(Num("1"), Num("1"));
  // With no radius on the other object, the stated 2 comes back unchanged for both sides.
  gdistance fromPoint(&output, &point, Num("2"));
  EXPECT_EQ(Text(ConditionOffset(&fromPoint, &output, &point, 1)), "2E+0");
  EXPECT_EQ(Text(ConditionOffset(&fromPoint, &output, &point, -1)), "2E+0");
}

}  // namespace
