// Big integers to and from 12-byte decimal numbers.
#pragma once

#include <cstdint>

#include "algebra/numbers/integers/bigint.h"
#include "numbers/engine/bcd_records.h"

// The value as a decimal (rounded beyond 15 significant digits); consumes b.
// status: 0, or the kernel error code of the first step whose result was not
// finite (the partly built value is left in out).
OBCD* BigIntToReal(OBCD* out, BigInt* b, uint32_t* status);
// trunc(|x|) with x's sign, exactly; raises the value's error code, or 15,
// unless x is finite. Values of 256^254 and beyond take the overflow state.
BigInt* BigIntFromReal(const OBCD& x);
