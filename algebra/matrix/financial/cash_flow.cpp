/*
 * One pass over the flows sums CFj (1 + i)^-j, and all four results come from that sum. NPV
 * returns it, NFV compounds it to the last period, and PBP stops as soon as it is no longer
 * negative. IRR repeats the pass with a derivative beside the sum, while FinNewtonStep moves the
 * rate kept in the FinTvmState until it settles or gives up.
 */
#include "algebra/matrix/financial/cash_flow.h"

#include "algebra/matrix/financial/fin_codes.h"
#include "algebra/matrix/financial/fin_conventions.h"
#include "algebra/matrix/financial/fin_values.h"
#include "algebra/matrix/financial/time_value.h"

using namespace fin;

namespace {

// Sign pattern of the non-zero flows: none seen yet, first positive, first
// negative, a later flow of the opposite sign seen.
enum : int { kNoneSeen = 0, kFirstPositive = 1, kFirstNegative = 5, kSignChanged = 8 };

uint16_t Fail(OBCD* out, uint16_t code) {
  BcdSetError(code, out);
  return code;
}

int Signum(OBCD x) {
  BcdSignum(&x);
  return FinCompare3(x, Int(0));
}

}  // namespace

uint16_t FinCashFlow(uint8_t code, OBCD* out, OBCD rate, uint16_t count, const OBCD* flows) {
  FinEngineModeScope mode;
  if (code < kFinCashNpv || code > kFinCashNfv) return Fail(out, kFinErrDomain);
  if (code != kFinCashIrr && !Greater(rate, Int(-100))) return Fail(out, kFinErrDomain);
  if (count == 0) return Fail(out, kFinErrDimension);
  // Flows of one signum determine no rate. Positive flows mixed with zeros get past this test and
  // are rejected after the pass, by their sign pattern.
  if (code == kFinCashIrr) {
    bool allMatch = true;
    const int first = Signum(flows[0]);
    for (uint16_t j = 1; j < count && allMatch; ++j) allMatch = Signum(flows[j]) == first;
    if (allMatch) return Fail(out, kFinErrDomain);
  }

  FinTvmState s{};
  s.code = code;
  const OBCD one = Int(1);
  FinTvmInit(&s, &one, &rate, &one, &one, &one, &one, &one);
  if (code == kFinCashIrr) s.i = Int(0);
  s.bestAbsF = Int(0);
  s.bestRate = Int(0);
  s.iterations = 0;

  for (;;) {
    int pattern = kNoneSeen;
    OBCD discount = one;
    OBCD previous = Int(0);
    OBCD derivative = Int(0);
    s.f = Int(0);
    for (uint16_t j = 0; j < count; ++j) {
      const OBCD& cf = flows[j];
      if (!IsZero(cf) && pattern < kSignChanged) {
        const bool negative = Negative(cf);
        if (pattern == kNoneSeen) {
          pattern = negative ? kFirstNegative : kFirstPositive;
        } else if ((pattern == kFirstPositive && negative) || (pattern == kFirstNegative && Positive(cf))) {
          pattern = kSignChanged;
        }
      }
      if (j >= 1) previous = s.f;
      s.f = Add(s.f, Mul(discount, cf));
      // Advanced before the derivative uses it: CFj (1 + i)^-j has the derivative -j CFj (1 +
      // i)^-(j + 1). The next flow then finds its own factor ready.
      FinPowOnePlus(s.i, Neg(Int(j + 1)), &discount);
      if (code == kFinCashPbp && !Negative(s.f)) {
        OBCD result = Int(j);
        if (!IsZero(s.f)) {
          // Interpolates within period j: flows -100, 60, 60 at 0 % sum to -100, -40, 20, giving 2
          // - 20 / (40 + 20) = 1.67. A positive CF0 gives -1, which becomes 0.
          result = Sub(result, Div(s.f, Add(Abs(previous), s.f)));
          if (Negative(result)) result = Int(0);
        }
        *out = result;
        return kFinOk;
      }
      if (code == kFinCashIrr) derivative = Add(derivative, Mul(Mul(Neg(Int(j)), cf), discount));
      if (FinBreakRequested()) {
        FinSetStatusError(out, kFinStatusBreak);
        return kFinOk;
      }
    }
    if (code == kFinCashNpv) {
      *out = s.f;
      return kFinOk;
    }
    if (code == kFinCashNfv) {
      OBCD grown;
      FinPowOnePlus(s.i, Int(count - 1), &grown);
      *out = Mul(s.f, grown);
      return kFinOk;
    }
    if (code == kFinCashPbp || pattern < kSignChanged) return Fail(out, kFinErrCantSolve);
    s.df = derivative;
    const uint16_t step = FinNewtonStep(&s, out);
    if (step == kFinStatusNoSolution) return kFinErrCantSolve;
    if (step == kFinOk) {
      if (Less(*out, Int(-50))) return Fail(out, kFinErrRange);
      return kFinOk;
    }
  }
}
