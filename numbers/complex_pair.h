// Complex arithmetic on pairs of OBCD numbers: sum, difference, product,
// quotient, modulus and principal square root, and the test whether a pair
// is real. The quotient, modulus and square root scale their operands by
// powers of ten so that intermediate products neither overflow nor
// underflow.
//
// Every operation returns 0 or an error code; an error in any part ends up
// in the real part of the first operand with its code.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

// The real part, then the imaginary part: 24 bytes.
struct CBCD {
  OBCD re;
  OBCD im;
};
static_assert(sizeof(CBCD) == 24);

uint16_t CbcdAdd(CBCD* a, const CBCD* b);
uint16_t CbcdSubtract(CBCD* a, const CBCD* b);
uint16_t CbcdMultiply(CBCD* a, const CBCD* b);
uint16_t CbcdDivide(CBCD* a, const CBCD* b);
// Real part := |z|, imaginary part := 0.
uint16_t CbcdAbs(CBCD* z);
// The principal square root. Mode 1 accepts only real arguments (error 17
// otherwise); callers pass mode 2 for complex results.
uint16_t CbcdSqrt(CBCD* z, uint16_t mode);
// 240 when either part is an error value; else 1 when the imaginary part
// is a finite zero (the pair is real), 2 otherwise.
uint16_t BcdComplexIsReal(const CBCD* z);

// The integer remainder x - trunc(x / y) y, with the sign of x: 16 for an
// operand that is not an integer or not below 1e23 in magnitude; undefined
// for a zero divisor or an operand that is not finite.
uint16_t BcdMod(OBCD* x, const OBCD* y);
