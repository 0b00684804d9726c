/*
 * Settles errors, undefined values and infinities for arithmetic on work values, and passes only
 * finite operands on to the engine. Each operation overwrites its first operand and tests in a
 * fixed order: errors outrank logical and undefined operands, which outrank infinities. Values
 * enter through BcdWorkOf and leave through BcdRoundedOf, the one place here that asks for
 * rounding, so a chain of operations keeps its extra digits until the end.
 */
#include "numbers/work_values.h"

#include <cstring>

#include "numbers/engine/engine_dispatch.h"

namespace {

bool IsLogicalOrUndefined(uint32_t klass) {
  return klass == kBcdClassTrue || klass == kBcdClassFalse || klass == kBcdClassUndefined;
}
bool IsMinus(uint32_t klass) { return klass == kBcdClassMinusInfinity; }

// Only the leading byte marks the value as undefined. The other bytes keep their old content, so
// such values must be recognised by class and not by comparing bytes.
void MakeUndefined(BcdWorkNumber* x) { x->b[0] = 0x80; }
// The word is that of exponent 0, 0x1000, with 5 added to the top digit for a minus.
void MakeInfinity(BcdWorkNumber* x, bool negative) {
  x->b[0] = 0x40;
  BcdSetWordOf(x, negative ? 0x6000 : 0x1000);
}
uint16_t MakeError(BcdWorkNumber* x, uint16_t code) {
  x->b[0] = 0xF0;
  BcdSetWordOf(x, code);
  return code;
}
void MakeZero(BcdWorkNumber* x) { std::memset(x->b, 0, 14); }

// The status is written only when the result is true, so callers may read it only then.
bool PropagateError(const BcdWorkNumber* x, uint16_t* status) {
  if (BcdEngineClassifyWork(x) != kBcdClassError) return false;
  *status = static_cast<uint16_t>(BcdEngineErrorCodeWork(x));
  return true;
}
// When both operands are errors, the one in a wins and b is not looked at.
bool PropagateErrors(BcdWorkNumber* a, const BcdWorkNumber* b, uint16_t* status) {
  if (PropagateError(a, status)) return true;
  if (BcdEngineClassifyWork(b) != kBcdClassError) return false;
  std::memmove(a->b, b->b, sizeof a->b);
  *status = static_cast<uint16_t>(BcdEngineErrorCodeWork(b));
  return true;
}

// The product or quotient of an infinity (its class) and a finite number.
void InfinityTimesFinite(BcdWorkNumber* a, uint32_t infinity_class, const BcdWorkNumber* finite) {
  // The sign has to be read before a is written, because BcdWorkMultiply passes a as the finite
  // operand too. Zero times an infinity is undefined. Otherwise the signs combine: -inf times -3
  // gives +inf.
  uint32_t sign = BcdEngineSignWork(finite);
  if (sign == kBcdRelEqual) {
    MakeUndefined(a);
  } else {
    MakeInfinity(a, IsMinus(infinity_class) != (sign == kBcdRelLess));
  }
}

uint16_t AddOrSubtract(BcdWorkNumber* a, const BcdWorkNumber* b, bool negate_b) {
  uint16_t status;
  if (PropagateErrors(a, b, &status)) return status;
  uint32_t ka = BcdEngineClassifyWork(a), kb = BcdEngineClassifyWork(b);
  if (IsLogicalOrUndefined(ka) || IsLogicalOrUndefined(kb)) {
    MakeUndefined(a);
  } else if (ka == kBcdClassFinite && kb == kBcdClassFinite) {
    if (negate_b) {
      BcdWorkNumber c = *b;  // the subtraction leaves its second operand negated
      BcdEngineSubtract(a, &c);
    } else {
      BcdEngineAdd(a, b);
    }
  } else if (ka == kBcdClassFinite) {
    // The sign of b flips when subtracting: 5 - (+inf) is -inf.
    MakeInfinity(a, IsMinus(kb) != negate_b);
  } else if (kb == kBcdClassFinite) {
    MakeInfinity(a, IsMinus(ka));
  } else if ((ka == kb) != negate_b) {
    // The infinities pull the same way, as in inf + inf or inf - (-inf), so the sign of a stands.
    MakeInfinity(a, IsMinus(ka));
  } else {
    // Opposing infinities, as in inf - inf, have no value.
    MakeUndefined(a);
  }
  return 0;
}

}  // namespace

