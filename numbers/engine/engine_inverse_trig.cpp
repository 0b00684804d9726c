// Built-in arcsine, arccosine and arctangent on 23-digit work numbers, with
// the results in grads (a right angle is 100).
//
// The core is a decimal CORDIC in vectoring mode: the vector (1, t) is
// turned towards the axis by rotations of atan(10^-k), counted digit by
// digit (pseudo-division), and the angle is summed from the table of
// atan(10^-k) in grads. Arguments above 1 fold through 100 - atan(1/t).
#include <cstring>

#include "numbers/engine/engine_angle_tables.h"
#include "numbers/engine/engine_dispatch.h"
#include "numbers/engine/engine_kernels.h"
#include "numbers/engine/engine_routines.h"
#include "numbers/engine/engine_work.h"

namespace {

constexpr int kDigits = 23;
constexpr BcdWide kOne = static_cast<BcdWide>(1) << 88;  // 1 at position 1

bool IsZero(const BcdWorkNumber* x) { return BcdIsZeroParts(BcdWordOf(x), BcdLoadDigits(x)); }

void Negate(BcdWorkNumber* x) {
  uint16_t word = BcdWordOf(x);
  if (word != 0) BcdSetWordOf(x, BcdNegatedWord(word));
}

// t := atan t in grads, for 0 < t <= 1.
void AtanKernel(BcdWorkNumber* t) {
  int k0 = 1000 - BcdWordValue(BcdWordOf(t));  // 0 only for t = 1
  // Pseudo-division: x is Y = y x 10^k (y the turned vector's second
  // component), y is its first component X. Each step turns by
  // -atan(10^-k): (X, y) becomes (X + y 10^-k, y - X 10^-k).
  BcdKernelState st = {BcdLoadDigits(t), kOne, 0, k0, 0, kBcdWideMask};
  uint8_t q[kDigits];
  for (uint8_t& digit : q) {
    st.digit_word = 0;
    BcdKernelPseudoDivide(&st);  // one digit (loop 0), k advances
    digit = static_cast<uint8_t>(st.digit_word);
  }
  // The angle: the table entries summed from the last digit back to the
  // first, each partial sum cut at position 23; the sum is the angle x
  // 10^(k0 - 1).
  BcdKernelState a = {0, 0, 0, 0, 1, kBcdWideMask};
  int index = k0 + kDigits - 1;
  for (int j = kDigits - 1; j >= 0; --j) {
    a.digit_word = q[j];
    a.loop = 1;
    BcdKernelTableAccumulate(&a, kAtanGradTable, &index);
  }
  BcdWorkZero(t);
  BcdNormalizeInto(t, static_cast<BcdDigits>(a.x) & kBcdDigitsMask, 1001 - k0);
}

// True when the magnitude of the non-zero x exceeds 1.
bool AboveOne(const BcdWorkNumber* magnitude) {
  uint16_t word = BcdWordOf(magnitude);
  if (word != 0x1000) return word > 0x1000;
  BcdWorkNumber one;
  BcdWorkSetSmallInteger(&one, 1);
  return EngCompareMantissas(magnitude, &one) == 1;
}

// atan of a positive t, folded through 100 - atan(1/t) above 1.
void AtanPositive(BcdWorkNumber* t) {
  bool fold = AboveOne(t);
  if (fold) {
    BcdWorkNumber r;
    BcdWorkSetSmallInteger(&r, 1);
    BcdEngineDivide(&r, t);
    *t = r;
  }
  if (!IsZero(t)) AtanKernel(t);
  if (fold) {
    Negate(t);
    BcdWorkNumber hundred;
    BcdWorkSetSmallInteger(&hundred, 100);
    BcdEngineAdd(t, &hundred);
  }
}

}  // namespace

uint32_t BcdBuiltinAtan(BcdWorkNumber* x) {
  if (IsZero(x)) {
    BcdWorkZero(x);
    return 0;
  }
  bool negative = BcdWordOf(x) >= 0x5000;
  BcdSetWordOf(x, BcdStripSign(BcdWordOf(x)));
  AtanPositive(x);
  if (negative) Negate(x);
  return 0;
}

uint32_t BcdBuiltinAsin(BcdWorkNumber* x) {
  if (IsZero(x)) {
    BcdWorkZero(x);
    return 0;
  }
  bool negative = BcdWordOf(x) >= 0x5000;
  BcdWorkNumber a = *x;
  BcdSetWordOf(&a, BcdStripSign(BcdWordOf(&a)));
  // c = sqrt((1 - |x|)(1 + |x|)), t = |x| / c.
  BcdWorkNumber one, minus, plus;
  BcdWorkSetSmallInteger(&one, 1);
  minus = one;
  BcdWorkNumber subtrahend = a;
  BcdEngineSubtract(&minus, &subtrahend);
  plus = one;
  BcdEngineAdd(&plus, &a);
  BcdEngineMultiply(&minus, &plus);
  if (IsZero(&minus)) {
    // |x| = 1: exactly a right angle, without dividing by zero.
    BcdWorkSetSmallInteger(x, negative ? -100 : 100);
    return 0;
  }
  BcdEngineSqrt(&minus);
  BcdEngineDivide(&a, &minus);
  AtanPositive(&a);
  if (negative) Negate(&a);
  std::memcpy(x->b, a.b, 14);
  return 0;
}

uint32_t BcdBuiltinAcos(BcdWorkNumber* x) {
  BcdEngineAsin(x);
  Negate(x);
  BcdWorkNumber hundred;
  BcdWorkSetSmallInteger(&hundred, 100);
  BcdEngineAdd(x, &hundred);
  return 0;
}
