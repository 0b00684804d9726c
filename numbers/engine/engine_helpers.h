// Helpers of the number layer that belong to the built-in engine: small
// constructors of work numbers and constants, the fractional-part test and
// the arctangent in an angle unit.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

// 1 when the fractional part of x is not zero, else 0.
uint32_t BcdHasFraction(const OBCD* x);
// n above 10: returns 16 and writes nothing. Otherwise clears bytes 0..13 of
// w and makes it n (0..10); returns 0.
uint32_t BcdWorkFromDigit(uint16_t n, BcdWorkNumber* w);

// Special values, written as byte 0 (and the exponent word) only.
OBCD* BcdSetUndefined(OBCD* x);
BcdWorkNumber* BcdSetUndefined(BcdWorkNumber* w);
BcdWorkNumber* BcdWorkSetPlusInfinity(BcdWorkNumber* w);
BcdWorkNumber* BcdWorkSetMinusInfinity(BcdWorkNumber* w);
void BcdWorkSetError(uint16_t code, BcdWorkNumber* w);

// Work constants (bytes 0..13 written): pi to 23 digits, 180, 200, 0.9 and
// pi/200 to 23 digits.
void BcdWorkSetPi(BcdWorkNumber* w);
void BcdWorkSet180(BcdWorkNumber* w);
void BcdWorkSet200(BcdWorkNumber* w);
void BcdWorkSetNineTenths(BcdWorkNumber* w);
void BcdWorkSetPiOver200(BcdWorkNumber* w);

// Argument limits (bytes 0..11 written): 9 x 10^9, 1.57079632679489 x 10^8,
// 10^10, 10^-7 and 5 x 10^999.
void BcdSetDegreeLimit(OBCD* x);
void BcdSetRadianLimit(OBCD* x);
void BcdSetGradLimit(OBCD* x);
void BcdSetTenToMinus7(OBCD* x);
void BcdSetFiveE999(OBCD* x);

// Arctangent of x in the angle unit (0 degrees, 1 radians, other grads):
// an error value returns its code; an infinity gives the quarter turn of its
// sign; TRUE, FALSE and undefined give undefined. Returns 0 otherwise.
uint32_t BcdAtanInUnit(BcdWorkNumber* x, uint16_t unit);
