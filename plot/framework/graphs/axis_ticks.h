// The ticks of a Graph's axis: at the multiples of the spacing s inside
// (lo, hi), and which of them carry a label (the extreme ones, when labels
// are on). Shared by the axes and the probe.
#pragma once

#include "numbers/obcd_values.h"

// At most this many ticks or grid lines in one direction: a spacing that
// does not match the view (or is lost in the digits) draws no more.
inline constexpr int kMaxAxisTicks = 1000;

// The ticks of one axis at the multiples of s inside (lo, hi); draw(t) for
// each, label(t) for the extreme ones when labels are on.
template <class Tick, class Label>
inline void AxisTicks(const OBCD& lo, const OBCD& hi, const OBCD& s, bool labels, Tick&& tick, Label&& label) {
  int n = 0;
  if (ObcdLess(lo, 0) && ObcdLess(0, hi)) {
    OBCD last{};
    bool any = false;
    for (OBCD t = s; ObcdLess(t, hi) && n < kMaxAxisTicks; t = ObcdPlus(t, s), ++n) {
      tick(t);
      last = t;
      any = true;
    }
    if (labels && any) label(last);
    any = false;
    n = 0;
    for (OBCD t = ObcdNegate(s); ObcdGreater(t, lo) && n < kMaxAxisTicks; t = ObcdMinus(t, s), ++n) {
      tick(t);
      last = t;
      any = true;
    }
    if (labels && any) label(last);
    return;
  }
  const OBCD t0 = ObcdMultiply(ObcdCeilValue(ObcdDivide(lo, s)), s);
  if (labels && !ObcdIsZero(t0) && ObcdKindClass(t0) == kBcdClassFinite) label(t0);
  // A spacing lost in the digits of t0 draws no ticks.
  if (ObcdIsZero(ObcdMinus(ObcdPlus(t0, s), t0))) return;
  OBCD last{};
  bool any = false;
  for (OBCD t = t0; ObcdLess(t, hi) && n < kMaxAxisTicks; t = ObcdPlus(t, s), ++n) {
    tick(t);
    last = t;
    any = true;
  }
  if (labels && any) label(last);
}

