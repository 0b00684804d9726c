/*
 * Walks a loan payment by payment and converts between nominal and effective rates. The walk
 * starts at payment 1 even when a later one is asked for, because the interest of a payment
 * depends on the balance left by those before it. The running balance sits in the fv field of a
 * time-value state, whose periodic rate is set up first; the rate conversions are closed formulas
 * in logarithms.
 */
#include "algebra/matrix/financial/amortization.h"

#include "algebra/matrix/financial/fin_codes.h"
#include "algebra/matrix/financial/fin_conventions.h"
#include "algebra/matrix/financial/fin_values.h"
#include "algebra/matrix/financial/statistics_services.h"
#include "algebra/matrix/financial/time_value.h"

using namespace fin;

namespace {

uint16_t Fail(OBCD* out, uint16_t code) {
  BcdSetError(code, out);
  return code;
}

// An integer (43 otherwise) in 1..9999 (16 otherwise).
uint16_t IntegerRule(const OBCD& x, int32_t* value) {
  // Integrality is tested first, so 0.5 gives the wrong-type code and not the domain code.
  if (FinCheckIntegral(&x) != 0) return kFinErrWrongType;
  if (FinIntegerInRange(x, 1, 9999, value) != kFinOk) return kFinErrDomain;
  return kFinOk;
}

}  // namespace

uint16_t FinAmortization(uint8_t code, OBCD* out, OBCD pm1, OBCD pm2, OBCD py, OBCD cy, int32_t payment, OBCD rate,
                         OBCD pv, OBCD pmt) {
  if (code < kFinAmortBalance || code > kFinAmortSumPrincipal) return Fail(out, kFinErrDomain);
  FinTvmState s{};
  s.code = code;
  const OBCD zero = Int(0);
  FinTvmInit(&s, &zero, &rate, &pv, &pmt, &zero, &py, &cy);

  int32_t value = 0;
  if (uint16_t e = IntegerRule(py, &value)) return Fail(out, e);
  if (uint16_t e = IntegerRule(cy, &value)) return Fail(out, e);
  // The balance reads only pm2, while a single interest or principal reads only pm1.
  if (uint16_t e = IntegerRule(code == kFinAmortBalance ? pm2 : pm1, &value)) return Fail(out, e);
  s.first = s.last = value;
  const bool sum = code == kFinAmortSumInterest || code == kFinAmortSumPrincipal;
  if (sum) {
    if (uint16_t e = IntegerRule(pm2, &value)) return Fail(out, e);
    s.last = value;
    if (s.first >= s.last) return Fail(out, kFinErrDomain);
  }

  const bool begin = payment == 1;
  const bool wantsInterest = code != kFinAmortPrincipal && code != kFinAmortSumPrincipal;
  s.current = 0;
  s.fv = pv;
  s.sign = Negative(pmt) ? -1 : 1;
  s.f = zero;
  s.df = zero;
  while (s.current != s.last) {
    s.current += 1;
    const bool firstAtBeginning = s.current == 1 && begin;
    const bool counted = s.current >= s.first;
    // With balance 1000, s.i 0.01 and pmt -100 the interest is 10, p is -90 and the new balance
    // 910. The reported interest takes the sign of the payment, here -10.
    const OBCD interest = Mul(s.fv, s.i);
    if (wantsInterest && !firstAtBeginning) {
      OBCD t = Abs(interest);
      if (s.sign == -1) t = Neg(t);
      if (code == kFinAmortBalance || code == kFinAmortInterest) {
        s.df = t;
      } else if (counted) {
        s.df = Add(s.df, t);
      }
    }
    const OBCD p = firstAtBeginning ? pmt : Add(interest, pmt);
    if (!sum) {
      s.f = p;
    } else if (counted) {
      s.f = Add(s.f, p);
    }
    s.work = p;
    s.fv = Add(s.fv, p);
    // A break returns kFinOk too; only the status stored in out tells it from a result.
    if (FinBreakRequested()) {
      FinSetStatusError(out, kFinStatusBreak);
      return kFinOk;
    }
  }
  switch (code) {
    case kFinAmortBalance:
      *out = s.fv;
      break;
    case kFinAmortInterest:
    case kFinAmortSumInterest:
      *out = s.df;
      break;
    default:
      *out = s.f;
      break;
  }
  return kFinOk;
}

uint16_t FinEffectiveRate(OBCD* out, OBCD apr, OBCD n) {
  FinEngineModeScope mode;
  OBCD x = Div(apr, n);
  BcdScalePow10(&x, -2);
  // Working with log10(1 + x) and 10^x - 1 keeps the digits of a small rate. APR 12 with n = 12
  // gives x = 0.01 and about 12.68.
  BcdLog10OnePlus(&x);
  BcdMultiply(&x, &n);
  BcdPow10MinusOne(&x);
  const uint16_t status = BcdScalePow10(&x, 2);
  *out = x;
  return status;
}

uint16_t FinNominalRate(OBCD* out, OBCD eff, OBCD n) {
  FinEngineModeScope mode;
  OBCD x = Scale(eff, -2);
  BcdLog10OnePlus(&x);
  BcdDivide(&x, &n);
  BcdPow10MinusOne(&x);
  BcdScalePow10(&x, 2);
  const uint16_t status = BcdMultiply(&x, &n);
  *out = x;
  return status;
}
