/*
 * Clips lines to a rectangle and decides whether a conic's curve passes through it. The conic
 * tests first count the corners inside the curve, since a mixed count settles the answer, and turn
 * to the four edges only when no corner is inside. Those edge checks, for parabolas and the other
 * conics alike, go through SegmentConicIntersections, which meets the conic with the whole line
 * and keeps the points between the segment's ends.
 */
#include "geometry/math/window_tests.h"

#include <initializer_list>

#include "geometry/math/conic_computations.h"
#include "geometry/math/distances.h"
#include "geometry/math/geometry_constants.h"
#include "geometry/math/line_computations.h"
#include "geometry/math/obcd_ellipse.h"
#include "geometry/math/obcd_rect.h"
#include "geometry/math/obcd_segment.h"
#include "numbers/obcd_values.h"

OBCDRect OBCDRect::AroundPoint(OBCD cx, OBCD cy, const OBCD& h) {
  return {OBCDPoint(ObcdMinus(cx, h), ObcdMinus(cy, h)), OBCDPoint(ObcdPlus(cx, h), ObcdPlus(cy, h))};
}

bool OBCDRect::ClipLine(const OBCD& a, const OBCD& b, const OBCD& c, OBCDPoint* p, OBCDPoint* q, bool clip) const {
  OBCDSegment cut;
  // Dividing by the larger coefficient avoids a zero or tiny divisor for upright and level lines.
  // For −2x + y = 0 and ymax = 10 this gives x = −(10 + 0)/(−2) = 5.
  if (ObcdGreater(ObcdAbs(a), ObcdAbs(b))) {
    cut.start = {ObcdDivide(ObcdNegate(ObcdPlus(ObcdTimes(b, ymax), c)), a), ymax};
    cut.end = {ObcdDivide(ObcdNegate(ObcdPlus(ObcdTimes(b, ymin), c)), a), ymin};
  } else {
    cut.start = {xmin, ObcdDivide(ObcdNegate(ObcdPlus(ObcdTimes(a, xmin), c)), b)};
    cut.end = {xmax, ObcdDivide(ObcdNegate(ObcdPlus(ObcdTimes(a, xmax), c)), b)};
  }
  // A line without a normal (a = b = 0) cuts nowhere: its end points are
  // not numbers and the clipping sees nothing of it.
  OBCDSegment piece;
  uint32_t visible = 0;
  cut.ClipToRect(&piece, *this, &visible);
  // The outputs are untouched on this path, so callers may keep earlier values in them.
  if (visible == 0) return false;
  // Without clipping the ends can lie outside the rectangle, because the cut is bounded in one
  // direction only.
  const OBCDSegment& shown = clip ? piece : cut;
  *p = shown.start;
  *q = shown.end;
  return true;
}

bool OBCDRect::IsCrossedByConic(const OBCDEllipse& conic) const {
  if (conic.flag == kConicParabola) return IsCrossedByParabola(conic);
  OBCDMatrix3 q;
  conic.GetConicMatrix(&q);
  const OBCDPoint corners[4] = {{xmin, ymax}, {xmax, ymax}, {xmax, ymin}, {xmin, ymin}};
  // A negative form means inside; a corner exactly on the curve gives 0 and is not counted.
  int inside = 0;
  for (const OBCDPoint& corner : corners)
    if (ObcdLess(q.QuadraticForm(corner.x, corner.y), GeometryZero())) ++inside;
  // Twice the centre minus an axis end is the opposite end. The axes reveal a small ellipse lying
  // wholly within the view, which has no corner inside it and meets no edge.
  const OBCDPoint two = {ObcdTimesInt(conic.centre.x, 2), ObcdTimesInt(conic.centre.y, 2)};
  if (IntersectsSegment(conic.end1, two - conic.end1) || IntersectsSegment(conic.end2, two - conic.end2))
    return inside != 4;
  if (inside != 0) return inside != 4;
  OBCDPoint x1, x2;
  // The corners run around the rectangle, so neighbours share an edge, and the remainder joins the
  // last to the first.
  for (int i = 0; i < 4; ++i)
    if (SegmentConicIntersections(corners[i], corners[(i + 1) % 4], q, &x1, &x2) > 0) return true;
  return false;
}

bool OBCDRect::IsCrossedByParabola(const OBCDEllipse& parabola) const {
  OBCDPoint focus;
  OBCDLine directrix;
  parabola.GetFocusAndDirectrix(focus, directrix);
  const OBCDPoint corners[4] = {TopLeft(), {xmax, ymax}, BottomRight(), {xmin, ymin}};
  // A point is inside a parabola when it is nearer to the focus than to the directrix, so a circle
  // about it through the focus does not reach the directrix.
  int inside = 0;
  for (const OBCDPoint& corner : corners)
    if (CircleMissesLine(corner, focus, directrix)) ++inside;
  if (inside != 0) return inside != 4;
  // All corners outside: the curve can still pass through the view (its
  // vertex inside, or a branch across one side), and then it leaves the
  // view through an edge.
  OBCDMatrix3 q;
  parabola.GetConicMatrix(&q);
  OBCDPoint x1, x2;
  for (int i = 0; i < 4; ++i)
    if (SegmentConicIntersections(corners[i], corners[(i + 1) % 4], q, &x1, &x2) > 0) return true;
  return false;
}

int32_t SegmentConicIntersections(OBCDPoint a, OBCDPoint b, const OBCDMatrix3& conic, OBCDPoint* x1, OBCDPoint* x2) {
  OBCDLine line;
  LineThroughPoints(&line, a, b, {GeometryOne(), GeometryZero()});
  int32_t status = 0;
  const int32_t n = IntersectLineConic(conic, line, x1, x2, &status);
  if (status != 0) return 0;
  if (n == 2) {
    // The second point is tried first: if it alone lies on the segment, it has to be moved to the
    // front. If it fails, the check below still decides about the first.
    if (IsBetween(*x2, a, b)) {
      if (IsBetween(*x1, a, b)) return 2;
      *x1 = *x2;
      return 1;
    }
  }
  // The points are not cleared when they are rejected, so callers may read only as many as the
  // count says.
  if (n == 1 || n == 2) return IsBetween(*x1, a, b) ? 1 : 0;
  return n;
}
