// The built-in engine's four basic operations fused with rounding to 15
// digits and packing, for two normal OBCD numbers: each computes a := the
// bytes that unpacking a and b, running the built-in routine (slot 7, 8, 9,
// 10, 65 or 66), rounding the work result (slot 27) and packing it (slot 1)
// leave, without building the 23-digit work result.
//
// Normal here means: kind nibble 0 with a first digit from 1 to 9, decimal
// digits, and an exponent word of four decimal digits for an exponent from
// -999 to 999 (with or without the sign flag 0x5000). For any other operand,
// and for a result whose exponent leaves that range on the way (an infinity
// or zero from overflow or underflow), a function returns false and leaves a
// unchanged, and the caller takes the ordinary path.
#pragma once

#include "numbers/engine/bcd_records.h"

// a := a + b (subtract: a - b). guarded selects the routine of slots 65 and
// 66, which makes a difference exactly zero when its first 13 positions
// cancel.
bool BcdRoundedAddSubtract(OBCD* a, const OBCD* b, bool subtract, bool guarded);
bool BcdRoundedMultiply(OBCD* a, const OBCD* b);
bool BcdRoundedDivide(OBCD* a, const OBCD* b);
