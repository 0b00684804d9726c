// Powers, roots and logarithms of OBCD numbers: x := f(x) (x := x^y for
// BcdPower), returning 0 or an error code. Each settles the special values
// itself: 17 for an argument outside the domain (square root or logarithm
// of a negative number), 16 for a negative base with an exponent that is
// not an integer; infinities, zero, one and undefined results return 0. A
// finite argument is computed by the current engine and rounded to 15
// significant digits.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

uint16_t BcdSqrt(OBCD* x);
uint16_t BcdSquare(OBCD* x);
uint16_t BcdReciprocal(OBCD* x);
uint16_t BcdExp(OBCD* x);
uint16_t BcdPow10(OBCD* x);
// 10^x - 1, exact for small x (no cancellation).
uint16_t BcdPow10MinusOne(OBCD* x);
uint16_t BcdLn(OBCD* x);
uint16_t BcdLog10(OBCD* x);
// log10(1 + x), exact for small x.
uint16_t BcdLog10OnePlus(OBCD* x);
uint16_t BcdPower(OBCD* x, const OBCD* y);
