/*
 * Computes Poisson probabilities in decimal records, returning a status code beside each value.
 * Point probabilities come from one of several formulas picked by the size of x and mu, cumulative
 * ones from the upper incomplete gamma function, and both start with the same admission of their
 * arguments. Interval and inverse requests go to the shared discrete routines, which call back
 * into this code with mu as an untyped context pointer.
 */
#include "statistics/distributions/poisson_distribution.h"

#include "statistics/core/argument_checks.h"
#include "statistics/core/stat_numbers.h"
#include "statistics/distributions/discrete_methods.h"
#include "statistics/distributions/gamma_functions.h"
#include "statistics/distributions/saddle_point.h"

namespace {

// 2.5 differs from its integer part and fails, while -3 passes, so the kernels must deal with
// negative x themselves.
bool IsInteger(const OBCD& x) {
  OBCD whole = x;
  BcdIntg(&whole);
  return StatEqual(whole, x);
}

// Admission shared by the point and cumulative kernels.
uint16_t Admit(const StatPoissonRecord& r) {
  if (uint16_t code = StatAdmit(r.mu)) return code;
  if (uint16_t code = StatAdmit(r.x)) return code;
  if (!StatGreater(r.mu, StatDigit(0))) return kStatCalculation;
  if (!IsInteger(r.x)) return kStatCalculation;
  return kStatOk;
}

// The first nonzero code ends the chain, so only a value accepted as a probability reaches the
// flush of tiny results.
uint16_t Finish(OBCD* result) {
  BcdNormalize(result);
  if (uint16_t code = StatClassifyResult(result)) return code;
  if (uint16_t code = StatCheckProbability(result)) return code;
  return StatFlushTiny(result);
}

uint16_t Cumulative(const void* context, const OBCD& k, OBCD* out) {
  StatPoissonRecord r;
  r.mu = *static_cast<const OBCD*>(context);
  r.x = k;
  uint16_t code = StatPoissonCumulative(&r);
  *out = r.result;
  return code;
}

// F(k) = Q(k + 1, mu) as the incomplete gamma gives it, for the inverse
// search: the cumulative kernel flushes a value below 1E-99 to 0, which
// would move a search for a tiny area past its answer.
uint16_t CumulativeUnflushed(const void* context, const OBCD& k, OBCD* out) {
  // At k = -1 the shape a would be 0, where the gamma ratio is undefined; no probability lies
  // below zero.
  if (StatLess(k, StatDigit(0))) {
    *out = StatDigit(0);
    return kStatOk;
  }
  OBCD a = StatSum(k, StatDigit(1));
  return StatGammaQ(&a, static_cast<const OBCD*>(context), out);
}

uint16_t Point(const void* context, const OBCD& k, OBCD* out) {
  return StatPoissonPdfByValue(k, *static_cast<const OBCD*>(context), out);
}

}  // namespace

uint16_t StatPoissonPdf(StatPoissonRecord* r) {
  if (uint16_t code = Admit(*r)) return code;
  const OBCD zero = StatDigit(0), one = StatDigit(1);
  if (StatLess(r->x, zero)) {
    r->result = zero;
    return kStatOk;
  }
  OBCD result{};
  // e^(-mu) needs no logarithm. Past this case x is at least 1, so the divisions by x and by its
  // root below are defined.
  if (StatEqual(r->x, zero)) {
    result = r->mu;
    BcdNegate(&result);
    BcdExp(&result);
  } else {
    OBCD lnMu = r->mu;
    BcdLn(&lnMu);
    // At the corner mu = e, x = 90 the term is e^87.3 / 90!, about 5E-101; a smaller mu or larger
    // x only lowers it.
    if (!StatGreater(lnMu, one) && !StatLess(r->x, StatDecimal("90"))) {
      r->result = zero;  // below 1E-99
      return kStatOk;
    }
    if (!StatLess(r->x, StatDecimal("1E4"))) {
      // e^(-mu) mu^x / x! = [e^(-mu) mu^x / Γ(x)] / x, the bracket without
      // the cancelling x·ln mu and ln Γ(x).
      r->result = StatQuotient(StatLargeShapeGammaFront(r->x, r->mu), r->x);
      return Finish(&r->result);
    }
    // With x = mu = 5000 the product is about 42586 and takes this form; with x = mu = 1000 it is
    // about 6908 and stays with the plain logarithm.
    if (!StatLess(StatAbsOf(StatProduct(r->x, lnMu)), StatDecimal("1E4"))) {
      // x·ln mu and ln Γ(x + 1) cancel in the logarithm below to a few
      // digits of their size: the saddle-point form
      // e^(-S(x) - D(x, mu))/sqrt(2π x) has no such terms.
      OBCD e = StatNegated(StatSum(StatStirlingError(r->x), StatDeviance(r->x, r->mu)));
      r->result = StatQuotient(StatExpOf(e), StatSqrtOf(StatProduct(StatDecimal("6.28318530717959"), r->x)));
      return Finish(&r->result);
    }
    // ln P = x ln mu - mu - ln Γ(x + 1). For mu = 2, x = 3 that is 2.0794 - 2 - 1.7918 = -1.7123,
    // giving 0.1804.
    OBCD x1 = StatSum(r->x, one), g{};
    StatLnGamma(&x1, &g);
    OBCD l = g;
    BcdNegate(&l);
    l = StatDifference(l, r->mu);
    l = StatSum(l, StatProduct(r->x, lnMu));
    if (StatEqual(l, zero) && !StatLess(r->mu, StatDecimal("1E10"))) {
      // The logarithm cancelled: Stirling's value at the mode.
      OBCD twoPi{};
      BcdSetTwoPi(&twoPi);
      BcdSqrt(&twoPi);
      OBCD rootX = r->x;
      BcdSqrt(&rootX);
      result = StatProduct(twoPi, rootX);
      BcdReciprocal(&result);
    } else {
      BcdExp(&l);
      result = l;
    }
  }
  r->result = result;
  return Finish(&r->result);
}

