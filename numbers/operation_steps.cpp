/*
 * Carries operands through the engine: errors are passed on first, then the operands are unpacked
 * to work numbers, a slot runs on them, and the result is packed over the first operand. The
 * built-in fast path does the same without dispatch and returns false when it does not apply, so
 * that a caller can still use the general path. The Make functions write special values by
 * touching only the kind byte and, where needed, the word.
 */
#include "numbers/operation_steps.h"

#include <cstring>

#include "numbers/engine/engine_dispatch.h"
#include "numbers/engine/engine_routines.h"
#include "numbers/engine/engine_work.h"

namespace bcd_steps {

bool PropagateError(const OBCD* x, uint16_t* status) {
  if (BcdEngineClassify(x) != kBcdClassError) return false;
  *status = static_cast<uint16_t>(BcdEngineErrorCode(x));
  return true;
}

bool PropagateErrors(OBCD* a, const OBCD* b, uint16_t* status) {
  if (PropagateError(a, status)) return true;
  if (BcdEngineClassify(b) != kBcdClassError) return false;
  // memmove stays defined even if the two records overlap.
  std::memmove(a->b, b->b, sizeof a->b);
  *status = static_cast<uint16_t>(BcdEngineErrorCode(b));
  return true;
}

namespace {

template <typename Slot>
void RunRoundedImpl(OBCD* a, const OBCD* b, Slot slot) {
  // The slot works on copies, so a and b may be the same record.
  BcdWorkNumber wa{}, wb{};
  BcdEngineUnpack(a, &wa);
  BcdEngineUnpack(b, &wb);
  slot(&wa, &wb);
  // The slot may have produced a special value, whose bytes must not be rounded as digits.
  if (BcdKindOf(&wa) == kBcdKindFinite) BcdEngineRoundWork(&wa);
  BcdEnginePack(&wa, a);
}

// Slot 0 of the built-in engine.
inline void Unpack(const OBCD* x, BcdWorkNumber* w) {
  // The eight stored digit bytes are followed by eight zero bytes of extra precision.
  std::memcpy(w->b, x->b, 8);
  std::memset(w->b + 8, 0, 8);
  BcdSetWordOf(w, BcdWordOf(x));
}

}  // namespace

bool BuiltinRoutinesInPlace() {
  // Evaluated on the first call only, so a later change to the table goes unnoticed.
  static const bool in_place = [] {
    const BcdEngineTable* t = BcdBuiltinTable();
    return t->Unpack == BcdBuiltinUnpack && t->Pack == BcdBuiltinPack &&
           t->Classify == BcdBuiltinClassify && t->ClassifyWork == BcdBuiltinClassifyWork &&
           t->RoundWork == BcdBuiltinRoundWork && t->NegateExponentWord == BcdBuiltinNegateExponentWord &&
           t->Add == BcdBuiltinAdd && t->Subtract == BcdBuiltinSubtract &&
           t->Multiply == BcdBuiltinMultiply && t->Divide == BcdBuiltinDivide && t->Sqrt == BcdBuiltinSqrt &&
           t->AddBuiltin == BcdBuiltinAddGuarded && t->SubtractBuiltin == BcdBuiltinSubtractGuarded;
  }();
  return in_place;
}

void RunRounded(OBCD* a, const OBCD* b, WorkSlot2 slot) { RunRoundedImpl(a, b, slot); }
void RunRounded(OBCD* a, const OBCD* b, WorkSlot2Mutable slot) { RunRoundedImpl(a, b, slot); }

bool RunBuiltinRounded(OBCD* a, const OBCD* b, BuiltinOp op) {
  // One test covers both kinds: 0x00 | 0x40 keeps a high nibble, so an infinite b refuses the fast
  // path.
  if (!BcdBuiltinTableCurrent() || ((a->b[0] | b->b[0]) & 0xF0) != 0) return false;
  bool guarded = op == BuiltinOp::kAddGuarded || op == BuiltinOp::kSubtractGuarded;
  if (guarded && BcdGetEngineMode() != 1) return false;
  if (!BuiltinRoutinesInPlace()) [[unlikely]] return false;
  // Left uninitialized because Unpack fills the digit bytes and the word.
  BcdWorkNumber wa, wb;
  Unpack(a, &wa);
  Unpack(b, &wb);
  switch (op) {
    case BuiltinOp::kAdd: BcdBuiltinAdd(&wa, &wb); break;
    case BuiltinOp::kSubtract: BcdBuiltinSubtract(&wa, &wb); break;
    case BuiltinOp::kMultiply: BcdBuiltinMultiply(&wa, &wb); break;
    case BuiltinOp::kDivide: BcdBuiltinDivide(&wa, &wb); break;
    case BuiltinOp::kAddGuarded: BcdBuiltinAddGuarded(&wa, &wb); break;
    case BuiltinOp::kSubtractGuarded: BcdBuiltinSubtractGuarded(&wa, &wb); break;
  }
  BcdRoundPack(&wa, a);
  return true;
}

void RunUnrounded(OBCD* x, uint32_t (*slot)(BcdWorkNumber* x)) {
  BcdWorkNumber w{};
  BcdEngineUnpack(x, &w);
  slot(&w);
  // Packed as the slot left it, so any rounding is up to the slot.
  BcdEnginePack(&w, x);
}

void RunUnrounded(OBCD* x, uint16_t n, uint32_t (*slot)(BcdWorkNumber* x, uint16_t n)) {
  BcdWorkNumber w{};
  BcdEngineUnpack(x, &w);
  slot(&w, n);
  BcdEnginePack(&w, x);
}

void MakeUndefined(OBCD* x) { x->b[0] = 0x80; }

void MakeInfinity(OBCD* x, bool negative) {
  x->b[0] = 0x40;
  BcdSetWordOf(x, negative ? 0x6000 : 0x1000);
}

uint16_t MakeError(OBCD* x, uint16_t code) {
  // Returning the code lets callers write the error and return its status in one statement.
  x->b[0] = 0xF0;
  BcdSetWordOf(x, code);
  return code;
}

}  // namespace bcd_steps
