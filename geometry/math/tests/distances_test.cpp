// Distances, gaps and segment tests, and world rectangles: construction,
// containment, growth, the tolerant overlap and the crossing tests.
#include "geometry/math/distances.h"

#include <gtest/gtest.h>

#include <string>

#include "geometry/math/obcd_rect.h"
#include "testing/geometry_literals.h"

namespace {

using qvtest::Num;
using qvtest::Text;
using qvtest::Pt;

// Prints xmin, xmax, ymax, ymin and then the valid flag. The upper y comes before the lower one,
// which is easy to misread in the expected strings.
std::string RectText(const OBCDRect& r) {
  return Text(r.xmin) + "," + Text(r.xmax) + "," + Text(r.ymax) + "," + Text(r.ymin) + " " + std::to_string(r.valid);
}

TEST(GeometryDistances, DistanceToSegment) {
  EXPECT_EQ(Text(DistanceToSegment(Pt("0", "1"), Pt("-1", "0"), Pt("1", "0"))), "1E+0");
  // Past an end the distance is measured to that end and not to the line, which would give 0 here.
  EXPECT_EQ(Text(DistanceToSegment(Pt("3", "0"), Pt("-1", "0"), Pt("1", "0"))), "2E+0");
  EXPECT_EQ(Text(DistanceToSegment(Pt("-4", "0"), Pt("-1", "0"), Pt("1", "0"))), "3E+0");
  // Both ends coincide, so there is no direction to project on and the distance is that to the
  // single point: sides 3 and 4 give 5.
  EXPECT_EQ(Text(DistanceToSegment(Pt("4", "5"), Pt("1", "1"), Pt("1", "1"))), "5E+0");
}

TEST(GeometryDistances, SegmentsIntersect) {
  // 0 means no common point. 2 is the answer in the rows where the second segment's starting point
  // lies on the first, 1 in the other rows that meet. The result therefore depends on the argument
  // order: a touch by the first segment's end gives 1, as the last row shows.
  struct Case {
    const char *p1x, *p1y, *p2x, *p2y, *q1x, *q1y, *q2x, *q2y;
    int32_t result;
  } cases[] = {
      {"0", "0", "2", "2", "0", "2", "2", "0", 1},  // crossing
      {"0", "0", "2", "0", "1", "0", "1", "5", 2},  // at the second's end
      {"0", "0", "1", "0", "2", "0", "3", "0", 0},  // collinear apart
      {"0", "0", "2", "0", "1", "0", "3", "0", 2},  // collinear overlap
      {"0", "0", "1", "0", "0", "1", "1", "2", 0},  // parallel apart
      {"0", "0", "1", "1", "2", "0", "3", "-5", 0}, // lines cross beyond the ends
      {"1", "0", "1", "5", "0", "0", "3", "0", 1},  // the first's end on the second
  };
  for (const Case& c : cases)
    EXPECT_EQ(SegmentsIntersect(Pt(c.p1x, c.p1y), Pt(c.p2x, c.p2y), Pt(c.q1x, c.q1y), Pt(c.q2x, c.q2y)), c.result)
        << c.p1x << "," << c.p1y << " " << c.q1x << "," << c.q1y;
}

TEST(GeometryDistances, GapsAndBetweenness) {
  const OBCDCircle unit(Num("0"), Num("0"), Num("1"));
  EXPECT_EQ(Text(CircleCircleGap(unit, OBCDCircle(Num("3"), Num("0"), Num("1")))), "1E+0");
  EXPECT_EQ(Text(CircleCircleGap(unit, OBCDCircle(Num("2"), Num("0"), Num("1")))), "0E+0");
  // For nested circles the gap is the space left inside: 3 - 1 - 1 = 1. The next check swaps the
  // circles and expects the same value.
  EXPECT_EQ(Text(CircleCircleGap(OBCDCircle(Num("0"), Num("0"), Num("3")), OBCDCircle(Num("1"), Num("0"), Num("1")))),
            "1E+0");
  EXPECT_EQ(Text(CircleCircleGap(OBCDCircle(Num("1"), Num("0"), Num("1")), OBCDCircle(Num("0"), Num("0"), Num("3")))),
            "1E+0");
  // Circles that cut each other have a negative gap: distance 1 minus both radii is -1.
  EXPECT_EQ(Text(CircleCircleGap(unit, OBCDCircle(Num("1"), Num("0"), Num("1")))), "-1E+0");
  EXPECT_EQ(Text(CircleGapToPoint(Pt("0", "0"), Pt("3", "4"), Num("2"))), "3E+0");
  EXPECT_EQ(Text(LineCircleGap(OBCDLine(Num("0"), Num("1"), Num("-3")), unit)), "2E+0");
  EXPECT_EQ(Text(LineCircleGap(OBCDLine(Num("1"), Num("0"), Num("0")), unit)), "-1E+0");
  EXPECT_TRUE(IsBetween(Pt("1", "1"), Pt("0", "0"), Pt("2", "2")));
  // The end points count as between.
  EXPECT_TRUE(IsBetween(Pt("0", "0"), Pt("0", "0"), Pt("2", "2")));
  EXPECT_FALSE(IsBetween(Pt("3", "3"), Pt("0", "0"), Pt("2", "2")));
  // The circle is given by its centre and a point on it. Radius 1 does not reach x = 2, radius 3
  // does.
  EXPECT_TRUE(CircleMissesLine(Pt("0", "0"), Pt("1", "0"), OBCDLine(Num("1"), Num("0"), Num("-2"))));
  EXPECT_FALSE(CircleMissesLine(Pt("0", "0"), Pt("3", "0"), OBCDLine(Num("1"), Num("0"), Num("-2"))));
  EXPECT_EQ(ObcdSignTolerant(Num("2E-10")), 1);
  // Small values count as zero: 5E-11 is inside the tolerance, 2E-10 is outside it.
  EXPECT_EQ(ObcdSignTolerant(Num("-5E-11")), 0);
  EXPECT_EQ(ObcdSignTolerant(Num("-1")), -1);
}

TEST(GeometryRectangles, ConstructionIncludeAndUnion) {
  // Two corner points may come in any diagonal order; the constructor sorts each coordinate.
  EXPECT_EQ(RectText(OBCDRect(Pt("3", "1"), Pt("1", "5"))), "1E+0,3E+0,5E+0,1E+0 1");
  // Four numbers are taken as xmin, ymin, xmax, ymax and stored unsorted, so xmin stays 3 and xmax
  // stays 1. Callers must pass them in order.
  EXPECT_EQ(RectText(OBCDRect(Num("3"), Num("1"), Num("1"), Num("5"))), "3E+0,1E+0,5E+0,1E+0 1");
  EXPECT_EQ(RectText(OBCDRect::FromRanges({Num("-1"), Num("2")}, {Num("-3"), Num("4")})), "-1E+0,2E+0,4E+0,-3E+0 1");
  const OBCDRect r(Pt("1", "1"), Pt("3", "5"));
  // The three numbers are joined without separators: 1, 3 and 1.
  EXPECT_EQ(Text(r.GetXRange().low) + Text(r.GetXRange().high) + Text(r.GetYRange().low), "1E+03E+01E+0");

  // The first included point replaces the empty rectangle and becomes both corners; later points
  // only widen it.
  OBCDRect grown = OBCDRect::Empty();
  grown.Include(Pt("2", "3"));
  EXPECT_EQ(RectText(grown), "2E+0,2E+0,3E+0,3E+0 1");
  grown.Include(Pt("-1", "7"));
  EXPECT_EQ(RectText(grown), "-1E+0,2E+0,7E+0,3E+0 1");

  OBCDRect u = r;
  // An empty rectangle is neutral in a union from either side, so its stored coordinates must not
  // enter the result.
  u.Union(OBCDRect::Empty());
  EXPECT_EQ(RectText(u), RectText(r));
  OBCDRect e = OBCDRect::Empty();
  e.Union(r);
  EXPECT_EQ(RectText(e), RectText(r));
  u.Union(grown);
  EXPECT_EQ(RectText(u), "-1E+0,3E+0,7E+0,1E+0 1");
}

TEST(GeometryRectangles, ContainsIsExactOverlapsIsTolerant) {
  const OBCDRect r(Pt("0", "0"), Pt("1", "1"));
  EXPECT_TRUE(r.Contains(Pt("1", "0.5")));
  EXPECT_TRUE(r.Contains(Pt("0", "0")));
  // The edges belong to the rectangle, but without tolerance: an excess of 1E-14 is already
  // outside.
  EXPECT_FALSE(r.Contains(Pt("1.00000000000001", "0.5")));
  EXPECT_TRUE(r.ContainsXY(Num("0.5"), Num("1")));
  EXPECT_TRUE(r.Overlaps(OBCDRect(Pt("1", "0"), Pt("2", "1"))));
  // A gap of 1E-11 still counts as overlap, one of 1E-9 does not. Overlaps may thus be true where
  // no point passes Contains for both rectangles.
  EXPECT_TRUE(r.Overlaps(OBCDRect(Pt("1.00000000001", "0"), Pt("2", "1"))));
  EXPECT_FALSE(r.Overlaps(OBCDRect(Pt("1.000000001", "0"), Pt("2", "1"))));
  EXPECT_FALSE(r.Overlaps(OBCDRect(Pt("0", "-2"), Pt("1", "-1.000000001"))));
}

TEST(GeometryRectangles, CrossingTests) {
  const OBCDRect r(Pt("0", "0"), Pt("2", "2"));
  EXPECT_FALSE(r.IsCrossedByLine(OBCDLine(Num("1"), Num("0"), Num("-3"))));
  EXPECT_TRUE(r.IsCrossedByLine(OBCDLine(Num("1"), Num("0"), Num("-1"))));
  EXPECT_TRUE(r.IsCrossedByLine(OBCDLine(Num("0.707106781186548"), Num("0.707106781186548"), Num("0"))));  // a corner

  const OBCDRect small(Pt("-0.1", "-0.1"), Pt("0.1", "0.1"));
  // What counts is the circle's outline and not its disc. A rectangle wholly inside the circle is
  // not crossed, while a circle wholly inside the rectangle is.
  EXPECT_FALSE(small.IsCrossedByCircle(OBCDCircle(Num("0"), Num("0"), Num("10"))));
  const OBCDRect large(Pt("-10", "-10"), Pt("10", "10"));
  EXPECT_TRUE(large.IsCrossedByCircle(OBCDCircle(Num("0"), Num("0"), Num("1"))));
  EXPECT_TRUE(r.IsCrossedByCircle(OBCDCircle(Num("3"), Num("1"), Num("1.5"))));
  EXPECT_FALSE(r.IsCrossedByCircle(OBCDCircle(Num("6"), Num("1"), Num("1"))));
  // The farthest corner is only sqrt(2) from the centre, well within radius 5, so the outline
  // passes outside.
  EXPECT_FALSE(r.IsCrossedByCircle(OBCDCircle(Num("1"), Num("1"), Num("5"))));

  EXPECT_TRUE(r.IntersectsSegment(Pt("-1", "1"), Pt("3", "1")));
  // A segment that starts inside counts, even though it leaves through a corner.
  EXPECT_TRUE(r.IntersectsSegment(Pt("1", "1"), Pt("9", "9")));
  EXPECT_FALSE(r.IntersectsSegment(Pt("3", "0"), Pt("3", "2")));
  EXPECT_FALSE(r.IntersectsSegment(Pt("-1", "2.5"), Pt("1", "4")));
}

TEST(GeometryRectangles, EnsureExtentAndNormalize) {
  OBCDRect flat(Pt("2", "1"), Pt("2", "1"));
  flat.EnsureExtent();
  // A side without length grows by 0.1 at its upper edge only, so the lower corner stays at (2,1).
  // Sides of length 1 are left alone below.
  EXPECT_EQ(RectText(flat), "2E+0,2.1E+0,1.1E+0,1E+0 1");
  OBCDRect wide(Pt("0", "0"), Pt("1", "1"));
  wide.EnsureExtent();
  EXPECT_EQ(RectText(wide), "0E+0,1E+0,1E+0,0E+0 1");
  OBCDRect odd(Num("inf"), Num("undef"), Num("1"), Num("2"));
  // Infinite and undefined coordinates must pass through unchanged.
  odd.NormalizeDigits();
  EXPECT_EQ(Text(odd.xmin) + Text(odd.ymin) + Text(odd.xmax), "infundef1E+0");
}

}  // namespace
