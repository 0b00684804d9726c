// Comparisons and tests. The four relation operations return a relation code
// (1 equal or zero, 2 less or negative, 4 greater or positive, 6 not equal or
// non-zero) and change their first operand only when they return 240: it then
// holds what explains the failure (an error value, error 32 or undefined).
// The six boolean comparisons leave TRUE or FALSE in byte 0 of a and return a
// status code.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

uint16_t BcdCompare(OBCD* a, const OBCD* b);
uint16_t BcdSign(OBCD* x);
uint16_t BcdCompareEqual(OBCD* a, const OBCD* b);
uint16_t BcdTestZero(OBCD* x);

uint16_t BcdEqualToBool(OBCD* a, const OBCD* b);
uint16_t BcdNotEqualToBool(OBCD* a, const OBCD* b);
uint16_t BcdLessToBool(OBCD* a, const OBCD* b);
uint16_t BcdGreaterToBool(OBCD* a, const OBCD* b);
uint16_t BcdLessOrEqualToBool(OBCD* a, const OBCD* b);
uint16_t BcdGreaterOrEqualToBool(OBCD* a, const OBCD* b);
