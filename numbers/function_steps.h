// Steps shared by the elementary functions of the number layer: the common
// finite computation of a one-operand engine slot and the fixed results
// that the functions write for special arguments.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

namespace bcd_steps {

// Unpack x, run the slot, round to 15 digits (skipped for a result that is
// not finite) and pack the result over x.
void RunRounded(OBCD* x, uint32_t (*slot)(BcdWorkNumber* x));

// All 12 bytes written: 1 (digit 1, word 0x1000) or -1 (word 0x6000).
void MakeOne(OBCD* x, bool negative);
// The sign of a finite x by slot 17: true when negative.
bool IsNegative(const OBCD* x);
// A finite x compared with 1 or -1 by slot 16: 1 equal, 2 less, 4 greater.
uint16_t CompareWithOne(const OBCD* x, bool negative_one);

}  // namespace bcd_steps
