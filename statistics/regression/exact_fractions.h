// Exact fractions for the statistics engine's linear-system solver: a real
// quantity held as numerator/denominator of two integers below 1E14 while
// that is possible, else as a decimal. Byte 9 of the numerator, which a
// decimal number otherwise keeps zero, is the flag: 0 exact, non-zero
// decimal (the value is then the numerator and the denominator is 1).
// Short decimal data so give solutions without rounding noise.
#pragma once

#include <cstdint>

#include "numbers/complex_pair.h"
#include "numbers/engine/bcd_records.h"

struct StatFraction {
  OBCD num;
  OBCD den;
};

struct StatComplexFraction {
  StatFraction re;
  StatFraction im;
};

// 0 (exact), 18 (the decimal kept: not finite, exponent outside -13..12, or a
// numerator of 1E14 or more), or an arithmetic error's code.
uint16_t StatFracFromDecimal(const OBCD& x, StatFraction* out);
// A decimal fraction made exact when it can be (failure leaves it decimal).
uint16_t StatFracExactify(StatFraction* f);
// Reduced by the gcd with the denominator positive; 18 for a decimal.
uint16_t StatFracReduce(StatFraction* f);
uint16_t StatFracToDecimal(const StatFraction& f, OBCD* out);
uint16_t StatFracAdd(StatFraction* a, const StatFraction& b);
uint16_t StatFracSubtract(StatFraction* a, const StatFraction& b);
uint16_t StatFracMultiply(StatFraction* a, const StatFraction& b);
uint16_t StatFracDivide(StatFraction* a, const StatFraction& b);
uint16_t StatFracNegate(StatFraction* f);
// 1 zero, 6 non-zero, 240 an error value.
uint16_t StatFracTestZero(const StatFraction& f);
// Euclid on positive integers: a := gcd(a, b).
uint16_t StatGcd(OBCD* a, const OBCD& b);

uint16_t StatCFracFromComplex(const CBCD& z, StatComplexFraction* out);
// The imaginary part's code.
uint16_t StatCFracToComplex(const StatComplexFraction& z, CBCD* out);
uint16_t StatCFracExactify(StatComplexFraction* z);
uint16_t StatCFracSubtract(StatComplexFraction* a, const StatComplexFraction& b);
uint16_t StatCFracMultiply(StatComplexFraction* a, const StatComplexFraction& b);
uint16_t StatCFracDivide(StatComplexFraction* a, const StatComplexFraction& b);
uint16_t StatCFracNegate(StatComplexFraction* z);
// 1 when both numerators are zero, 6 otherwise, or an error value's code.
uint16_t StatCFracIsZero(const StatComplexFraction& z);
// |z| as a decimal real part, imaginary part exact 0/1.
uint16_t StatCFracAbs(StatComplexFraction* z);
