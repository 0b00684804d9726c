// Addition, subtraction, multiplication and division with their tables of
// special values.
#include "numbers/arithmetic.h"

#include <cstring>

#include "numbers/engine/engine_dispatch.h"
#include "numbers/engine/engine_rounded_ops.h"
#include "numbers/operation_steps.h"

using namespace bcd_steps;

namespace {

// a ± b for every pair of kinds; negate_b selects subtraction.
template <typename Slot>
uint16_t AddOrSubtract(OBCD* a, const OBCD* b, bool negate_b, Slot slot) {
  uint16_t status;
  if (PropagateErrors(a, b, &status)) return status;
  uint16_t ka = BcdEngineClassify(a), kb = BcdEngineClassify(b);
  if (IsLogicalOrUndefined(ka) || IsLogicalOrUndefined(kb)) {
    MakeUndefined(a);
  } else if (ka == kBcdClassFinite && kb == kBcdClassFinite) {
    RunRounded(a, b, slot);
  } else if (ka == kBcdClassFinite) {
    // F ± inf: the infinity of b, turned round by subtraction.
    MakeInfinity(a, IsMinusInfinity(kb) != negate_b);
  } else if (kb == kBcdClassFinite) {
    // inf ± F: a stays the infinity it is.
    MakeInfinity(a, IsMinusInfinity(ka));
  } else if ((ka == kb) != negate_b) {
    // +inf + +inf, -inf - +inf, ...: the infinity of a.
    MakeInfinity(a, IsMinusInfinity(ka));
  } else {
    MakeUndefined(a);
  }
  return 0;
}

// The sign of a finite number through slot 17: 1 zero, 2 negative, 4 positive.
uint32_t SignOfFinite(const OBCD* x) { return BcdEngineSign(x); }

// The product or quotient of an infinity (its class) and a finite number.
void InfinityTimesFinite(OBCD* a, uint16_t infinity_class, const OBCD* finite) {
  uint32_t sign = SignOfFinite(finite);
  if (sign == kBcdRelEqual) {
    MakeUndefined(a);
  } else {
    MakeInfinity(a, IsMinusInfinity(infinity_class) != (sign == kBcdRelLess));
  }
}

}  // namespace

uint16_t BcdAdd(OBCD* a, const OBCD* b) {
  if (BuiltinFastPathOpen(false) && BcdRoundedAddSubtract(a, b, false, false)) return 0;
  if (RunBuiltinRounded(a, b, BuiltinOp::kAdd)) return 0;
  return AddOrSubtract(a, b, false, BcdEngineAdd);
}

uint16_t BcdSubtract(OBCD* a, const OBCD* b) {
  if (BuiltinFastPathOpen(false) && BcdRoundedAddSubtract(a, b, true, false)) return 0;
  if (RunBuiltinRounded(a, b, BuiltinOp::kSubtract)) return 0;
  return AddOrSubtract(a, b, true, BcdEngineSubtract);
}

uint16_t BcdAddBuiltin(OBCD* a, const OBCD* b) {
  if (BuiltinFastPathOpen(true) && BcdRoundedAddSubtract(a, b, false, true)) return 0;
  if (RunBuiltinRounded(a, b, BuiltinOp::kAddGuarded)) return 0;
  return AddOrSubtract(a, b, false, BcdEngineAddBuiltin);
}

uint16_t BcdSubtractBuiltin(OBCD* a, const OBCD* b) {
  if (BuiltinFastPathOpen(true) && BcdRoundedAddSubtract(a, b, true, true)) return 0;
  if (RunBuiltinRounded(a, b, BuiltinOp::kSubtractGuarded)) return 0;
  return AddOrSubtract(a, b, true, BcdEngineSubtractBuiltin);
}

uint16_t BcdMultiply(OBCD* a, const OBCD* b) {
  if (BuiltinFastPathOpen(false) && BcdRoundedMultiply(a, b)) return 0;
  if (RunBuiltinRounded(a, b, BuiltinOp::kMultiply)) return 0;
  uint16_t status;
  if (PropagateErrors(a, b, &status)) return status;
  uint16_t ka = BcdEngineClassify(a), kb = BcdEngineClassify(b);
  if (IsLogicalOrUndefined(ka) || IsLogicalOrUndefined(kb)) {
    MakeUndefined(a);
  } else if (ka == kBcdClassFinite && kb == kBcdClassFinite) {
    RunRounded(a, b, BcdEngineMultiply);
  } else if (ka == kBcdClassFinite) {
    InfinityTimesFinite(a, kb, a);
  } else if (kb == kBcdClassFinite) {
    InfinityTimesFinite(a, ka, b);
  } else {
    MakeInfinity(a, IsMinusInfinity(ka) != IsMinusInfinity(kb));
  }
  return 0;
}

uint16_t BcdDivide(OBCD* a, const OBCD* b) {
  if (BuiltinFastPathOpen(false) && BcdRoundedDivide(a, b)) return 0;
  if (RunBuiltinRounded(a, b, BuiltinOp::kDivide)) return 0;
  uint16_t status;
  if (PropagateErrors(a, b, &status)) return status;
  uint16_t ka = BcdEngineClassify(a), kb = BcdEngineClassify(b);
  if (IsLogicalOrUndefined(ka) || IsLogicalOrUndefined(kb)) {
    MakeUndefined(a);
  } else if (ka == kBcdClassFinite && kb == kBcdClassFinite) {
    // A zero divisor is the engine's: it leaves the undefined value.
    RunRounded(a, b, BcdEngineDivide);
  } else if (ka == kBcdClassFinite) {
    std::memset(a->b, 0, sizeof a->b);
  } else if (kb == kBcdClassFinite) {
    InfinityTimesFinite(a, ka, b);
  } else {
    MakeUndefined(a);
  }
  return 0;
}
