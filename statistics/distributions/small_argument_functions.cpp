#include "statistics/distributions/small_argument_functions.h"

#include <cstdint>

#include "statistics/core/stat_numbers.h"
#include "statistics/distributions/gamma_functions.h"

OBCD StatLnOneMinus(const OBCD& p) {
  // ln(1 + t) = t - φ(t) with t = -p; φ keeps its digits for small t.
  OBCD t = StatNegated(p);
  return StatDifference(t, StatLogOnePlusRemainder(t));
}

OBCD StatExpMinusOne(const OBCD& x) {
  if (!StatLess(StatAbsOf(x), StatDecimal("0.1"))) return StatDifference(StatExpOf(x), StatDigit(1));
  // x + x²/2! + ...: 17 terms reach 1E-17 of the sum for |x| < 0.1.
  OBCD sum = StatDigit(0);
  for (int32_t k = 18; k >= 1; --k) {
    OBCD kk{};
    BcdFromInt32(k, &kk);
    sum = StatProduct(StatQuotient(x, kk), StatSum(StatDigit(1), sum));
  }
  return sum;
}
