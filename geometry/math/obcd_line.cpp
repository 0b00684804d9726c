#include "geometry/math/obcd_line.h"

#include "geometry/math/geometry_constants.h"
#include "numbers/obcd_values.h"

OBCDLine::OBCDLine() : a(GeometryOne()) {}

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
