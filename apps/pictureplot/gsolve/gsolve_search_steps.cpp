/*
 * Supplies the value helpers and the sample walk that a search over the view is built on.
 * GSolveScan::Next counts its calls, computes the sample, flushes it near 0 and tests it against
 * the edge; only an accepted sample moves the index and the last position inside. The scan keeps a
 * reference to the view, so the view must outlive it.
 */
#include "apps/pictureplot/gsolve/gsolve_search_steps.h"

#include "numbers/obcd_values.h"
#include "numbers/rounding.h"
#include "plot/graphwindow/graph_numeric_guards.h"
#include "plot/graphwindow/point/graph_analysis_ops.h"

namespace gsolve {

OBCD Abs(OBCD x) {
  BcdAbs(&x);
  return x;
}

OBCD Half(const OBCD& x) { return NormalisedBcd(ObcdDivideByInt(x, 2)); }

OBCD Rounded(OBCD x, uint16_t digits) {
  BcdRoundSignificant(&x, digits);
  return x;
}

bool IsExactZero(const OBCD& value) { return IsFiniteValue(value) && ObcdIsZero(value); }

bool Beyond(const OBCD& a, const OBCD& b, bool forward) {
  return forward ? ObcdGreater(a, b) != 0 : ObcdLess(a, b) != 0;
}

bool PassesPrevious(const OBCD& x, const OBCD& p, bool forward) {
  if (!IsFiniteValue(p)) return true;
  return Beyond(x, p, forward) && !IsRelativelyClose(p, x);
}

GSolveScan::GSolveScan(const GSolveView& view, const OBCD& start, const OBCD& step, bool forward, int32_t firstIndex)
    : view_(view),
      start_(start),
      step_(step),
      edge_(forward ? view.record.xmax : view.record.xmin),
      lastInside_(start),
      forward_(forward),
      index_(firstIndex),
      // The columns of the plot area twice over, in half dots, and a margin:
      // a scan from inside the view passes the edge long before.
      limit_(4 * (view.right - view.left + 4)) {}

bool GSolveScan::Next(OBCD* x) {
  // The step must be positive; direction comes from the index, which counts down leftwards. For
  // columns 2 to 310 the limit is 4 × 312 = 1248 samples.
  if (!IsFiniteValue(step_) || ObcdGreater(step_, 0) == 0 || ++taken_ > limit_) return false;
  // Computed from the start each time, so rounding errors do not add up along the scan.
  OBCD v = NormalisedBcd(ObcdPlus(start_, NormalisedBcd(ObcdTimesInt(step_, index_))));
  SnapToZeroRelative(v, view_.record.xdot);
  if (!IsFiniteValue(v) || Beyond(v, edge_, forward_)) return false;
  index_ += forward_ ? 1 : -1;
  lastInside_ = v;
  *x = v;
  return true;
}

}  // namespace gsolve
