// An interval of two decimal numbers {low, high}: the axis ranges of the
// graphs and the domains of the geometry's graphs, with the choice of a
// "nice" value near its middle (a multiple of a power of ten, or of its
// half, quarter or tenth) that places an axis or a label.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

class QVReadFile;
class QVWriteFile;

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

  // low, then high, as stream decimals.
  void Read(QVReadFile& file);
  void Write(QVWriteFile& file) const;
  // Each finite bound normalised, or rounded to that many significant digits.
  void Normalize();
  void RoundSignificant(uint16_t digits);
  // Both bounds finite with magnitude below 10^7, and high − low at least
  // 10^-10.
  bool IsValid() const;
  // [min of the lows, max of the highs]; out may be a or b.
  static OBCDRange* Union(OBCDRange* out, const OBCDRange& a, const OBCDRange& b);
  // As Intersect, but an empty result collapses to [low, low].
  static OBCDRange* Intersection(OBCDRange* out, const OBCDRange& a, const OBCDRange& b);
  // The multiple of step nearest the middle of the range, counted down from
  // the largest multiple at or below high; false when no multiple lies above
  // low.
  bool CentralMultiple(const OBCD& step, OBCD* out) const;
  // The first central multiple of p, p/2, p/4, p/10 with p the power of ten
  // that covers the width (10^-4 … 10^5); the midpoint when none.
  OBCD* NiceCentre(OBCD* out) const;
};

// The short value that [low, high] picks: NiceCentre of the range (a
// chart drag lands on it, the pie's sector ends too).
inline OBCD PickRoundValue(const OBCD& low, const OBCD& high) {
  OBCD out{};
  OBCDRange(low, high).NiceCentre(&out);
  return out;
}
static_assert(sizeof(OBCDRange) == 24);
