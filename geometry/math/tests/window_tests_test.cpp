// What a drawing window asks: the visible piece of a line, whether a conic
// crosses the view, segment–conic meetings, and the small constructors.
#include "geometry/math/window_tests.h"

#include <gtest/gtest.h>

#include <string>

#include "geometry/math/conic_computations.h"
#include "geometry/math/obcd_ellipse.h"
#include "geometry/math/obcd_rect.h"
#include "numbers/obcd_values.h"
#include "testing/geometry_literals.h"

namespace {

using qvtest::Ln;
using qvtest::Num;
using qvtest::Pt;
using qvtest::Text;

TEST(GeometryWindowTests, ClipLine) {
  const OBCDRect view(Pt("-10", "-10"), Pt("10", "10"));
  OBCDPoint p, q;
  // When |a| = |b| the line is cut at the left and right sides, so the left point comes first.
  ASSERT_TRUE(view.ClipLine(Num("1"), Num("-1"), Num("0"), &p, &q, true));
  EXPECT_EQ(Text(p) + " " + Text(q), "-1E+1,-1E+1 1E+1,1E+1");
  // A steep line is cut at the top and bottom instead, so the top point comes first.
  ASSERT_TRUE(view.ClipLine(Num("1"), Num("0"), Num("-3"), &p, &q, true));
  EXPECT_EQ(Text(p) + " " + Text(q), "3E+0,1E+1 3E+0,-1E+1");
  // y = 2x: clipped to the view, or the whole cut across the x range.
  ASSERT_TRUE(view.ClipLine(Num("-2"), Num("1"), Num("0"), &p, &q, true));
  EXPECT_EQ(Text(p) + " " + Text(q), "5E+0,1E+1 -5E+0,-1E+1");
  const OBCDRect small(Pt("-1", "-1"), Pt("1", "1"));
  ASSERT_TRUE(small.ClipLine(Num("1"), Num("-0.5"), Num("0"), &p, &q, false));
  EXPECT_EQ(Text(p) + " " + Text(q), "5E-1,1E+0 -5E-1,-1E+0");
  // Missing the view, and a line without a normal: false, nothing written.
  p = q = Pt("7", "7");
  // The line x = 11 lies beyond the right side at x = 10.
  EXPECT_FALSE(view.ClipLine(Num("1"), Num("0"), Num("-11"), &p, &q, true));
  EXPECT_FALSE(view.ClipLine(Num("0"), Num("0"), Num("1"), &p, &q, true));
  EXPECT_FALSE(view.ClipLine(Num("0"), Num("0"), Num("0"), &p, &q, false));
  EXPECT_EQ(Text(p) + " " + Text(q), "7E+0,7E+0 7E+0,7E+0");
}

TEST(GeometryWindowTests, ConicsCrossingTheView) {
  const OBCDRect view(Pt("-1", "-1"), Pt("1", "1"));
  // Points are given as centre and two axis ends; for a parabola they are the vertex, the focus
  // and an unused (0, 0). The six numbers are the entries of the conic's matrix.
  struct Case {
    OBCDEllipse conic;
    // False covers two situations: the view lies wholly inside the conic, or the two are apart.
    // Touching counts as crossing: the ellipse around (1.5, 0) reaches the view only at (1, 0).
    // The last parabola is x² = y − 0.5, which leaves through the top at x = ±√0.5.
    bool crossed;
  } cases[] = {
      {OBCDEllipse(Pt("0", "0"), Pt("10", "0"), Pt("0", "10"), kConicEllipse), false},   // contains the view
      {OBCDEllipse(Pt("0", "0"), Pt("0.5", "0"), Pt("0", "0.3"), kConicEllipse), true},  // inside it
      {OBCDEllipse(Pt("5", "5"), Pt("6", "5"), Pt("5", "6"), kConicEllipse), false},     // away from it
      {OBCDEllipse(Pt("1.5", "0"), Pt("2", "0"), Pt("1.5", "1"), kConicEllipse), true},  // across an edge
      // x² − y² = 0.01 turned by 45°: 2xy = 0.01, branches between the corners.
      {OBCDEllipse(Num("0"), Num("0"), Num("1"), Num("0"), Num("0"), Num("-0.01")), true},
      {OBCDEllipse(Pt("0", "5"), Pt("0", "5.25"), Pt("0", "0"), kConicParabola), false},
      {OBCDEllipse(Pt("0", "-2"), Pt("0", "-1.75"), Pt("0", "0"), kConicParabola), true},  // corners split
      // The vertex in the view, every corner outside the curve.
      {OBCDEllipse(Pt("0", "0.5"), Pt("0", "0.75"), Pt("0", "0"), kConicParabola), true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(view.IsCrossedByConic(c.conic), c.crossed) << Text(c.conic.centre) << " " << c.conic.flag;
}

TEST(GeometryWindowTests, SegmentConicIntersections) {
  // A default matrix is the unit circle x² + y² − 1 = 0.
  const OBCDMatrix3 unit;
  OBCDPoint x1, x2;
  // The whole line meets the circle at x = −1 and x = 1, but only the first lies on the segment.
  // It must arrive in x1 whichever way the segment runs, hence the reversed call below.
  EXPECT_EQ(SegmentConicIntersections(Pt("-2", "0"), Pt("0", "0"), unit, &x1, &x2), 1);
  EXPECT_EQ(Text(x1), "-1E+0,0E+0");
  EXPECT_EQ(SegmentConicIntersections(Pt("0", "0"), Pt("-2", "0"), unit, &x1, &x2), 1);
  EXPECT_EQ(Text(x1), "-1E+0,0E+0");
  EXPECT_EQ(SegmentConicIntersections(Pt("-2", "0"), Pt("2", "0"), unit, &x1, &x2), 2);
  // Both meetings of the line lie beyond the ends of this short segment.
  EXPECT_EQ(SegmentConicIntersections(Pt("-0.5", "0"), Pt("0.5", "0"), unit, &x1, &x2), 0);
  // The line y = 1 touches the circle at (0, 1), which counts once.
  EXPECT_EQ(SegmentConicIntersections(Pt("-2", "1"), Pt("2", "1"), unit, &x1, &x2), 1);
  EXPECT_EQ(SegmentConicIntersections(Pt("-2", "3"), Pt("2", "3"), unit, &x1, &x2), 0);
}

TEST(GeometryWindowTests, SmallConstructors) {
  // The distance is signed: the second constant minus the first, −3 + 1 = −2.
  EXPECT_EQ(Text(OBCDLine::ParallelDistance(Ln("1", "0", "-1"), Ln("1", "0", "-3"))), "-2E+0");
  EXPECT_EQ(Text(OBCDLine::ParallelDistance(Ln("1", "0", "-1"), Ln("0", "1", "-3"))), "0E+0");
  // This is the same line with its normal reversed. The result 0 can therefore mean crossing lines
  // as well as coinciding ones.
  EXPECT_EQ(Text(OBCDLine::ParallelDistance(Ln("1", "0", "-1"), Ln("-1", "0", "1"))), "0E+0");
  const OBCDRect r = OBCDRect::AroundPoint(Num("1"), Num("2"), Num("0.5"));
  // The y axis points up, so the top left corner has the larger y, 2.5.
  EXPECT_EQ(Text(r.TopLeft()) + " " + Text(r.BottomRight()) + " " + std::to_string(r.valid), "5E-1,2.5E+0 1.5E+0,1.5E+0 1");
  // The first argument is the normal and the second a point on the line: normal (0, 1) through (5,
  // 3) is y = 3.
  EXPECT_EQ(Text(OBCDLine(Pt("0", "1"), Pt("5", "3"))), "0E+0,1E+0,-3E+0");
  EXPECT_EQ(Text(Midpoint(Pt("1", "2"), Pt("3", "-4"))), "2E+0,-1E+0");
}

TEST(GeometryWindowTests, ConicsFromFociPointsAndDirectrices) {
  OBCDEllipse e;
  // Foci that coincide give a circle through the point, here with radius 2.
  CentralConicFromFociAndPoint(&e, Pt("0", "0"), Pt("0", "0"), Pt("2", "0"), 0);
  EXPECT_EQ(Text(e.centre) + " " + Text(e.end1) + " " + Text(e.end2) + " " + std::to_string(e.flag),
            "0E+0,0E+0 2E+0,0E+0 0E+0,2E+0 0");
  // The distances to the foci add up to 2√2, so the half axes are √2 and √(2 − 1) = 1.
  CentralConicFromFociAndPoint(&e, Pt("-1", "0"), Pt("1", "0"), Pt("0", "1"), 0);
  EXPECT_EQ(Text(e.end1) + " " + Text(e.end2), Text(ObcdSqrt(Num("2"))) + ",0E+0 0E+0,1E+0");
  // For a hyperbola the difference of the distances counts: 2 − 0 = 2 gives a = 1. That equals the
  // focal distance from the centre, so b = 0 and the second end falls on the centre.
  CentralConicFromFociAndPoint(&e, Pt("-1", "0"), Pt("1", "0"), Pt("1", "0"), 1);
  EXPECT_EQ(Text(e.centre) + " " + Text(e.end1) + " " + Text(e.end2) + " " + std::to_string(e.flag),
            "0E+0,0E+0 1E+0,0E+0 0E+0,0E+0 1");
  // The number 4 is the second half axis; the first follows as √(5² − 4²) = 3.
  CentralConicRecord(&e, Pt("-5", "0"), Pt("5", "0"), Num("4"), 1);
  EXPECT_EQ(Text(e.end1) + " " + Text(e.end2), "3E+0,0E+0 0E+0,4E+0");
  // The directrix is y = −1, so the vertex lies halfway to the focus, at the origin. The record
  // keeps the vertex as centre and the focus as first end.
  ParabolaRecord(&e, Pt("0", "1"), Ln("0", "1", "1"));
  EXPECT_EQ(Text(e.centre) + " " + Text(e.end1) + " " + Text(e.end2) + " " + std::to_string(e.flag),
            "0E+0,0E+0 0E+0,1E+0 0E+0,0E+0 2");
}

}  // namespace
