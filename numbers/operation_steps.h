// Steps that every number operation shares: error propagation first, then
// the finite computation through the engine's work form.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"
#include "numbers/engine/engine_dispatch.h"

namespace bcd_steps {

// Error propagation of a one-operand operation: true (and *status set to the
// code) when x is an error value; x is left unchanged.
bool PropagateError(const OBCD* x, uint16_t* status);
// Two operands: a's error returns its code and leaves a; otherwise b's error
// is copied over a and its code returned.
bool PropagateErrors(OBCD* a, const OBCD* b, uint16_t* status);

// Unpack a and b, run the two-operand slot, round to 15 digits (skipped for a
// result that is not finite) and pack the result over a.
using WorkSlot2 = uint32_t (*)(BcdWorkNumber* a, const BcdWorkNumber* b);
using WorkSlot2Mutable = uint32_t (*)(BcdWorkNumber* a, BcdWorkNumber* b);
void RunRounded(OBCD* a, const OBCD* b, WorkSlot2 slot);
void RunRounded(OBCD* a, const OBCD* b, WorkSlot2Mutable slot);
// The fast path of RunRounded for the basic operations. While the built-in
// table is current and a and b are both finite (kind nibble 0, so neither is
// an error value either), a := the bytes that RunRounded with the operation's
// slot would leave, from the built-in routine run directly and rounding and
// packing done in one step; returns true. Otherwise returns false and leaves
// a as it is. The guarded operations (slots 65 and 66) also need mode 1, as
// their dispatch switches the engine for the call in any other mode.
enum class BuiltinOp : uint8_t { kAdd, kSubtract, kMultiply, kDivide, kAddGuarded, kSubtractGuarded };
bool RunBuiltinRounded(OBCD* a, const OBCD* b, BuiltinOp op);
// True when the built-in table holds the routines that the fast paths run
// in place of the slots' dispatch (checked once).
bool BuiltinRoutinesInPlace();
// True while the fast paths give the dispatch's bytes: the built-in table
// current and holding its own routines, and for the guarded operations mode
// 1. The fused operations of engine_rounded_ops.h may then run first.
inline bool BuiltinFastPathOpen(bool guarded) {
  if (!BcdBuiltinTableCurrent() || (guarded && BcdGetEngineMode() != 1)) return false;
  static const bool in_place = BuiltinRoutinesInPlace();
  return in_place;
}
// Unpack x, run the one-operand slot (with n), pack without rounding.
void RunUnrounded(OBCD* x, uint32_t (*slot)(BcdWorkNumber* x));
void RunUnrounded(OBCD* x, uint16_t n, uint32_t (*slot)(BcdWorkNumber* x, uint16_t n));

// Byte 0 := 0x80, the rest kept.
void MakeUndefined(OBCD* x);
// Byte 0 := 0x40 and the word 0x1000 (plus) or 0x6000 (minus), the rest kept.
void MakeInfinity(OBCD* x, bool negative);
// Byte 0 := 0xF0 and the word := code; returns code.
uint16_t MakeError(OBCD* x, uint16_t code);
// The sign of an infinity from its class code.
inline bool IsMinusInfinity(uint16_t klass) { return klass == kBcdClassMinusInfinity; }
inline bool IsInfinity(uint16_t klass) {
  return klass == kBcdClassPlusInfinity || klass == kBcdClassMinusInfinity;
}
// TRUE, FALSE or undefined.
inline bool IsLogicalOrUndefined(uint16_t klass) {
  return klass == kBcdClassTrue || klass == kBcdClassFalse || klass == kBcdClassUndefined;
}

}  // namespace bcd_steps
