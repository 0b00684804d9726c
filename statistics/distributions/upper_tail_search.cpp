/*
 * Finds the x at which a caller's decreasing tail function equals a given area. The first loop
 * raises hi tenfold, with lo following at the last point whose tail was still too large; the
 * second halves that bracket. Both reach the tail through the function pointer and its opaque
 * context, and poll for Break on each pass.
 */
#include "statistics/distributions/upper_tail_search.h"

#include "numbers/arithmetic.h"
#include "statistics/core/shell_services.h"
#include "statistics/core/stat_numbers.h"

uint16_t StatUpperTailInverseSearch(const OBCD& area, StatUpperTailFn tail, const void* context, OBCD* out) {
  const OBCD zero = StatDigit(0), half = StatDecimal("0.5"), ten = StatDigit(10), limit = StatDecimal("9E999");
  OBCD lo = zero, hi = ten;
  while (StatLess(hi, limit)) {
    if (uint32_t stop = PollCalculationBreak()) {
      BcdSetError(stop, out);
      return BcdErrorCode(out);
    }
    OBCD q{};
    if (uint16_t code = tail(context, hi, &q)) return code;
    if (StatEqual(q, zero)) {  // the tail underflowed: one step back
      hi = StatProduct(hi, half);
      if (uint16_t code = tail(context, hi, &q)) return code;
    }
    // Compared as they are: a difference of two areas near 1 that the
    // guarded subtraction zeroes is no hit.
    uint16_t order = StatCompare(q, area);
    if (order == 1) {
      *out = hi;
      return kStatOk;
    }
    // An order of 2 means q is below area, so the root lies between lo and hi; if that first
    // happens at 100, bisection starts at 55.
    if (order == 2) break;
    lo = hi;
    hi = StatProduct(hi, ten);
    if (!StatLess(hi, limit)) {
      BcdSetError(kStatCalculation, out);
      return kStatCalculation;
    }
  }
  for (int n = 0;; ++n) {
    if (uint32_t stop = PollCalculationBreak()) return static_cast<uint16_t>(stop);
    OBCD mid = StatProduct(StatSum(lo, hi), half);
    OBCD q{};
    if (uint16_t code = tail(context, mid, &q)) return code;
    OBCD replaced{};
    if (StatGreater(q, area)) {
      replaced = lo;
      lo = mid;
    } else {
      replaced = hi;
      hi = mid;
    }
    if (n > 100) return kStatCalculation;
    // Once the digits cannot split the bracket further, the midpoint equals the end it replaces,
    // which ends the search without a tolerance.
    if (StatEqual(replaced, mid)) {
      *out = mid;
      return kStatOk;
    }
  }
}
