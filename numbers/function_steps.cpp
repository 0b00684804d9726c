/*
 * Runs an engine slot on an unpacked copy of a record, and makes or tests fixed values for callers
 * that have already settled special arguments.
 */
#include "numbers/function_steps.h"

#include <cstring>

#include "numbers/engine/engine_dispatch.h"

namespace bcd_steps {

void RunRounded(OBCD* x, uint32_t (*slot)(BcdWorkNumber* x)) {
  BcdWorkNumber w{};
  BcdEngineUnpack(x, &w);
  slot(&w);
  if (BcdKindOf(&w) == kBcdKindFinite) BcdEngineRoundWork(&w);
  BcdEnginePack(&w, x);
}

void MakeOne(OBCD* x, bool negative) {
  std::memset(x->b, 0, sizeof x->b);
  x->b[0] = 0x01;
  // Exponent 0 is 0x1000; a minus sign adds 0x5000.
  BcdSetWordOf(x, negative ? 0x6000 : 0x1000);
}

bool IsNegative(const OBCD* x) { return BcdEngineSign(x) == kBcdRelLess; }

uint16_t CompareWithOne(const OBCD* x, bool negative_one) {
  OBCD one;
  MakeOne(&one, negative_one);
  return static_cast<uint16_t>(BcdEngineCompare(x, &one));
}

}  // namespace bcd_steps
