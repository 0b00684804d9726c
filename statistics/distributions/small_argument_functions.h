// ln(1 - p) and e^x - 1 without the cancellation of their direct forms at a
// small argument: 1 - p and e^x both round to 15 digits near 1, which keeps
// only the digits of p or x that survive the subtraction.
#pragma once

#include "numbers/engine/bcd_records.h"

// ln(1 - p) for p < 1.
OBCD StatLnOneMinus(const OBCD& p);
// e^x - 1.
OBCD StatExpMinusOne(const OBCD& x);
