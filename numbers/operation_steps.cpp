#include "numbers/operation_steps.h"

#include <cstring>

#include "numbers/engine/engine_dispatch.h"

namespace bcd_steps {

bool PropagateError(const OBCD* x, uint16_t* status) {
  if (BcdEngineClassify(x) != kBcdClassError) return false;
  *status = static_cast<uint16_t>(BcdEngineErrorCode(x));
  return true;
}

bool PropagateErrors(OBCD* a, const OBCD* b, uint16_t* status) {
  if (PropagateError(a, status)) return true;
  if (BcdEngineClassify(b) != kBcdClassError) return false;
  std::memmove(a->b, b->b, sizeof a->b);
  *status = static_cast<uint16_t>(BcdEngineErrorCode(b));
  return true;
}

namespace {

template <typename Slot>
void RunRoundedImpl(OBCD* a, const OBCD* b, Slot slot) {
  BcdWorkNumber wa{}, wb{};
  BcdEngineUnpack(a, &wa);
  BcdEngineUnpack(b, &wb);
  slot(&wa, &wb);
  if (BcdKindOf(&wa) == kBcdKindFinite) BcdEngineRoundWork(&wa);
  BcdEnginePack(&wa, a);
}

}  // namespace

void RunRounded(OBCD* a, const OBCD* b, WorkSlot2 slot) { RunRoundedImpl(a, b, slot); }
void RunRounded(OBCD* a, const OBCD* b, WorkSlot2Mutable slot) { RunRoundedImpl(a, b, slot); }

void RunUnrounded(OBCD* x, uint32_t (*slot)(BcdWorkNumber* x)) {
  BcdWorkNumber w{};
  BcdEngineUnpack(x, &w);
  slot(&w);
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
  x->b[0] = 0xF0;
  BcdSetWordOf(x, code);
  return code;
}

}  // namespace bcd_steps
