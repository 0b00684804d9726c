// The four basic operations: a := a op b. Special operands (infinities,
// undefined, TRUE, FALSE) are decided here by fixed tables; only two finite
// numbers reach the engine, whose work result is rounded to 15 digits.
// Each returns 0 or the error code of an error operand.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

uint16_t BcdAdd(OBCD* a, const OBCD* b);
uint16_t BcdSubtract(OBCD* a, const OBCD* b);
uint16_t BcdMultiply(OBCD* a, const OBCD* b);
uint16_t BcdDivide(OBCD* a, const OBCD* b);
// As BcdAdd and BcdSubtract, but always on the built-in engine, which sets a
// sum or difference to exactly zero when its first non-zero digit falls 13 or
// more places below the leading digit of the larger operand.
uint16_t BcdAddBuiltin(OBCD* a, const OBCD* b);
uint16_t BcdSubtractBuiltin(OBCD* a, const OBCD* b);
