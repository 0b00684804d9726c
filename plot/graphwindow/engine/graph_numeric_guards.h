// Numeric guards shared by the graph computations.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

// 84 when the value's decimal exponent is 998 or more (too large to draw).
uint32_t CheckViewValueExponent(const OBCD& value);
// The three guards of both graph windows' G-Solve searches.
// value becomes exactly 0 when its exponent is more than 8 below the
// reference's (a dot size): rounding residue at an axis, the flush of every
// scan sample.
void SnapToZeroRelative(OBCD& value, const OBCD& reference);
// TRUE becomes 1, FALSE 0; other values stay: the normalisation of a Newton
// iterate and of a function value.
void BooleanToNumber(OBCD& value);
// 10^(E - 8), E the decimal exponent of the dot size (0 for a zero or
// non-finite one): a root nearer 0 than this is tried at exactly 0.
OBCD NearZeroThreshold(const OBCD& dot);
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
