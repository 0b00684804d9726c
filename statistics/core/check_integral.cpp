/*
 * Decides whether a number is whole by cutting off its integer part: 3 leaves 0 and passes, 3.5
 * leaves 0.5 and fails.
 */
#include "numbers/comparisons.h"
#include "numbers/obcd.h"
#include "numbers/rounding.h"
#include "statistics/core/statistics_services.h"

uint16_t StatCheckIntegral(const OBCD* x) {
  if (uint16_t code = BcdErrorCode(x)) return code;
  constexpr uint16_t kNotInteger = 16;
  if (BcdClassify(x) != kBcdClassFinite) return kNotInteger;
  OBCD fraction = *x;
  BcdFracPart(&fraction);
  return BcdTestZero(&fraction) == kBcdRelEqual ? 0 : kNotInteger;
}
