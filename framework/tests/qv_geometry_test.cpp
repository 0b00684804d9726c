/*
 * Exercises saturating 16-bit point arithmetic, ranges held in points, rectangle edges and segment
 * clipping. Point and rectangle results are expected to stop at -32768 or 32767 instead of
 * wrapping, so most inputs sit close to those limits. Segment clipping runs from a table whose
 * rows give the input, the visibility and the clipped ends.
 */
#include "framework/qv_geometry.h"

#include <gtest/gtest.h>

namespace {

TEST(QVPoint, SaturatingArithmetic) {
  QVPoint p(10, 0);
  p.Offset(32767, 0);
  EXPECT_EQ(p.x, 32767);
  QVPoint q(-10, 0);
  q.Offset(32767, 0);
  EXPECT_EQ(q.x, 32757);
  QVPoint r(-30000, 5);
  r.OffsetByPoint(PegPackPoint(-5000, 1));
  EXPECT_EQ(r, QVPoint(-32768, 6));
  // Negating -32768 is expected to give -32768 again, not 32767: +32768 has no 16-bit form.
  EXPECT_EQ(QVPoint(-32768, 3).Negate(), QVPoint(-32768, -3));
  EXPECT_EQ(QVPoint(30000, -30000).Add(QVPoint(10000, -10000)), QVPoint(32767, -32768));
  EXPECT_EQ(QVPoint(-30000, 0).Subtract(QVPoint(10000, 0)), QVPoint(-32768, 0));
  // Halves are cut towards zero on both sides: -3 / 2 gives -1 and 3 / 2 gives 1.
  EXPECT_EQ(QVPoint::Midpoint(QVPoint(-3, 3), QVPoint(0, 0)), QVPoint(-1, 1));
  QVPoint s;
  s.Set(100000, -100000);
  EXPECT_EQ(s, QVPoint(32767, -32768));
  EXPECT_EQ(QVPoint::FromPacked(PegPackPoint(-2, 7)), QVPoint(-2, 7));
}

TEST(QVPoint, Ranges) {
  // A range keeps its low end in x and its high end in y. These two do not meet: the larger low
  // end is 20 and the smaller high end 10, and the result is the empty-width range 20 to 20, never
  // one that runs backwards.
  EXPECT_EQ(QVPoint::RangeIntersect(QVPoint(0, 10), QVPoint(20, 30)), QVPoint(20, 20));
  EXPECT_EQ(QVPoint::RangeIntersect(QVPoint(0, 25), QVPoint(20, 30)), QVPoint(20, 25));
  EXPECT_EQ(QVPoint::RangeUnion(QVPoint(0, 10), QVPoint(20, 30)), QVPoint(0, 30));
}

TEST(QVRect, EdgesAndOffset) {
  QVRect r(-32700, 0, -32650, 10);
  // Each edge saturates by itself, so the rectangle gets narrower at the limit: left would be
  // -32800 and stops at -32768, while right moves the full 100 to -32750.
  r.Offset(PegPackPoint(-100, 0));
  EXPECT_EQ(r.left, -32768);
  EXPECT_EQ(r.right, -32750);

  QVCompactRect c;
  // Set puts the corners in order, whereas FromPoints below keeps them as given. That is why
  // LeftMost and TopMost must compare both edges.
  c.Set(10, 20, 0, 5);
  EXPECT_EQ(c, PegRect::Make(0, 5, 10, 20));
  c.FromPoints(PegPackPoint(10, 20), PegPackPoint(0, 5));
  EXPECT_EQ(c, PegRect::Make(10, 20, 0, 5));
  EXPECT_EQ(c.TopMost(), 5);
  EXPECT_EQ(c.BottomMost(), 20);
  EXPECT_EQ(c.LeftMost(), 0);
  c.SetClamped(-40000, 0, 40000, 1);
  EXPECT_EQ(c, PegRect::Make(-32768, 0, 32767, 1));
  c.Set(0, 0, 32760, 10);
  c.Inflate(10);
  EXPECT_EQ(c, PegRect::Make(-10, -10, 32767, 20));
  EXPECT_EQ(c.SetRight(50000), 32767);
  c.Set(0, 0, 10, 10);
  QVCompactRect o;
  o.Set(-5, 3, 4, 30);
  c.UnionWith(o);
  EXPECT_EQ(c, PegRect::Make(-5, 0, 10, 30));
  EXPECT_TRUE(c.Contains(PegPackPoint(-5, 30)));
  EXPECT_FALSE(c.Contains(PegPackPoint(11, 0)));
  QVRectWithBaseline b;
  b.baseline = 7;
  const QVRect& base = b;
  EXPECT_EQ(base.GetBaseline(), 7);
  EXPECT_EQ(r.GetBaseline(), 0);
}

struct ClipCase {
  int x1, y1, x2, y2;
  int visible;
  int ox1, oy1, ox2, oy2;
};

TEST(QVSegment, ClipTable) {
  QVRect rect(0, 0, 100, 50);
  // The row across two corners agrees with truncating at every step: reaching x = 0 gives y = -10
  // + 10 * 70 / 120 = -5, then reaching y = 0 gives x = 5 * 120 / 70 = 8, though the exact
  // crossing is near 7.14.
  const ClipCase cases[] = {
      {10, 10, 90, 40, 1, 10, 10, 90, 40},        // inside
      {-20, 10, -5, 40, 0, -20, 10, -5, 40},      // wholly left: rejected at once
      {-50, 25, 150, 25, 1, 0, 25, 100, 25},      // across left and right
      {50, -10, 50, 60, 1, 50, 0, 50, 50},        // across top and bottom
      {-10, -10, 110, 60, 1, 8, 0, 92, 50},      // across two corners, truncating
      {-10, 30, 30, -10, 1, 0, 20, 20, 0},        // cuts the top-left corner
      {-30, 10, 10, -30, 0, 0, -20, -20, 0},      // misses the corner
      {101, 0, 200, 50, 0, 101, 0, 200, 50},      // wholly right
  };
  for (const ClipCase& c : cases) {
    QVSegment out;
    // Starts at a value no row expects, so a Clip that leaves it unset fails.
    int visible = -1;
    QVSegment::Clip(QVSegment(PegPackPoint(c.x1, c.y1), PegPackPoint(c.x2, c.y2)), rect, out, visible);
    EXPECT_EQ(visible, c.visible) << c.x1 << "," << c.y1;
    if (c.visible == 1) {
      EXPECT_EQ(out.start, PegPackPoint(c.ox1, c.oy1)) << c.x1 << "," << c.y1;
      EXPECT_EQ(out.end, PegPackPoint(c.ox2, c.oy2)) << c.x1 << "," << c.y1;
    }
  }
  QVSegment s;
  EXPECT_EQ(s.end, PegPackPoint(1, 0));
}

}  // namespace
