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
};
static_assert(sizeof(OBCDRange) == 24);
