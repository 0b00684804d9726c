/*
 * Combines, checks and rounds intervals and searches them for a short decimal near the middle.
 * NiceCentre derives a power of ten from the width and tries finer and finer steps through
 * CentralMultiple until one has a multiple inside. The order of the bounds is not enforced: low
 * may exceed high, which is how Intersect shows an empty result.
 */
#include "geometry/math/obcd_range.h"

#include "geometry/math/geometry_constants.h"
#include "numbers/obcd_values.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

OBCDRange::OBCDRange() : low(GeometryZero()), high(GeometryOne()) {}

OBCDRange* OBCDRange::ScaleAboutCentre(OBCDRange* out, const OBCD& factor) const {
  const OBCD centre = ObcdDivideByInt(ObcdPlus(low, high), 2);
  // [2, 6] with factor 0.5 has centre 4 and half-width 1, giving [3, 5]; both are computed before
  // out is written, so out may be this range.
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

void OBCDRange::Read(QVReadFile& file) {
  file.ReadOBCD(&low);
  file.ReadOBCD(&high);
}

void OBCDRange::Write(QVWriteFile& file) const {
  file.WriteOBCD(low);
  file.WriteOBCD(high);
}

void OBCDRange::Normalize() {
  for (OBCD* bound : {&low, &high})
    if (ObcdKindClass(*bound) == kBcdClassFinite) ObcdNormalize(*bound);
}

void OBCDRange::RoundSignificant(uint16_t digits) {
  for (OBCD* bound : {&low, &high})
    if (ObcdKindClass(*bound) == kBcdClassFinite) ObcdRoundSignificant(*bound, digits);
}

bool OBCDRange::IsValid() const {
  if (!ObcdIsFiniteBelow1e7(low) || !ObcdIsFiniteBelow1e7(high)) return false;
  // A reversed range has a negative width and fails here too.
  return !ObcdLess(Width(), GeometryTolerance());
}

OBCDRange* OBCDRange::Union(OBCDRange* out, const OBCDRange& a, const OBCDRange& b) {
  const OBCDRange r(ObcdMin(a.low, b.low), ObcdMax(a.high, b.high));
  *out = r;
  return out;
}

OBCDRange* OBCDRange::Intersection(OBCDRange* out, const OBCDRange& a, const OBCDRange& b) {
  Intersect(out, a, b);
  // [0, 1] and [2, 3] intersect to low 2, high 1, which becomes [2, 2].
  if (ObcdLess(out->high, out->low)) out->high = out->low;
  return out;
}

bool OBCDRange::CentralMultiple(const OBCD& step, OBCD* out) const {
  const OBCD kHigh = ObcdFloorValue(ObcdDivide(high, step));
  const OBCD top = ObcdMultiply(kHigh, step);
  if (ObcdLessOrEqual(top, low)) return false;
  const OBCD kLow = ObcdFloorValue(ObcdDivide(low, step));
  // On [1.3, 6.8] with step 1, kHigh is 6 and kLow 1; the multiples 2 to 6 give between = 4, half
  // = 2 and the result 6 − 2 = 4. A multiple equal to low is not counted.
  const OBCD between = ObcdMinus(ObcdMinus(kHigh, kLow), GeometryOne());
  const OBCD half = ObcdFloorValue(ObcdDivideByInt(between, 2));
  *out = ObcdMinus(top, ObcdMultiply(half, step));
  return true;
}

OBCD* OBCDRange::NiceCentre(OBCD* out) const {
  const OBCD w = Width();
  OBCD p = GeometryOne();
  if (ObcdGreater(w, 1)) {
    for (int i = 0; i < 5 && ObcdGreater(w, p); ++i) p = ObcdTimesInt(p, 10);
  } else {
    for (int i = 0; i < 5 && ObcdLess(w, p); ++i) p = ObcdDivideByInt(p, 10);
    // Width 0.03 takes p down to 0.01, the first power not above it; one step back up gives 0.1,
    // which covers the width.
    p = ObcdTimesInt(p, 10);
  }
  // p, p × 0.5, p × 0.25 and p × 0.1, each exact in decimal.
  for (int32_t divisor : {1, 2, 4, 10})
    if (CentralMultiple(ObcdDivideByInt(p, divisor), out)) return out;
  *out = ObcdDivideByInt(ObcdPlus(low, high), 2);
  return out;
}