uint16_t BcdWorkAdd(BcdWorkNumber* a, const BcdWorkNumber* b) { return AddOrSubtract(a, b, false); }
uint16_t BcdWorkSubtract(BcdWorkNumber* a, const BcdWorkNumber* b) { return AddOrSubtract(a, b, true); }

uint16_t BcdWorkMultiply(BcdWorkNumber* a, const BcdWorkNumber* b) {
  uint16_t status;
  if (PropagateErrors(a, b, &status)) return status;
  uint32_t ka = BcdEngineClassifyWork(a), kb = BcdEngineClassifyWork(b);
  if (IsLogicalOrUndefined(ka) || IsLogicalOrUndefined(kb)) {
    MakeUndefined(a);
  } else if (ka == kBcdClassFinite && kb == kBcdClassFinite) {
    BcdEngineMultiply(a, b);
  } else if (ka == kBcdClassFinite) {
    InfinityTimesFinite(a, kb, a);
  } else if (kb == kBcdClassFinite) {
    InfinityTimesFinite(a, ka, b);
  } else {
    MakeInfinity(a, IsMinus(ka) != IsMinus(kb));
  }
  return 0;
}

uint16_t BcdWorkDivide(BcdWorkNumber* a, const BcdWorkNumber* b) {
  uint16_t status;
  if (PropagateErrors(a, b, &status)) return status;
  uint32_t ka = BcdEngineClassifyWork(a), kb = BcdEngineClassifyWork(b);
  if (IsLogicalOrUndefined(ka) || IsLogicalOrUndefined(kb)) {
    MakeUndefined(a);
  } else if (ka == kBcdClassFinite && kb == kBcdClassFinite) {
    BcdEngineDivide(a, b);  // a zero divisor leaves the undefined value
  } else if (ka == kBcdClassFinite) {
    // The sign of either operand is dropped, since a zero carries none.
    MakeZero(a);
  } else if (kb == kBcdClassFinite) {
    // Dividing by b gives the same sign as multiplying by it, so the product rule serves here, and
    // an infinity over zero is undefined.
    InfinityTimesFinite(a, ka, b);
  } else {
    MakeUndefined(a);
  }
  return 0;
}

uint16_t BcdWorkSqrt(BcdWorkNumber* x) {
  uint16_t status;
  if (PropagateError(x, &status)) return status;
  uint32_t k = BcdEngineClassifyWork(x);
  if (k == kBcdClassPlusInfinity) return 0;
  if (k == kBcdClassMinusInfinity) return MakeError(x, kBcdErrDomain);
  if (k != kBcdClassFinite) {
    MakeUndefined(x);
    return 0;
  }
  // Only a strictly negative x is refused; zero goes on to the engine.
  if (BcdEngineSignWork(x) == kBcdRelLess) return MakeError(x, kBcdErrDomain);
  BcdEngineSqrt(x);
  return 0;
}

uint16_t BcdWorkSquare(BcdWorkNumber* x) {
  BcdWorkNumber copy = *x;
  return BcdWorkMultiply(x, &copy);
}

uint16_t BcdWorkScalePow10(BcdWorkNumber* x, int16_t n) {
  uint16_t status;
  if (PropagateError(x, &status)) return status;
  uint32_t k = BcdEngineClassifyWork(x);
  if (k == kBcdClassPlusInfinity || k == kBcdClassMinusInfinity) return MakeError(x, kBcdErrInfinite);
  if (k != kBcdClassFinite) {
    MakeUndefined(x);
    return 0;
  }
  uint32_t sign = BcdEngineSignWork(x);
  // Zero must leave before the limits below, or 0 * 10^1999 would become an infinity.
  if (sign == kBcdRelEqual) return 0;
  // With exponents from -999 to 999, even 1E-999 would reach 1E1000 at this n. In the same way
  // 9E999 falls to 9E-1000 at -1999.
  if (n >= 1999) {
    MakeInfinity(x, sign == kBcdRelLess);
    return 0;
  }
  if (n <= -1999) {
    MakeZero(x);
    return 0;
  }
  return static_cast<uint16_t>(BcdEngineScalePow10Work(x, n));
}

BcdWorkNumber BcdWorkOf(const OBCD& x) {
  BcdWorkNumber w{};
  BcdEngineUnpack(&x, &w);
  return w;
}

OBCD BcdRoundedOf(BcdWorkNumber w) {
  // Infinities, undefined values and errors skip the rounding, which is meant for digits, and are
  // packed as they are.
  if (BcdKindOf(&w) == kBcdKindFinite) BcdEngineRoundWork(&w);
  OBCD x{};
  BcdEnginePack(&w, &x);
  return x;
}