uint16_t StatPoissonCumulative(StatPoissonRecord* r) {
  if (uint16_t code = Admit(*r)) return code;
  if (StatLess(r->x, StatDigit(0))) {
    r->result = StatDigit(0);
    return kStatOk;
  }
  // The shape is x + 1, not x: at x = 0, Q(1, mu) = e^(-mu), which agrees with the point
  // probability there.
  OBCD a = StatSum(r->x, StatDigit(1));
  StatGammaQ(&a, &r->mu, &r->result);
  BcdNormalize(&r->result);
  StatClassifyResult(&r->result);
  if (uint16_t code = StatCheckProbability(&r->result)) return code;
  return StatFlushTiny(&r->result);
}

uint16_t StatPoissonCdf(const OBCD* lower, OBCD upper, OBCD mu, OBCD* out) {
  if (lower != nullptr) return StatPoissonCdfRange(*lower, upper, mu, out);
  // Checked before the kernel, which by itself would answer 0 for a negative integer.
  if (uint16_t code = StatCheckNonNegativeInteger(&upper)) return code;
  return Cumulative(&mu, upper, out);
}

uint16_t StatPoissonCdfRange(OBCD lower, OBCD upper, OBCD mu, OBCD* out) {
  // The kernels hold the address of the by-value parameter mu, so they must not be kept after this
  // function returns.
  const StatDiscreteKernels kernels{Cumulative, Point, &mu};
  return StatDiscreteCdfRange(kernels, lower, upper, StatDecimal("15000"), out);
}

uint16_t StatInvPoissonCdf(OBCD area, OBCD mu, OBCD* out) {
  if (BcdSign(&mu) != kBcdRelGreater) return kStatCalculation;
  if (uint16_t code = StatCheckProbability(&area)) return code;
  const OBCD zero = StatDigit(0);
  if (StatEqual(area, zero)) {
    *out = zero;
    return kStatOk;
  }
  // F(k) stays below 1 for every finite k, so no finite x answers an area of 1.
  if (StatEqual(area, StatDigit(1))) {
    BcdSetPlusInfinity(out);
    return kStatOk;
  }
  OBCD f{};
  if (uint16_t code = CumulativeUnflushed(&mu, zero, &f)) return code;
  // For mu = 2, F(0) = 0.1353, so an area of 0.1 ends here with 0, while 0.5 goes on to the search
  // and belongs to x = 2, as F(1) = 0.406 and F(2) = 0.677.
  if (!StatGreater(area, f)) {
    *out = zero;
    return kStatOk;
  }
  const OBCD top = StatDecimal("1E10");
  if (uint16_t code = CumulativeUnflushed(&mu, top, &f)) return code;
  // Past this test F(0) < area <= F(top), the bracket the bisection starts from; an answer beyond
  // 1E10 is refused.
  if (StatGreater(area, f)) return kStatCalculation;
  const StatDiscreteKernels kernels{CumulativeUnflushed, Point, &mu};
  return StatDiscreteBisection(kernels, area, zero, top, StatDecimal("500000"), out);
}

uint16_t StatPoissonPdfByValue(OBCD x, OBCD mu, OBCD* out) {
  StatPoissonRecord r;
  r.mu = mu;
  r.x = x;
  // When admission refuses an argument, the result is still the record's initial value, and that
  // is what out receives.
  uint16_t code = StatPoissonPdf(&r);
  *out = r.result;
  return code;
}
