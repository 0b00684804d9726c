// Cost, selling price and margin (the margin is a percentage of the
// selling price). None of them checks its values: SEL = 0 or MRG = 100
// give the decimal library's error values.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

// CST = SEL (1 - MRG / 100); the factor on the built-in engine, the last
// multiplication in the caller's mode.
uint16_t FinCost(OBCD* out, OBCD margin, OBCD sell);
// SEL = CST / (1 - MRG / 100); built-in engine.
uint16_t FinSell(OBCD* out, OBCD cost, OBCD margin);
// MRG = 100 (1 - CST / SEL); the last multiplication in the caller's mode.
uint16_t FinMargin(OBCD* out, OBCD cost, OBCD sell);
