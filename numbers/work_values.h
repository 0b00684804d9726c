// Arithmetic on 23-digit work values (BcdWorkNumber) with the number layer's
// tables of special values, and without rounding: the operations the
// complex routines and the integer remainder use to keep intermediate
// results exact to 23 digits.
//
// Each treats its operands as BcdAdd ... BcdDivide treat OBCD numbers:
// error propagation first (an error second operand is copied whole, 16
// bytes), TRUE, FALSE and undefined operands give undefined, infinities as
// in the tables of those operations, written into the work form. Returns 0
// or an error code.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

uint16_t BcdWorkAdd(BcdWorkNumber* a, const BcdWorkNumber* b);
uint16_t BcdWorkSubtract(BcdWorkNumber* a, const BcdWorkNumber* b);
uint16_t BcdWorkMultiply(BcdWorkNumber* a, const BcdWorkNumber* b);
// A finite dividend over an infinite divisor gives a work zero (bytes 0..13
// cleared).
uint16_t BcdWorkDivide(BcdWorkNumber* a, const BcdWorkNumber* b);
// +inf stays; a negative finite x or -inf becomes the work error value 17;
// TRUE, FALSE and undefined become undefined.
uint16_t BcdWorkSqrt(BcdWorkNumber* x);
// x * x.
uint16_t BcdWorkSquare(BcdWorkNumber* x);
// x * 10^n: an infinity gives the work error value 8, zero stays, n >= 1999
// gives the infinity of x's sign and n <= -1999 a work zero.
uint16_t BcdWorkScalePow10(BcdWorkNumber* x, int16_t n);

// x as a work value: its 15 digits, the extra digits zero (any kind of
// value is carried over as the engine unpacks it).
BcdWorkNumber BcdWorkOf(const OBCD& x);
// w rounded to 15 digits when finite, as an OBCD.
OBCD BcdRoundedOf(BcdWorkNumber w);
// The value of a two-operand work operation on copies, for formulas:
// BcdWorkValue<BcdWorkAdd>(a, b) is a + b (an error travels in the value).
template <uint16_t (*Operation)(BcdWorkNumber*, const BcdWorkNumber*)>
BcdWorkNumber BcdWorkValue(BcdWorkNumber a, const BcdWorkNumber& b) {
  Operation(&a, &b);
  return a;
}
