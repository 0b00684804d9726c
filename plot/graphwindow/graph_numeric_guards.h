// Numeric guards shared by the graph computations.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

// 84 when the value's decimal exponent is 998 or more (too large to draw).
uint32_t CheckViewValueExponent(const OBCD& value);
// value becomes exactly 0 when its exponent is more than 8 below the
// reference's: rounding residue at an axis.
void SnapToZeroRelative(OBCD& value, const OBCD& reference);
// TRUE becomes 1, FALSE 0; other values stay.
void BooleanToNumber(OBCD& value);
// 0 for code 0; the codes that only mean "no value at this point" (3, 14,
// 15, 16, 17, 18, 27, 53) make the value undefined and answer 0; any other
// code is a real error: 1.
uint32_t AcceptUndefinedResult(uint32_t code, OBCD& value);
// Whether the value is a finite number; the value normalised.
bool IsFiniteValue(const OBCD& value);
OBCD NormalisedBcd(OBCD value);
// 10 to the power value, and the common logarithm, on the built-in engine.
OBCD ViewPow10(OBCD value);
OBCD ViewLog10(OBCD value);
