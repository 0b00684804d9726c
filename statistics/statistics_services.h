// Services of the statistics engine that the algebra kernel's commands and
// the financial engine call, under the names those callers use. So far the
// integer test of settings values; the distributions and the numeric
// integration join here as the engine is built.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

// The error code of an error value; 16 when x is not an integer (also for
// infinities and undefined); else 0.
uint16_t StatCheckIntegral(const OBCD* x);
