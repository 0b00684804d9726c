// Built-in exponentials and powers: 10^x, 10^x - 1, e^x, x^y and x^(1/y) on
// 23-digit work numbers.
//
// 10^x splits x into an integer n and a fraction f, decomposes f into
// quotient digits q_k against the table of log10(1 + 10^-k) (pseudo-
// division) and rebuilds 10^f as the product of (1 + 10^-k)^q_k (pseudo-
// multiplication), carried as 10^f - 1 so that small arguments lose nothing
// to cancellation; n then scales the exponent. e^x, x^y and x^(1/y) reduce
// to 10^x through log10 e and log10 x.
#include <cstring>

#include "numbers/engine/engine_dispatch.h"
#include "numbers/engine/engine_helpers.h"
#include "numbers/engine/engine_kernels.h"
#include "numbers/engine/engine_log_table.h"
#include "numbers/engine/engine_registers.h"
#include "numbers/engine/engine_routines.h"
#include "numbers/engine/engine_work.h"

namespace {

constexpr int kQuotientDigits = 23;
constexpr BcdWide kTen = static_cast<BcdWide>(1) << 92;  // 1 at position 0 (a tens digit)

void SetOne(BcdWorkNumber* x) {
  std::memset(x->b, 0, 14);
  x->b[0] = 0x01;
  BcdSetWordOf(x, 0x1000);
}

void SetMinusOne(BcdWorkNumber* x) {
  SetOne(x);
  BcdSetWordOf(x, 0x6000);
}

bool IsFinite(const BcdWorkNumber* x) { return BcdKindOf(x) == kBcdKindFinite; }
bool IsZero(const BcdWorkNumber* x) { return BcdIsZeroParts(BcdWordOf(x), BcdLoadDigits(x)); }

// The split of a non-zero finite x: *e receives 10^|f| - 1 and the result
// ExponentStep holds n (packed BCD) plus 0x5000 for a negative x. False when
// |x| >= 1000, or x is not finite: 10^x then over- or underflows.
bool Pow10Split(const BcdWorkNumber* x, BcdWorkNumber* e) {
  uint16_t word = BcdWordOf(x);
  bool negative = word >= 0x5000;
  uint16_t magnitude = BcdStripSign(word);
  BcdDigits digits = BcdLoadDigits(x);
  uint16_t step = negative ? 0x5000 : 0;
  if (!IsFinite(x)) return false;
  int k0;            // the first step exponent, the result's scale
  BcdDigits f;       // 10 x the fraction: its first digit at position 1
  if (magnitude <= 0x0999) {
    k0 = 999 - BcdWordValue(magnitude);  // zeros between the point and the first digit
    f = digits;  // every digit kept, however small x is
  } else {
    int integer_digits = BcdWordValue(magnitude) - 999;
    if (integer_digits > 3) return false;
    step = static_cast<uint16_t>(step + (BcdShiftRight(digits, 23 - integer_digits) & 0xFFF));
    f = BcdShiftLeft(digits, integer_digits) & ~BcdDigitAt(0xF, 0);
    k0 = 0;
  }
  BcdRegisters().ExponentStep = step;
  // Pseudo-division: 23 quotient digits in groups of 7, 8 and 8, from entry
  // k0 of the table (entry 23 for every later digit).
  BcdKernelState s = {f, 0, 0, 0, 0, kBcdWideMask};
  int index = k0 < 23 ? k0 : 23;
  uint32_t words[3];
  const int kGroup[3] = {7, 8, 8};
  for (int j = 0; j < 3; ++j) {
    s.digit_word = 0;
    BcdKernelTableDivide(&s, kLog10StepTable, &index, kGroup[j]);
    words[j] = s.digit_word;
  }
  // Pseudo-multiplication from the last digit back to the first: x carries
  // (product - 1) x 10^(k+1), y ten times the product, so that the result
  // keeps a digit more than with the product itself (10^f - 1 stays below 90).
  BcdKernelState m = {0, kTen, 0, k0 + kQuotientDigits - 1, 0, kBcdWideMask};
  for (int j = 2; j >= 0; --j) {
    m.digit_word = words[j];
    m.loop = kGroup[j];
    BcdKernelTableMultiply(&m);
  }
  std::memset(e->b, 0, 14);
  BcdNormalizeInto(e, static_cast<BcdDigits>(m.x) & kBcdDigitsMask, 999 - k0);
  return true;
}

// 10^x for a non-zero x: +infinity or 0 beyond the range.
void Pow10NonZero(BcdWorkNumber* x) {
  bool negative = BcdWordOf(x) >= 0x5000;
  BcdWorkNumber p;
  if (!Pow10Split(x, &p)) {
    if (negative) {
      BcdWorkZero(x);
    } else {
      BcdWorkInfinity(x, false);
    }
    return;
  }
  BcdWorkNumber one;
  SetOne(&one);
  BcdEngineAdd(&p, &one);
  EngScaleByStep(&p);  // n added to the exponent; 1 / (P 10^n) for a negative x
  *x = p;
}

// The sign flag on a result that is not zero.
void SetNegative(BcdWorkNumber* x) {
  if (IsZero(x) && IsFinite(x)) return;
  if (BcdKindOf(x) == kBcdKindFinite || BcdKindOf(x) == kBcdKindInfinity)
    BcdSetWordOf(x, static_cast<uint16_t>(BcdWordOf(x) + 0x5000));
}

// x^y (mode 1) or x^(1/y) (mode 0) for a base other than 0.
uint32_t PowerKernel(BcdWorkNumber* x, const BcdWorkNumber* y, bool power) {
  bool negative_result = false;
  BcdWorkNumber base = *x;
  if (BcdWordOf(&base) >= 0x5000) {
    BcdSetWordOf(&base, static_cast<uint16_t>(BcdWordOf(&base) - 0x5000));
    uint16_t yword = BcdStripSign(BcdWordOf(y));
    BcdDigits ydigits = BcdLoadDigits(y);
    if (yword < 0x1000) {
      BcdSetUndefined(x);
      return 0;
    }
    if (yword < 0x1023) {
      // An integer exponent has no digit after its point; its last integer
      // digit says whether it is odd.
      int e = BcdWordValue(yword) - 1000;
      if ((BcdShiftLeft(ydigits, e + 1) & ~BcdDigitAt(0xF, 0)) != 0) {
        BcdSetUndefined(x);
        return 0;
      }
      negative_result = (BcdShiftRight(ydigits, 22 - e) & 1) != 0;
    }
  }
  BcdEngineLog10(&base);
  if (!IsFinite(&base)) {
    *x = base;
    return 0;
  }
  if (IsZero(&base)) {
    SetOne(x);
    if (negative_result) SetNegative(x);
    return 0;
  }
  if (power) {
    BcdEngineMultiply(&base, y);
    if (IsFinite(&base) && IsZero(&base)) {
      SetOne(x);
      if (negative_result) SetNegative(x);
      return 0;
    }
    if (BcdKindOf(&base) == kBcdKindInfinity) {
      if (BcdWordOf(&base) >= 0x5000) {
        BcdWorkZero(x);
      } else {
        *x = base;
      }
      return 0;
    }
  } else {
    BcdEngineDivide(&base, y);
    if (!IsFinite(&base)) {
      *x = base;
      return 0;
    }
  }
  BcdEnginePow10(&base);
  if (negative_result) SetNegative(&base);
  *x = base;
  return 0;
}

}  // namespace

