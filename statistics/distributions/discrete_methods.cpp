/*
 * Both methods see a distribution only through the callbacks in StatDiscreteKernels and hand its
 * context back to them unread. The range method forms a difference of two cumulative values and
 * turns to the point callback when that difference vanishes. The bisection uses the cumulative
 * callback alone, narrowing a bracket of integers until it meets the area exactly or the bracket
 * closes.
 */
#include "statistics/distributions/discrete_methods.h"

#include "numbers/arithmetic.h"
#include "statistics/core/argument_checks.h"
#include "statistics/core/shell_services.h"
#include "statistics/core/stat_numbers.h"
#include "statistics/distributions/distribution_shared.h"

uint16_t StatDiscreteCdfRange(const StatDiscreteKernels& kernels, OBCD lower, OBCD upper, const OBCD& widest,
                              OBCD* out) {
  const OBCD zero = StatDigit(0), one = StatDigit(1);
  *out = zero;
  if (uint16_t code = StatCheckInteger(&lower)) return code;
  if (uint16_t code = StatCheckInteger(&upper)) return code;
  if (StatGreater(lower, upper)) return kStatDomain;
  if (StatLess(lower, zero)) lower = zero;
  if (StatLess(upper, zero)) return kStatOk;
  OBCD fu{};
  uint16_t code = kernels.cumulative(kernels.context, upper, &fu);
  *out = fu;
  if (code != 0) return code;
  OBCD below = StatDifference(lower, one);
  // With lower at 0, below is -1 and F(upper), already in out, is the whole answer.
  if (StatLess(below, zero)) return kStatOk;
  OBCD fl{};
  uint16_t c = kernels.cumulative(kernels.context, below, &fl);
  OBCD d = fu;
  BcdSubtractBuiltin(&d, &fl);
  *out = d;
  if (!StatDifferenceVanished(d, fl)) return c;
  // Both cumulative values agree to all their digits: the interval's
  // probability lies below their resolution, so sum it point by point.
  if (StatDifferenceVanishedAtOne(d, fl)) {
    OBCD p{};
    if (uint16_t pc = kernels.point(kernels.context, lower, &p)) return pc;
    if (StatEqual(p, zero)) return kStatOk;
  }
  // With widest at 4000, bounds 10 and 4009 differ by 3999 and are summed; 10 and 4010 keep the
  // vanished difference.
  if (!StatLess(StatDifference(upper, lower), widest)) return kStatOk;
  OBCD sum = zero;
  for (OBCD k = lower; !StatGreater(k, upper); StatAddTo(&k, one)) {
    if (uint32_t stop = PollCalculationBreak()) return static_cast<uint16_t>(stop);
    OBCD p{};
    if (uint16_t pc = kernels.point(kernels.context, k, &p)) return pc;
    StatAddTo(&sum, p);
    *out = sum;
  }
  *out = sum;
  return kStatOk;
}

uint16_t StatDiscreteBisection(const StatDiscreteKernels& kernels, const OBCD& area, OBCD lo, OBCD hi, OBCD x,
                               OBCD* out) {
  const OBCD half = StatDecimal("0.5");
  if (uint32_t stop = PollCalculationBreak()) return static_cast<uint16_t>(stop);
  for (;;) {
    OBCD f{};
    if (uint16_t code = kernels.cumulative(kernels.context, x, &f)) return code;
    // Compared as they are: a difference of two areas near 1 that the
    // guarded subtraction zeroes is no hit.
    uint16_t order = StatCompare(f, area);
    if (order == 1) {
      *out = x;
      return kStatOk;
    }
    // Either move keeps F(lo) < area <= F(hi), which makes hi the answer once the bracket closes.
    if (order == 2)
      lo = x;
    else
      hi = x;
    // From lo 4 and hi 5 the midpoint 4.5 truncates to 4, equal to lo: no integer is left between
    // them.
    OBCD m = StatProduct(StatSum(lo, hi), half);
    BcdIntPart(&m);
    if (StatEqual(m, lo)) {
      *out = hi;
      return kStatOk;
    }
    x = m;
    if (uint32_t stop = PollCalculationBreak()) return static_cast<uint16_t>(stop);
  }
}
