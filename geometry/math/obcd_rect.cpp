/*
 * Grows an axis-parallel rectangle around points and tests it against points, segments, lines,
 * circles and other rectangles, with ymax as the upper edge. Include and Union use valid to tell
 * an empty rectangle from one that covers something. The tests look at the four bounds alone, so
 * emptiness has to be checked before them.
 */
#include "geometry/math/obcd_rect.h"

#include "geometry/math/distances.h"
#include "geometry/math/geometry_constants.h"
#include "numbers/obcd.h"
#include <initializer_list>

#include "numbers/obcd_text.h"
#include "numbers/obcd_values.h"

// Takes two opposite corners in either order: (3, 1) and (0, 2) give x from 0 to 3 and y from 1 to
// 2.
OBCDRect::OBCDRect(const OBCDPoint& p, const OBCDPoint& q) {
  const bool left = ObcdLessOrEqual(p.x, q.x) != 0;
  xmin = left ? p.x : q.x;
  xmax = left ? q.x : p.x;
  const bool top = ObcdGreaterOrEqual(p.y, q.y) != 0;
  ymax = top ? p.y : q.y;
  ymin = top ? q.y : p.y;
}

OBCDRect OBCDRect::Empty() {
  OBCDRect r;
  r.valid = 0;
  return r;
}

OBCDRect OBCDRect::FromRanges(const OBCDRange& x, const OBCDRange& y) { return {x.low, y.low, x.high, y.high}; }

bool OBCDRect::Contains(const OBCDPoint& p) const { return ContainsXY(p.x, p.y); }

bool OBCDRect::ContainsXY(const OBCD& x, const OBCD& y) const {
  return ObcdLessOrEqual(xmin, x) && ObcdLessOrEqual(x, xmax) && ObcdLessOrEqual(ymin, y) && ObcdLessOrEqual(y, ymax);
}

void OBCDRect::Include(const OBCDPoint& p) {
  if (valid == 0) {
    // The first point replaces the bounds outright, since those of an empty rectangle describe
    // nothing.
    xmin = xmax = p.x;
    ymin = ymax = p.y;
    valid = 1;
    return;
  }
  if (ObcdLess(p.x, xmin)) xmin = p.x;
  if (ObcdGreater(p.x, xmax)) xmax = p.x;
  if (ObcdLess(p.y, ymin)) ymin = p.y;
  if (ObcdGreater(p.y, ymax)) ymax = p.y;
}

void OBCDRect::Union(const OBCDRect& other) {
  if (other.valid == 0) return;
  if (valid == 0) {
    *this = other;
    return;
  }
  if (ObcdLess(other.xmin, xmin)) xmin = other.xmin;
  if (ObcdGreater(other.xmax, xmax)) xmax = other.xmax;
  if (ObcdLess(other.ymin, ymin)) ymin = other.ymin;
  if (ObcdGreater(other.ymax, ymax)) ymax = other.ymax;
}

bool OBCDRect::Overlaps(const OBCDRect& o) const {
  const OBCD& tol = GeometryTolerance();
  // The tolerance is slack on each side, so rectangles that share just an edge or a corner
  // overlap.
  if (ObcdGreater(xmin, ObcdPlus(o.xmax, tol))) return false;
  if (ObcdLess(xmax, ObcdMinus(o.xmin, tol))) return false;
  if (ObcdLess(ymax, ObcdMinus(o.ymin, tol))) return false;
  if (ObcdGreater(ymin, ObcdPlus(o.ymax, tol))) return false;
  return true;
}

bool OBCDRect::IntersectsSegment(const OBCDPoint& p, const OBCDPoint& q) const {
  if ((ObcdLess(p.x, xmin) && ObcdLess(q.x, xmin)) || (ObcdGreater(p.x, xmax) && ObcdGreater(q.x, xmax)) ||
      (ObcdLess(p.y, ymin) && ObcdLess(q.y, ymin)) || (ObcdGreater(p.y, ymax) && ObcdGreater(q.y, ymax)))
    return false;
  if (Contains(p) || Contains(q)) return true;
  const OBCDPoint tl(xmin, ymax), tr(xmax, ymax), br(xmax, ymin), bl(xmin, ymin);
  // A segment can still miss here: on the unit square, (−1, 0.5) to (0.5, 2) is not rejected by
  // the bounds but runs above the corner (0, 1).
  return SegmentsIntersect(p, q, tl, tr) != 0 || SegmentsIntersect(p, q, tr, br) != 0 ||
         SegmentsIntersect(p, q, br, bl) != 0 || SegmentsIntersect(p, q, bl, tl) != 0;
}

bool OBCDRect::IsCrossedByLine(const OBCDLine& line) const {
  const OBCDPoint n = line.Normal();
  const int s1 = ObcdSignTolerant(OBCDPoint::DotPlus(n, {xmin, ymax}, line.c));
  if (s1 == 0) return true;
  const OBCDPoint others[3] = {{xmax, ymin}, {xmax, ymax}, {xmin, ymin}};
  // The line misses the rectangle when all corners lie strictly on one side, so a different sign,
  // or 0 for a corner on the line, means contact.
  for (const OBCDPoint& corner : others)
    if (ObcdSignTolerant(OBCDPoint::DotPlus(n, corner, line.c)) != s1) return true;
  return false;
}

bool OBCDRect::IsCrossedByCircle(const OBCDCircle& circle) const {
  const OBCDPoint& c = circle.centre;
  const OBCDPoint corners[4] = {{xmin, ymax}, {xmax, ymax}, {xmax, ymin}, {xmin, ymin}};
  int closer = 0;
  for (const OBCDPoint& corner : corners)
    if (ObcdLess(OBCDPoint::Distance(c, corner), circle.radius)) ++closer;
  // The curve counts, not the disc. With the centre inside, part of the circle lies in the
  // rectangle unless it encloses all four corners; a small circle wholly within the rectangle
  // therefore counts.
  if (Contains(c)) return closer < 4;
  if (closer == 4) return false;
  if (closer > 0) return true;
  // No corner is enclosed, but the circle can bulge through a side: for x 0 to 4, y 0 to 2, centre
  // (2, 5) and radius 3.5, the nearest corners are about 3.6 away and the top side 3.
  OBCD nearest = DistanceToSegment(c, corners[0], corners[1]);
  for (int i = 1; i < 4; ++i) nearest = ObcdMin(nearest, DistanceToSegment(c, corners[i], corners[(i + 1) % 4]));
  return ObcdLessOrEqual(nearest, circle.radius) != 0;
}

void OBCDRect::EnsureExtent() {
  // The lower bound stays and the upper one moves: 3 to 3 becomes 3 to 3.1.
  if (ObcdIsNearlyZero(ObcdMinus(xmax, xmin))) xmax = ObcdPlus(xmin, ObcdDivideByInt(GeometryOne(), 10));
  if (ObcdIsNearlyZero(ObcdMinus(ymax, ymin))) ymax = ObcdPlus(ymin, ObcdDivideByInt(GeometryOne(), 10));
}

void OBCDRect::NormalizeDigits() {
  for (OBCD* x : {&xmin, &xmax, &ymax, &ymin})
    if ((x->b[0] >> 4) == kBcdKindFinite) BcdNormalize(x);
}
