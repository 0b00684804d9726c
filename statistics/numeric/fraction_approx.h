// Decimal to fraction: splits a decimal x into its integer part and a
// fraction num/den, the first candidate of a bracketing search over
// fractions that matches the fractional part to within the precision the
// decimal carries (p significant digits; callers pass 15).
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

// x becomes its integer part (truncated); num carries the sign of x, den is
// positive. 0; 18 "No Solution" (stored in x) when the denominator reaches
// 10^p first; an error value's code. A value that is not a finite number
// answers its error code, or 18 for an infinity, with x, num and den as
// they were.
uint16_t StatFractionApprox(OBCD* x, OBCD* num, OBCD* den, uint16_t p);
uint16_t StatFractionApprox15(OBCD* x, OBCD* num, OBCD* den);
uint16_t StatFractionApproxDigits(OBCD* x, OBCD* num, OBCD* den, uint16_t p);
