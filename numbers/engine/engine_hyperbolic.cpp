// Built-in hyperbolic functions and their inverses on 23-digit work
// numbers, from the exponential and the logarithm: sinh, cosh and tanh from
// e^|x| and its reciprocal, arsinh, arcosh and artanh as logarithms.
#include "numbers/engine/engine_angle_tables.h"
#include "numbers/engine/engine_dispatch.h"
#include "numbers/engine/engine_kernels.h"
#include "numbers/engine/engine_registers.h"
#include "numbers/engine/engine_routines.h"
#include "numbers/engine/engine_work.h"

namespace {

enum class Fn { kSinh, kCosh, kTanh };

bool IsNegative(const BcdWorkNumber* x) { return BcdWordOf(x) >= 0x5000; }

void Negate(BcdWorkNumber* x) {
  uint16_t word = BcdWordOf(x);
  if (word != 0) BcdSetWordOf(x, BcdNegatedWord(word));
}

void StripSign(BcdWorkNumber* x) { BcdSetWordOf(x, BcdStripSign(BcdWordOf(x))); }

void Hyperbolic(BcdWorkNumber* x, Fn fn) {
  bool negative = IsNegative(x);
  StripSign(x);
  EngReciprocalExp(x);  // x = E = e^|x|, ScratchA = 1 / E
  uint8_t kind = BcdKindOf(x);
  if (kind == kBcdKindInfinity) {
    if (fn == Fn::kTanh) {
      BcdWorkSetSmallInteger(x, negative ? -1 : 1);
    } else {
      BcdWorkInfinity(x, negative && fn == Fn::kSinh);
    }
    return;
  }
  if (kind != kBcdKindFinite) return;  // an undefined or error E is the result
  BcdWorkNumber r = BcdRegisters().ScratchA;
  BcdWorkNumber two;
  BcdWorkSetSmallInteger(&two, 2);
  if (fn == Fn::kCosh) {
    BcdEngineAdd(x, &r);
    BcdEngineDivide(x, &two);
    return;
  }
  BcdWorkNumber sum = *x;
  if (fn == Fn::kTanh) BcdEngineAdd(&sum, &r);
  Negate(&r);
  BcdEngineAdd(x, &r);  // E - R
  BcdEngineDivide(x, fn == Fn::kTanh ? &sum : &two);
  if (negative) Negate(x);
}

// x := ln y for the y formed from x, or the special y itself.
void LnOf(BcdWorkNumber* x, BcdWorkNumber* y) {
  if (BcdKindOf(y) == kBcdKindFinite) BcdEngineLn(y);
  *x = *y;
}

}  // namespace

uint32_t BcdBuiltinSinh(BcdWorkNumber* x) {
  Hyperbolic(x, Fn::kSinh);
  return 0;
}

uint32_t BcdBuiltinCosh(BcdWorkNumber* x) {
  Hyperbolic(x, Fn::kCosh);
  return 0;
}

uint32_t BcdBuiltinTanh(BcdWorkNumber* x) {
  Hyperbolic(x, Fn::kTanh);
  return 0;
}

uint32_t BcdBuiltinAsinh(BcdWorkNumber* x) {
  bool negative = IsNegative(x);
  BcdWorkNumber a = *x;
  StripSign(&a);
  BcdWorkNumber y = a;
  if (BcdWordOf(&a) >= 0x1025) {
    BcdEngineAdd(&y, &a);  // a + sqrt(a^2 + 1) is 2a to 23 digits
  } else {
    BcdEngineMultiply(&y, &a);
    BcdWorkNumber one;
    BcdWorkSetSmallInteger(&one, 1);
    BcdEngineAdd(&y, &one);
    BcdEngineSqrt(&y);
    BcdEngineAdd(&y, &a);
  }
  if (BcdKindOf(&y) == kBcdKindInfinity) {
    BcdWorkInfinity(x, negative);
    return 0;
  }
  LnOf(x, &y);
  if (negative && BcdKindOf(x) == kBcdKindFinite) Negate(x);
  return 0;
}

uint32_t BcdBuiltinAcosh(BcdWorkNumber* x) {
  BcdWorkNumber y = *x;
  if (BcdWordOf(x) >= 0x1025) {
    BcdEngineAdd(&y, x);
  } else {
    BcdWorkNumber plus = *x, one, minus_one;
    BcdWorkSetSmallInteger(&one, 1);
    BcdWorkSetSmallInteger(&minus_one, -1);
    BcdEngineAdd(&plus, &one);
    BcdEngineAdd(&y, &minus_one);
    BcdEngineMultiply(&y, &plus);
    BcdEngineSqrt(&y);
    BcdEngineAdd(&y, x);
  }
  LnOf(x, &y);
  return 0;
}

uint32_t BcdBuiltinAtanh(BcdWorkNumber* x) {
  BcdWorkNumber y, d, one;
  BcdWorkSetSmallInteger(&one, 1);
  y = one;
  BcdEngineAdd(&y, x);
  d = one;
  BcdWorkNumber subtrahend = *x;
  BcdEngineSubtract(&d, &subtrahend);
  BcdEngineDivide(&y, &d);
  LnOf(x, &y);
  if (BcdKindOf(x) == kBcdKindFinite) {
    BcdWorkNumber two;
    BcdWorkSetSmallInteger(&two, 2);
    BcdEngineDivide(x, &two);
  }
  return 0;
}
