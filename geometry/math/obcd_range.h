// An interval of two decimal numbers {low, high}.
#pragma once

#include "numbers/engine/bcd_records.h"

struct OBCDRange {
  OBCD low;
  OBCD high;

  // [0, 1].
  OBCDRange();
  OBCDRange(const OBCD& lo, const OBCD& hi) : low(lo), high(hi) {}

  // The range with the same centre, (low + high) / 2, and the half-width
  // (high − low) / 2 times the factor.
  OBCDRange* ScaleAboutCentre(OBCDRange* out, const OBCD& factor) const;
  // high − low.
  OBCD Width() const;
  // Both ends finite numbers.
  bool IsFinite() const;
  // [max(a.low, b.low), min(a.high, b.high)]; out may be a or b.
  static OBCDRange* Intersect(OBCDRange* out, const OBCDRange& a, const OBCDRange& b);
};
static_assert(sizeof(OBCDRange) == 24);
