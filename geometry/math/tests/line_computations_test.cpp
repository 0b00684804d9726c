// Lines, points and intersections computed from other lines, points and
// circles, with their statuses and fallbacks.
#include "geometry/math/line_computations.h"

#include <gtest/gtest.h>

#include <string>

#include "numbers/obcd_values.h"
#include "testing/geometry_literals.h"

namespace {

using qvtest::Ln;
using qvtest::Num;
using qvtest::Pt;
using qvtest::Text;

TEST(GeometryLines, LinesThroughPointsAndFromLines) {
  OBCDLine l;
  LineThroughPoints(&l, Pt("1", "1"), Pt("1", "1"), Pt("0", "1"));
  EXPECT_EQ(Text(l), "0E+0,1E+0,-1E+0");
  LineThroughPoints(&l, Pt("0", "0"), Pt("2", "0"), Pt("1", "0"));
  EXPECT_EQ(Text(l), "0E+0,1E+0,0E+0");
  OrientedLineThroughPoints(&l, Pt("0", "0"), Pt("2", "0"), -1, Pt("1", "0"));
  EXPECT_EQ(Text(l), "0E+0,-1E+0,0E+0");
  ParallelLine(&l, Ln("0", "1", "0"), Num("2"));
  EXPECT_EQ(Text(l), "0E+0,1E+0,-2E+0");
  PerpendicularBisector(&l, Pt("0", "0"), Pt("4", "0"), Pt("0", "1"));
  EXPECT_EQ(Text(l), "1E+0,0E+0,-2E+0");
  PerpendicularBisector(&l, Pt("3", "3"), Pt("3", "3"), Pt("0", "1"));
  EXPECT_EQ(Text(l), "0E+0,1E+0,-3E+0");
  LineWithDirectionAtDistance(&l, Pt("1", "0"), Pt("0", "2"), Num("0"));
  EXPECT_EQ(Text(l), "0E+0,1E+0,-2E+0");
  LineWithNormalAtDistance(&l, Pt("1", "1"), Num("3"), Pt("1", "0"));
  EXPECT_EQ(Text(l), "1E+0,0E+0,2E+0");
  LineAtAngleAndDistance(&l, Ln("1", "0", "0"), Num("0"), Pt("1", "0"), Num("2"));
  EXPECT_EQ(Text(l), "1E+0,0E+0,1E+0");
}

TEST(GeometryLines, BisectorsWithTheirOppositeFlag) {
  OBCDPoint d;
  int32_t opposite = 5;
  BisectorDirection(&d, Pt("1", "0"), Pt("-1", "0"), &opposite);
  EXPECT_EQ(Text(d) + " " + std::to_string(opposite), "0E+0,1E+0 1");
  BisectorDirection(&d, Pt("1", "0"), Pt("0", "1"), &opposite);
  // Normalised as x · (1 / length): the last digit differs from sqrt (0.5).
  EXPECT_EQ(Text(d) + " " + std::to_string(opposite), "7.07106781186545E-1,7.07106781186545E-1 0");
  BisectorDirection(&d, Pt("0", "0"), Pt("0", "0"), &opposite);
  EXPECT_EQ(Text(d) + " " + std::to_string(opposite), "0E+0,0E+0 0");
  // Two parallel lines y = 0 and y = 2 with opposite normals: the midway line.
  OBCDLine l;
  AngleBisector(&l, Ln("0", "1", "0"), 1, Ln("0", "-1", "2"), -1, &opposite);
  EXPECT_EQ(Text(l) + " " + std::to_string(opposite), "0E+0,1E+0,-1E+0 0");
}

TEST(GeometryLines, IntersectLinesWithItsParallelLimit) {
  OBCDPoint x;
  int32_t parallel = 7;
  IntersectLines(&x, Ln("1", "0", "-1"), Ln("0", "1", "-2"), &parallel, Pt("0", "0"));
  EXPECT_EQ(Text(x) + " " + std::to_string(parallel), "1E+0,2E+0 0");
  // det 5e-7 is below 1e-6: parallel, the foot of the reference point.
  IntersectLines(&x, Ln("0", "1", "0"), Ln("5E-7", "1", "-1"), &parallel, Pt("3", "4"));
  EXPECT_EQ(Text(x) + " " + std::to_string(parallel), "3E+0,0E+0 1");
  // Coincident lines (opposite normals): parallel stays 0.
  IntersectLines(&x, Ln("0", "1", "-1"), Ln("0", "-1", "1"), &parallel, Pt("3", "4"));
  EXPECT_EQ(Text(x) + " " + std::to_string(parallel), "3E+0,1E+0 0");
  EXPECT_EQ(SideOfLine(Pt("0", "0"), Pt("1", "0"), Pt("5", "1")), 1);
  EXPECT_EQ(SideOfLine(Pt("0", "0"), Pt("1", "0"), Pt("5", "0")), 1);
  EXPECT_EQ(SideOfLine(Pt("0", "0"), Pt("1", "0"), Pt("5", "-1")), -1);
  EXPECT_EQ(SideOfIntersection(Pt("0", "0"), Ln("1", "0", "-1"), Ln("0", "1", "-1"), Pt("2", "2")), 1);
  EXPECT_EQ(SideOfIntersection(Pt("0", "0"), Ln("1", "0", "-1"), Ln("0", "1", "-1"), Pt("-2", "-2")), -1);
  EXPECT_EQ(SideOfIntersection(Pt("0", "0"), Ln("1", "0", "-1"), Ln("1", "0", "-2"), Pt("0", "1")), 1);
}

TEST(GeometryLines, FeetReflectionsAndNearestPoints) {
  OBCDPoint p;
  FootOfPerpendicular(&p, Pt("3", "4"), Ln("0", "1", "-1"));
  EXPECT_EQ(Text(p), "3E+0,1E+0");
  ReflectPointInLine(&p, Pt("3", "4"), Ln("0", "1", "-1"));
  EXPECT_EQ(Text(p), "3E+0,-2E+0");
  PointTowards(&p, Pt("1", "1"), Num("2"), Pt("1", "5"));
  EXPECT_EQ(Text(p), "1E+0,3E+0");
  PointTowards(&p, Pt("1", "1"), Num("2"), Pt("1", "1"));
  EXPECT_EQ(Text(p), "3E+0,1E+0");
  NearestPointOnOffsetLine(&p, Ln("0", "1", "0"), Num("2"), Pt("5", "7"));
  EXPECT_EQ(Text(p), "5E+0,2E+0");
  int32_t parallel = 0;
  IntersectOffsetLines(&p, Ln("1", "0", "0"), Num("1"), Ln("0", "1", "0"), Num("2"), &parallel, Pt("0", "0"));
  EXPECT_EQ(Text(p), "1E+0,2E+0");
}

TEST(GeometryLines, CircleLineIntersections) {
  struct Case {
    const char *c, *line;
    int32_t choice;
    const char* point;
    int32_t status;
  } cases[] = {
      {"1", "0 1 0", 1, "-1E+0,0E+0", 0},             // secant, choice +1 along (-n.y, n.x)
      {"1", "0 1 0", -1, "1E+0,0E+0", 0},
      {"1", "0 1 -1.00000000001", 1, "0E+0,1.00000000001E+0", 0},  // tangent within 1e-10
      {"1", "0 1 -3", 1, "0E+0,3E+0", -1},            // missed: the foot
  };
  for (const Case& c : cases) {
    const std::string line = c.line;
    const size_t s1 = line.find(' '), s2 = line.rfind(' ');
    const OBCDLine l = Ln(line.substr(0, s1).c_str(), line.substr(s1 + 1, s2 - s1 - 1).c_str(), line.substr(s2 + 1).c_str());
    OBCDPoint x;
    int32_t status = 9;
    IntersectCircleLine(&x, Pt("0", "0"), Num(c.c), l, c.choice, &status);
    EXPECT_EQ(Text(x) + " " + std::to_string(status), std::string(c.point) + " " + std::to_string(c.status)) << c.line;
  }
}

TEST(GeometryLines, CircleCircleIntersections) {
  struct Case {
    const char *c2x, *r1, *r2;
    int32_t choice;
    const char* point;
    int32_t status;
  } cases[] = {
      {"0", "1", "1", 1, "3E+0,4E+0", 0},     // concentric, equal: towards the reference (3, 4)
      {"0", "1", "2", 1, "", -1},            // concentric, different
      {"2", "1", "1", 1, "1E+0,0E+0", 0},     // outer tangency
      {"1", "2", "1", 1, "2E+0,0E+0", 0},     // inner tangency, r1 > r2
      {"1", "1", "2", 1, "-1E+0,0E+0", 0},    // inner tangency, r1 < r2
      {"5", "1", "1", 1, "0E+0,0E+0", -1},    // apart
      {"1", "1", "1", 1, "", 0},              // crossing, left of C1 → C2
  };
  for (const Case& c : cases) {
    OBCDPoint x;
    int32_t status = 9;
    IntersectCircles(&x, Pt("0", "0"), Num(c.r1), Pt(c.c2x, "0"), Num(c.r2), c.choice, &status, Pt("3", "4"));
    EXPECT_EQ(status, c.status) << c.c2x << " " << c.r1 << " " << c.r2;
    if (std::string(c.point) == "3E+0,4E+0") {
      EXPECT_EQ(Text(x), "6E-1,8E-1");
    } else if (c.point[0] != '\0') {
      EXPECT_EQ(Text(x), c.point) << c.c2x << " " << c.r1 << " " << c.r2;
    }
  }
  OBCDPoint left, right;
  int32_t status = 0;
  IntersectCircles(&left, Pt("0", "0"), Num("1"), Pt("1", "0"), Num("1"), 1, &status, Pt("0", "0"));
  IntersectCircles(&right, Pt("0", "0"), Num("1"), Pt("1", "0"), Num("1"), -1, &status, Pt("0", "0"));
  EXPECT_EQ(Text(left.x), "5E-1");
  EXPECT_TRUE(ObcdGreater(left.y, Num("0.866")) && ObcdLess(right.y, Num("-0.866")));
  // A chord whose half-length squared is below 1e-10 but not caught as a tangency.
  IntersectCircles(&left, Pt("0", "0"), Num("0.01"), Pt("0.0199999998", "0"), Num("0.01"), 1, &status, Pt("0", "0"));
  EXPECT_EQ(Text(left) + " " + std::to_string(status), "0E+0,0E+0 -1");
}

TEST(GeometryLines, CommonTangentsAndTheirFailures) {
  const OBCDLine fallback = Ln("0.6", "0.8", "7");
  OBCDLine l;
  int32_t status = 9;
  // Two unit circles at (0, 0) and (4, 0): the outer tangents y = -1 and
  // y = 1, each with the value 1 at both centres.
  CommonTangentLine(&l, Pt("0", "0"), Num("1"), Pt("4", "0"), Num("1"), 1, &status, fallback);
  EXPECT_EQ(Text(l) + " " + std::to_string(status), "0E+0,1E+0,1E+0 0");
  CommonTangentLine(&l, Pt("0", "0"), Num("1"), Pt("4", "0"), Num("1"), -1, &status, fallback);
  EXPECT_EQ(Text(l) + " " + std::to_string(status), "0E+0,-1E+0,1E+0 0");
  // Nested circles: no tangent, the fallback line unchanged.
  CommonTangentLine(&l, Pt("0", "0"), Num("5"), Pt("1", "0"), Num("1"), 1, &status, fallback);
  EXPECT_EQ(Text(l) + " " + std::to_string(status), Text(fallback) + " 1");
  // Concentric with equal radii: the fallback normal at distance d1.
  CommonTangentLine(&l, Pt("1", "1"), Num("2"), Pt("1", "1"), Num("2"), 1, &status, fallback);
  EXPECT_EQ(Text(l) + " " + std::to_string(status), "6E-1,8E-1,6E-1 0");
  CommonTangentLine(&l, Pt("1", "1"), Num("2"), Pt("1", "1"), Num("3"), 1, &status, fallback);
  EXPECT_EQ(status, 1);
  // Zero radii: the line through the two points.
  CommonTangentLine(&l, Pt("0", "0"), Num("0"), Pt("2", "0"), Num("0"), 1, &status, fallback);
  EXPECT_EQ(Text(l) + " " + std::to_string(status), "0E+0,1E+0,0E+0 0");
}

}  // namespace
