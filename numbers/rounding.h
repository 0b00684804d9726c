// One-operand operations that change the sign or the precision of a number:
// x := f(x), returning 0 or an error code (8 for an infinity that cannot be
// rounded or scaled, 16 for a digit count outside 1 to 15).
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

uint16_t BcdAbs(OBCD* x);
uint16_t BcdNegate(OBCD* x);
// -1, 0 or 1.
uint16_t BcdSignum(OBCD* x);
// Integer part toward zero; x less its integer part; greatest integer <= x.
uint16_t BcdIntPart(OBCD* x);
uint16_t BcdFracPart(OBCD* x);
uint16_t BcdIntg(OBCD* x);
// Nearest integer, halves away from zero.
uint16_t BcdRoundToInteger(OBCD* x);
// Rounded half away from zero at significant digit n, keeping n - 1 digits.
uint16_t BcdRoundSignificant(OBCD* x, uint16_t n);
// Cut after significant digit n - 1, the last kept digit raised by one when
// digit n is not 0.
uint16_t BcdRoundDecimals(OBCD* x, uint16_t n);
// x × 10^n.
uint16_t BcdScalePow10(OBCD* x, int16_t n);
