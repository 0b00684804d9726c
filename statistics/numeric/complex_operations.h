// Complex operations on CBCD pairs that complete the decimal layer's
// complex arithmetic with the engine's handling of special values: an error
// part wins (moved into the real part), TRUE, FALSE or undefined make the
// pair (undefined, 0). Each works in place on its first operand.
#pragma once

#include <cstdint>

#include "numbers/complex_pair.h"

// BcdCompare flags of |a| and |b|: 1, 2, 4; 240 (a then holds its modulus
// pair with the error) when they cannot be compared.
uint16_t StatComplexCompareAbs(CBCD* a, const CBCD* b);
// 1 when both parts are zero, 6 otherwise; an error part gives its code.
uint16_t StatComplexIsZero(CBCD* z);
// z = e^z; a non-real z with complex not allowed gives 16.
uint16_t StatComplexExp(CBCD* z, uint16_t complexAllowed);
uint16_t StatComplexNegate(CBCD* z);
uint16_t StatComplexSquare(CBCD* z);
// Real part = the argument of z in the unit, imaginary part = 0.
uint16_t StatComplexArgument(CBCD* z, uint16_t unit);
// Copies one number (source first).
void StatCopyNumber(const OBCD* source, OBCD* target);
