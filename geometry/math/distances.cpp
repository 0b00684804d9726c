/*
 * Measures distances and gaps between points, segments, lines and circles, and answers yes-or-no
 * questions about them within the geometry's tolerance. SegmentsIntersect falls back on
 * DistanceToSegment when the segments are parallel. The line and circle gaps are signed: positive
 * when the curves are apart, near zero when they touch, negative when they cross.
 */
#include "geometry/math/distances.h"

#include "geometry/math/geometry_constants.h"
#include "numbers/obcd_values.h"

int ObcdSignTolerant(const OBCD& x) {
  if (ObcdGreater(x, GeometryTolerance())) return 1;
  if (ObcdLess(x, GeometryNegativeTolerance())) return -1;
  return 0;
}

OBCD DistanceToSegment(const OBCDPoint& p, const OBCDPoint& a, const OBCDPoint& b) {
  const OBCDPoint d = a - p;
  const OBCDPoint e = b - a;
  const OBCD l = OBCDPoint::Dot(e, e);
  // A segment this short counts as the point A, which also avoids dividing by a vanishing length.
  if (ObcdLess(l, GeometrySquaredLengthLimit())) return d.Length();
  // For P = (1, 2), A = (0, 0) and B = (4, 0), t = 4/16 = 0.25 and the distance is 2. Clamping t
  // to 0..1 measures from an end when the foot lies beyond it.
  OBCD t = ObcdDivide(ObcdNegate(OBCDPoint::Dot(d, e)), l);
  if (ObcdLess(t, GeometryZero())) t = GeometryZero();
  if (ObcdGreater(t, GeometryOne())) t = GeometryOne();
  return (d + OBCDPoint::ScaleBy(t, e)).Length();
}

namespace {

bool Below(const OBCD& x) { return ObcdLess(x, GeometryTolerance()) != 0; }

bool Outside01(const OBCD& x) { return ObcdLess(x, GeometryZero()) || ObcdGreater(x, GeometryOne()); }

}  // namespace

int32_t SegmentsIntersect(const OBCDPoint& p1, const OBCDPoint& p2, const OBCDPoint& q1, const OBCDPoint& q2) {
  const OBCDPoint u = p2 - p1, v = q2 - q1, w = q1 - p1;
  const OBCD den = ObcdMinus(ObcdTimes(v.y, u.x), ObcdTimes(v.x, u.y));
  if (ObcdIsNearlyZero(den)) {
    // The result depends on the argument order: 2 means that an end of the second segment lies on
    // the first, so this is tested before the reverse case.
    if (Below(DistanceToSegment(q1, p1, p2)) || Below(DistanceToSegment(q2, p1, p2))) return 2;
    if (Below(DistanceToSegment(p1, q1, q2)) || Below(DistanceToSegment(p2, q1, q2))) return 1;
    return 0;
  }
  const OBCD r = ObcdDivide(GeometryOne(), den);
  const OBCD s = ObcdTimes(ObcdMinus(ObcdTimes(v.y, w.x), ObcdTimes(v.x, w.y)), r);
  const OBCD t = ObcdTimes(ObcdMinus(ObcdTimes(u.y, w.x), ObcdTimes(u.x, w.y)), r);
  if (Outside01(s) || Outside01(t)) return 0;
  const OBCDPoint x = p1 + OBCDPoint::ScaleBy(s, u);
  // For (0, 0)–(4, 0) and (2, 0)–(2, 3), s = 0.5 and t = 0 give x = (2, 0), an end of the second
  // segment: 2. With the segments exchanged the result is 1.
  if (Below((q1 - x).Length()) || Below((q2 - x).Length())) return 2;
  return 1;
}

OBCD CircleGapToPoint(const OBCDPoint& c, const OBCDPoint& p, const OBCD& r) {
  return ObcdAbs(ObcdMinus(OBCDPoint::Distance(c, p), r));
}

OBCD LineCircleGap(const OBCDLine& line, const OBCDCircle& circle) {
  return ObcdMinus(ObcdAbs(OBCDPoint::DotPlus(line.Normal(), circle.centre, line.c)), circle.radius);
}

OBCD CircleCircleGap(const OBCDCircle& c1, const OBCDCircle& c2) {
  const OBCD d = OBCDPoint::Distance(c1.centre, c2.centre);
  const OBCD& r1 = c1.radius;
  const OBCD& r2 = c2.radius;
  const OBCD& tol = GeometryTolerance();
  const OBCD sum = ObcdPlus(r1, r2);
  if (ObcdGreater(d, ObcdPlus(sum, tol))) return ObcdMinus(d, sum);
  const OBCD d2 = ObcdPlus(d, r2);
  // One circle inside the other leaves a positive gap: radii 5 and 2 give 2 at distance 1 and 0 at
  // distance 3. At distance 4 they cross, and the last line gives −3.
  if (ObcdGreater(r1, ObcdMinus(d2, tol))) return ObcdMinus(r1, d2);
  const OBCD d1 = ObcdPlus(d, r1);
  if (ObcdGreater(r2, ObcdMinus(d1, tol))) return ObcdMinus(r2, d1);
  return ObcdMinus(d, sum);
}

bool IsBetween(const OBCDPoint& a, const OBCDPoint& b, const OBCDPoint& c) {
  const OBCD ab = OBCDPoint::Distance(a, b), ac = OBCDPoint::Distance(a, c), bc = OBCDPoint::Distance(b, c);
  // A lies between B and C when the detour through it adds no length; the ends count as between.
  return ObcdLessOrEqual(ObcdAbs(ObcdMinus(ObcdPlus(ab, ac), bc)), GeometryTolerance()) != 0;
}

bool CircleMissesLine(const OBCDPoint& centre, const OBCDPoint& pointOnCircle, const OBCDLine& line) {
  const OBCD r = (pointOnCircle - centre).Length();
  // The comparison is strict, so a touching line is not a miss.
  return ObcdLess(r, ObcdAbs(OBCDPoint::DotPlus(line.Normal(), centre, line.c))) != 0;
}