uint32_t BcdBuiltinPow10(BcdWorkNumber* x) {
  if (IsZero(x) && IsFinite(x)) {
    SetOne(x);
    return 0;
  }
  Pow10NonZero(x);
  return 0;
}

uint32_t BcdBuiltinPow10MinusOne(BcdWorkNumber* x) {
  if (IsZero(x) && IsFinite(x)) {
    BcdWorkZero(x);
    return 0;
  }
  bool negative = BcdWordOf(x) >= 0x5000;
  if (BcdStripSign(BcdWordOf(x)) <= 0x0999 && IsFinite(x)) {
    BcdWorkNumber e;
    Pow10Split(x, &e);  // E = 10^|x| - 1
    if (!negative) {
      *x = e;
      return 0;
    }
    // 10^-|x| - 1 = -E / (1 + E) = -1 / (1 + 1/E), free of cancellation.
    BcdWorkNumber w;
    SetOne(&w);
    BcdEngineDivide(&w, &e);
    BcdWorkNumber one;
    SetOne(&one);
    BcdEngineAdd(&w, &one);
    SetMinusOne(x);
    BcdEngineDivide(x, &w);
    return 0;
  }
  BcdEnginePow10(x);
  if (!IsFinite(x)) return 0;
  BcdWorkNumber minus_one;
  SetMinusOne(&minus_one);
  BcdEngineAdd(x, &minus_one);
  return 0;
}

uint32_t BcdBuiltinExp(BcdWorkNumber* x) {
  BcdWorkNumber log10e;
  BcdWorkSetLog10E(&log10e);
  BcdEngineMultiply(x, &log10e);
  if (IsFinite(x) && IsZero(x)) {
    SetOne(x);
    return 0;
  }
  BcdEnginePow10(x);
  return 0;
}

uint32_t BcdBuiltinPower(BcdWorkNumber* x, const BcdWorkNumber* y) { return PowerKernel(x, y, true); }

uint32_t BcdBuiltinRoot(BcdWorkNumber* x, const BcdWorkNumber* y) { return PowerKernel(x, y, false); }
