// Built-in sine, cosine and tangent on 23-digit work numbers, for an angle
// in degrees, radians or grads.
//
// The angle is converted to grads (a right angle is 100), reduced to the
// nearest multiple n of a right angle, and the remainder r of at most 50
// grads is resolved by a decimal CORDIC: pseudo-division of r against the
// table of atan(10^-k) in grads gives digits q_k with r = sum q_k atan(10^-k),
// and rotating the vector (10, 0) q_k times by each atan(10^-k) (pseudo-
// multiplication) gives two components C and S in the ratio cos r : sin r.
// The results follow from that ratio; n mod 4 picks the quadrant identity.
#include <cstring>

#include "numbers/engine/engine_angle_tables.h"
#include "numbers/engine/engine_dispatch.h"
#include "numbers/engine/engine_helpers.h"
#include "numbers/engine/engine_kernels.h"
#include "numbers/engine/engine_routines.h"
#include "numbers/engine/engine_work.h"

namespace {

constexpr BcdWide kTen = static_cast<BcdWide>(1) << 92;  // 1 at position 0 (a tens digit)

enum class Fn { kSin, kCos, kTan };

bool IsNegative(const BcdWorkNumber* x) { return BcdWordOf(x) >= 0x5000; }
bool IsZero(const BcdWorkNumber* x) { return BcdIsZeroParts(BcdWordOf(x), BcdLoadDigits(x)); }

void Negate(BcdWorkNumber* x) {
  uint16_t word = BcdWordOf(x);
  if (word != 0) BcdSetWordOf(x, BcdNegatedWord(word));
}

void StripSign(BcdWorkNumber* x) { BcdSetWordOf(x, BcdStripSign(BcdWordOf(x))); }

// The factor from the unit to grads, and the right angle in the unit: 90,
// 1.5707963267949 (to 15 digits) or 100.
void UnitFactor(uint16_t unit, BcdWorkNumber* c) {
  if (unit == kBcdDegrees) {
    BcdWorkSetGradsPerDegree(c);
  } else if (unit == kBcdRadians) {
    BcdWorkSetGradsPerRadian(c);
  } else {
    BcdWorkSetSmallInteger(c, 1);
  }
}
void RightAngle(uint16_t unit, BcdWorkNumber* q) {
  if (unit == kBcdDegrees) {
    BcdWorkSetSmallInteger(q, 90);
  } else if (unit == kBcdRadians) {
    BcdWorkSetRadiansPerGrad(q);
    BcdSetWordOf(q, 0x1000);  // 100 x 0.0157079632679490
  } else {
    BcdWorkSetSmallInteger(q, 100);
  }
}

// n mod 4 from the last two decimal digits of the non-negative integer n.
int QuadrantOf(const BcdWorkNumber* n) {
  if (IsZero(n)) return 0;
  int e = BcdWordValue(BcdWordOf(n)) - 1000;  // the units digit sits at position e + 1
  if (e > 22) return 0;                        // beyond the argument limits
  BcdDigits d = BcdLoadDigits(n);
  int units = static_cast<int>(BcdShiftRight(d, 22 - e) & 0xF);
  int tens = e >= 1 ? static_cast<int>(BcdShiftRight(d, 23 - e) & 0xF) : 0;
  return (tens * 10 + units) % 4;
}

// The argument reduced: |x| = n * Q1 + r, r_g = |r| in grads.
struct Reduced {
  int quadrant;       // n mod 4
  bool r_zero;
  bool r_negative;
  BcdWorkNumber rg;   // |r| in grads (0 < r_g <= about 50)
};

Reduced Reduce(const BcdWorkNumber* magnitude, const BcdWorkNumber* g, uint16_t unit) {
  Reduced out{};
  // The quadrant count: g to 12 significant digits, divided by 100 and
  // rounded to an integer. Below 1e-998 grads the division would wrap the
  // exponent word; the count is 0 there.
  BcdWorkNumber n;
  if (BcdWordOf(g) < 0x0003 || IsZero(g)) {
    BcdWorkZero(&n);
  } else {
    n = *g;
    BcdEngineRoundSignificant(&n, 13);
    BcdSetWordOf(&n, BcdWordOfValue(BcdWordValue(BcdWordOf(&n)) - 2));
    BcdEngineRoundToInteger(&n);
  }
  out.quadrant = QuadrantOf(&n);
  // r = |x| - n * Q1, the product rounded to 15 digits; the difference
  // vanishes when it lies 13 or more orders below the operands.
  BcdWorkNumber q1;
  RightAngle(unit, &q1);
  BcdEngineMultiply(&n, &q1);
  BcdEngineRoundWork(&n);
  BcdWorkNumber r = *magnitude;
  BcdEngineSubtractBuiltin(&r, &n);
  out.r_zero = IsZero(&r);
  out.r_negative = IsNegative(&r);
  StripSign(&r);
  BcdWorkNumber c;
  UnitFactor(unit, &c);
  BcdEngineMultiply(&r, &c);
  out.rg = r;
  return out;
}

// C and S, proportional to cos r and sin r with the same factor, for
// 0 < r_g <= about 50 grads.
void TrigKernel(const BcdWorkNumber* rg, BcdWorkNumber* c, BcdWorkNumber* s) {
  // The first step k0 is 1 minus the decimal exponent of r_g: the mantissa
  // then has the scale of table entry k0. (Entries beyond 23 read entry 23;
  // k0 is not capped, so arguments below 1e-22 grads keep their scale.)
  int k0 = 1 - (BcdWordValue(BcdWordOf(rg)) - 1000);
  BcdKernelState st = {BcdLoadDigits(rg), 0, 0, 0, 0, kBcdWideMask};
  int index = k0;
  uint32_t words[3];
  const int kGroup[3] = {7, 8, 8};
  for (int j = 0; j < 3; ++j) {
    st.digit_word = 0;
    BcdKernelTableDivide(&st, kAtanGradTable, &index, kGroup[j]);
    words[j] = st.digit_word;
  }
  // Rotation from the last digit back to the first: x carries S x 10^k, y
  // carries C; (C, S) starts at (10, 0).
  BcdKernelState m = {0, kTen, 0, k0 + 22, 0, kBcdWideMask};
  for (int j = 2; j >= 0; --j) {
    m.digit_word = words[j];
    m.loop = kGroup[j];
    BcdKernelPseudoMultiply(&m);
  }
  BcdWorkZero(c);
  BcdWorkZero(s);
  BcdNormalizeInto(c, static_cast<BcdDigits>(m.y) & kBcdDigitsMask, 1000);
  BcdNormalizeInto(s, static_cast<BcdDigits>(m.x) & kBcdDigitsMask, 1000 - k0);
}

// |sin| or |cos| of r from the ratio t = num / den of the other function to
// it: sqrt(1 / (1 + t^2)); when C and S are equal 1 / sqrt(1 + t^2).
void FromRatio(BcdWorkNumber* out, const BcdWorkNumber* num, const BcdWorkNumber* den, bool equal) {
  BcdWorkNumber t = *num;
  BcdEngineDivide(&t, den);
  BcdWorkNumber t2 = t;
  BcdEngineMultiply(&t2, &t);
  BcdWorkNumber one;
  BcdWorkSetSmallInteger(&one, 1);
  BcdEngineAdd(&t2, &one);
  BcdWorkSetSmallInteger(out, 1);
  if (equal) {
    BcdEngineSqrt(&t2);
    BcdEngineDivide(out, &t2);
  } else {
    BcdEngineDivide(out, &t2);
    BcdEngineSqrt(out);
  }
}

void Trig(BcdWorkNumber* x, uint16_t unit, Fn fn) {
  bool s = IsNegative(x);
  BcdWorkNumber magnitude = *x;
  StripSign(&magnitude);
  BcdWorkNumber g = magnitude;
  BcdWorkNumber c;
  UnitFactor(unit, &c);
  BcdEngineMultiply(&g, &c);
  if (fn == Fn::kSin && BcdWordOf(&g) < 0x0993) {
    // Small angles: sin x = x in radians (a zero argument gives 0).
    if (unit == kBcdDegrees || unit == kBcdGrads) {
      BcdWorkNumber f;
      if (unit == kBcdDegrees) {
        BcdWorkSetRadiansPerDegree(&f);
      } else {
        BcdWorkSetRadiansPerGrad(&f);
      }
      BcdEngineMultiply(x, &f);
    }
    return;
  }
  Reduced red = Reduce(&magnitude, &g, unit);
  bool odd = (red.quadrant & 1) != 0;
  BcdWorkNumber result;
  if (red.r_zero) {
    // r = 0: sin and cos are 0 or 1 by the parity of n, tan 0 or undefined.
    bool one = fn == Fn::kSin ? odd : (fn == Fn::kCos ? !odd : false);
    if (fn == Fn::kTan && odd) {
      BcdSetUndefined(x);
      return;
    }
    if (one) {
      BcdWorkSetSmallInteger(&result, 1);
    } else {
      BcdWorkZero(&result);
    }
  } else {
    BcdWorkNumber cc, ss;
    TrigKernel(&red.rg, &cc, &ss);
    bool equal = EngCompareWork(&cc, &ss) == kBcdRelEqual;
    // Which function of r the result is: the sine of r (times the sign of
    // r) or the cosine of r.
    bool of_sine = fn == Fn::kSin ? !odd : odd;
    if (fn == Fn::kTan) {
      result = odd ? cc : ss;
      BcdEngineDivide(&result, odd ? &ss : &cc);
      if (odd) Negate(&result);
      if (red.r_negative) Negate(&result);
    } else {
      if (of_sine) {
        FromRatio(&result, &cc, &ss, equal);
        if (red.r_negative) Negate(&result);
      } else {
        FromRatio(&result, &ss, &cc, equal);
      }
    }
  }
  // Quadrant signs: sin: +, +, -, -; cos: +, -, -, + (for n mod 4 = 0..3).
  bool flip = fn == Fn::kSin   ? red.quadrant >= 2
              : fn == Fn::kCos ? (red.quadrant == 1 || red.quadrant == 2)
                               : false;
  if (flip) Negate(&result);
  if (s && fn != Fn::kCos) Negate(&result);
  std::memcpy(x->b, result.b, 14);
}

}  // namespace

uint32_t BcdBuiltinSin(BcdWorkNumber* x, uint16_t unit) {
  Trig(x, unit, Fn::kSin);
  return 0;
}

uint32_t BcdBuiltinCos(BcdWorkNumber* x, uint16_t unit) {
  Trig(x, unit, Fn::kCos);
  return 0;
}

uint32_t BcdBuiltinTan(BcdWorkNumber* x, uint16_t unit) {
  Trig(x, unit, Fn::kTan);
  return 0;
}
