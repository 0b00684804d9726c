#include "geometry/math/obcd_range.h"

#include "geometry/math/geometry_constants.h"
#include "numbers/obcd_values.h"

OBCDRange::OBCDRange() : low(GeometryZero()), high(GeometryOne()) {}

OBCDRange* OBCDRange::ScaleAboutCentre(OBCDRange* out, const OBCD& factor) const {
  const OBCD centre = ObcdDivideByInt(ObcdPlus(low, high), 2);
  const OBCD half = ObcdTimes(ObcdDivideByInt(ObcdMinus(high, low), 2), factor);
  *out = OBCDRange(ObcdMinus(centre, half), ObcdPlus(centre, half));
  return out;
}

OBCD OBCDRange::Width() const { return ObcdMinus(high, low); }

bool OBCDRange::IsFinite() const { return ObcdKindClass(low) == kBcdClassFinite && ObcdKindClass(high) == kBcdClassFinite; }

OBCDRange* OBCDRange::Intersect(OBCDRange* out, const OBCDRange& a, const OBCDRange& b) {
  const OBCDRange r(ObcdMax(a.low, b.low), ObcdMin(a.high, b.high));
  *out = r;
  return out;
}
