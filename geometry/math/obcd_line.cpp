/*
 * Builds and measures lines from their coefficients. The offset c is a true distance from the
 * origin only while (a, b) has length 1, which Normalize brings about and NearestPointToOrigin
 * relies on.
 */
#include "geometry/math/obcd_line.h"

#include "geometry/math/geometry_constants.h"
#include "geometry/math/line_computations.h"
#include "numbers/obcd_values.h"

OBCDLine::OBCDLine() : a(GeometryOne()) {}

OBCDLine::OBCDLine(const OBCDPoint& n, const OBCDPoint& p) : a(n.x), b(n.y), c(ObcdNegate(OBCDPoint::Dot(n, p))) {}

OBCD OBCDLine::ParallelDistance(OBCDLine l1, OBCDLine l2) {
  OBCDPoint x;
  int32_t parallel = 0;
  IntersectLines(&x, l1, l2, &parallel, OBCDPoint());
  if (parallel == 0) return GeometryZero();
  // For l1 = (1, 0, −2) and l2 = (1, 0, −5) the foot is (2, 0) and the result 2 − 5 = −3; l2 needs
  // a unit normal for this to be a distance.
  OBCDPoint p;
  FootOfPerpendicular(&p, OBCDPoint(), l1);
  return OBCDPoint::DotPlus(l2.Normal(), p, l2.c);
}

OBCDPoint Midpoint(const OBCDPoint& p, const OBCDPoint& q) {
  return OBCDPoint::ScaleBy(ObcdDivideByInt(GeometryOne(), 2), p + q);
}

OBCDLine OBCDLine::Negated() const { return {ObcdNegate(a), ObcdNegate(b), ObcdNegate(c)}; }

void OBCDLine::Normalize() {
  const OBCD len = Normal().Length();
  if (ObcdIsNearlyZero(len)) return;
  const OBCD r = ObcdDivide(GeometryOne(), len);
  a = ObcdTimes(a, r);
  b = ObcdTimes(b, r);
  c = ObcdTimes(c, r);
}

OBCD OBCDLine::AngleBetween(const OBCDLine& l1, const OBCDLine& l2) {
  return OBCDPoint::AngleBetween(l1.Normal(), l2.Normal());
}

OBCDPoint OBCDLine::NearestPointToOrigin() const {
  const OBCD k = ObcdNegate(c);
  return {ObcdTimes(k, a), ObcdTimes(k, b)};
}
