// Decimals made exact rationals: a decimal that fills its 15 digits becomes
// the short fraction the statistics engine's search finds, any other the
// significant digits of the decimal read as an integer and scaled by an
// exact power of ten.
#include <cstdio>

#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/statistics_engine.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/integers/bigint_text.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/numbers/exact/kernel_real.h"
#include "algebra/numbers/exact/make_rational.h"
#include "algebra/numbers/exact/numeric_powers.h"
#include "numbers/engine/engine_helpers.h"
#include "numbers/obcd.h"

namespace {

// The digits the fraction search may use for the denominator.
constexpr uint32_t kFractionDigits = 15;

// 10^k exactly (k >= 0).
CasNode* PowerOfTen(int32_t k) { return CasIntegerPowerInteger(CasIntTen(), CasNewIntegerFromInt32(k)); }

// Keeps the application-evaluation mark clear for its lifetime, so the
// powers of ten stay exact.
struct OutsideAppEvaluation {
  uint32_t was = CasInAppEvaluation();
  OutsideAppEvaluation() {
    if (was) CasLeaveAppEvaluation();
  }
  ~OutsideAppEvaluation() {
    if (was) CasEnterAppEvaluation();
  }
};

}  // namespace

CasNode* CasDecimalMantissaToInteger(const OBCD& x, int32_t* digits) {
  char text[16];
  int n = 0;
  text[n++] = static_cast<char>('0' + (x.b[0] & 0x0F));
  if (text[0] == '0') {
    *digits = 0;
    return CasIntZero();
  }
  for (int i = 1; i <= 7; ++i) {
    text[n++] = static_cast<char>('0' + (x.b[i] >> 4));
    text[n++] = static_cast<char>('0' + (x.b[i] & 0x0F));
  }
  while (n > 1 && text[n - 1] == '0') --n;
  text[n] = '\0';
  *digits = n;
  return CasNewIntegerNode(BigIntFromDecimalText(text));
}

CasNode* CasDecimalToRational(const OBCD& x) {
  if (CasRealIsZero(x)) return CasIntZero();
  int32_t e = BcdGetExponent(&x);
  if (e >= 999 || e <= -999) return CasNewResultWord(kCasErrOverflow);
  OutsideAppEvaluation outside;
  int32_t n = 0;
  CasNode* m = CasDecimalMantissaToInteger(x, &n);
  int32_t shift = e - (n - 1);
  if (shift == 0) return m;
  if (shift > 0) return CasMultiplyNumbers(m, PowerOfTen(shift));
  return CasMultiplyNumbers(m, CasReciprocalNumber(PowerOfTen(-shift)));
}

CasNode* CasDecimalToFraction(const OBCD& x) {
  // A decimal at the ends of the exponent range is its own result (the
  // conversion's answer under the built-in engine).
  if (CasRealIsZero(x)) return CasIntZero();
  int32_t e = BcdGetExponent(&x);
  if (e >= 999 || e <= -999) return CasNewReal(x);
  OutsideAppEvaluation outside;
  // A decimal that fills all 15 digits may be a rounded fraction (1/3 as
  // 0.333333333333333): the statistics engine's search for a short fraction
  // p/q of its fractional part within 15 digits decides. A shorter decimal
  // terminates where it is written and is taken exactly, as is a decimal
  // for which the search finds nothing.
  int32_t digits = 0;
  CasFreeTree(CasDecimalMantissaToInteger(x, &digits));
  OBCD whole = x;
  OBCD p, q;
  if (digits >= static_cast<int32_t>(kFractionDigits) && BcdHasFraction(&x) &&
      StatEngine().bcdToFraction(&whole, &p, &q, kFractionDigits) == 0) {
    CasNode* fraction = CasMultiplyNumbers(CasDecimalToRational(p), CasReciprocalNumber(CasDecimalToRational(q)));
    return CasAddNumbers(CasDecimalToRational(whole), fraction);
  }
  return CasDecimalToRational(x);
}

CasNode* CasRealToFraction(CasNode* decimal) {
  OBCD x = CasRealValue(decimal);
  CasFreeTree(decimal);
  OBCD magnitude;
  CasRealAbs(&magnitude, x);
  CasNode* r = CasDecimalToFraction(magnitude);
  OBCD zero;
  if (CasRealLess(x, *CasRealZero(&zero)) && r->opcode != kOpResultWord) r = CasNegateNumber(r);
  return r;
}
