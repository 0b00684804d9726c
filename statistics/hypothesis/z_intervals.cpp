// The Z intervals: one and two samples with known standard deviations, one
// and two proportions. A bound beyond the overflow guard G becomes an
// infinity instead of a failure.
#include "statistics/core/argument_checks.h"
#include "statistics/core/stat_numbers.h"
#include "statistics/distributions/distribution_shared.h"
#include "statistics/hypothesis/test_steps.h"
#include "statistics/hypothesis/z_tests.h"

namespace {

// Halving both operands before a subtraction keeps the intermediate value in range; the result is
// then compared with half the guard.
OBCD Half(const OBCD& x) { return StatProduct(x, StatDecimal("0.5")); }

// Used when the margin itself would reach the guard: the interval becomes minus to plus infinity,
// and the callers still answer kStatOk.
void Unbounded(OBCD* lower, OBCD* upper) {
  BcdSetMinusInfinity(lower);
  BcdSetPlusInfinity(upper);
}

// A typed sample of an interval: sx written as -1 (no sample deviation).
uint16_t TypedSample(const OBCD& mean, OBCD* sx) {
  *sx = StatNegated(StatDigit(1));
  return StatAdmit(mean);
}

// The counts of a proportion interval: x a count of successes, n a positive
// integer.
uint16_t CheckCount(const OBCD& x, const OBCD& n) {
  // Zero successes pass but n = 0 does not, so the later quotients by n are defined.
  if (uint16_t code = StatCheckSuccessCount(&x)) return code;
  return StatCheckPositiveInteger(&n);
}

// p̂ ± E, lower first, each finished.
uint16_t ProportionBounds(const OBCD& centre, const OBCD& margin, OBCD* lower, OBCD* upper) {
  *lower = StatDifference(centre, margin);
  // A lower bound that fails ends the call with upper not yet written.
  if (uint16_t code = StatTestFinish(lower)) return code;
  *upper = StatSum(centre, margin);
  return StatTestFinish(upper);
}

}  // namespace

// The bounds are mean ± z* sigma/sqrt(n). With C = 0.95, sigma = 20 and n = 25, q is about 1.96/5
// = 0.392 and the margin e about 7.84.
uint16_t StatOneSampleZInt(uint16_t mode, StatOneSampleZIntRecord* r) {
  if (uint16_t code = StatCheckConfidenceLevel(&r->level)) return code;
  if (uint16_t code = StatCheckPositive(&r->sigma)) return code;
  OBCD mean = r->xbar;
  if (mode != 0) {
    if (uint16_t code = StatTakeListSample(
            {&r->n, r->list, r->frequencies, r->useFrequencies, &r->xbarResult, &r->sx, &r->nResult}))
      return code;
    mean = r->xbarResult;
  } else if (uint16_t code = TypedSample(r->xbar, &r->sx)) {
    return code;
  }
  // Checked only here because list mode has just written n into the record; the same check serves
  // a typed n.
  if (uint16_t code = StatCheckPositiveInteger(&r->n)) return code;
  OBCD zStar{};
  if (uint16_t code = StatNormalCriticalValue(r->level, &zStar)) return code;
  const OBCD g = StatLargeBound(true);
  OBCD q = StatQuotient(zStar, StatSqrtOf(r->n));
  // Tests q against g/sigma, so the product q sigma is never formed when it would reach the guard.
  // For sigma below 1 the product is smaller than q, and the test is skipped.
  if (!StatLess(r->sigma, StatDigit(1)) && !StatLess(q, StatQuotient(g, r->sigma))) {
    Unbounded(&r->lower, &r->upper);
    return kStatOk;
  }
  OBCD e = StatProduct(q, r->sigma);
  if (uint16_t code = StatIntervalBound(mean, e, true, true, &r->upper)) return code;
  return StatIntervalBound(mean, e, false, true, &r->lower);
}

uint16_t StatTwoSampleZInt(uint16_t mode, StatTwoSampleZIntRecord* r) {
  if (uint16_t code = StatCheckConfidenceLevel(&r->level)) return code;
  if (uint16_t code = StatCheckPositive(&r->sigma1)) return code;
  if (uint16_t code = StatCheckPositive(&r->sigma2)) return code;
  OBCD mean1 = r->xbar1, mean2 = r->xbar2;
  if (mode != 0) {
    if (uint16_t code = StatTakeTwoListSamples(r)) return code;
    mean1 = r->xbar1Result;
    mean2 = r->xbar2Result;
  } else {
    if (uint16_t code = TypedSample(r->xbar1, &r->sx1)) return code;
    if (uint16_t code = TypedSample(r->xbar2, &r->sx2)) return code;
  }
  if (uint16_t code = StatCheckPositiveInteger(&r->n1)) return code;
  if (uint16_t code = StatCheckPositiveInteger(&r->n2)) return code;
  OBCD zStar{};
  if (uint16_t code = StatNormalCriticalValue(r->level, &zStar)) return code;
  const OBCD g = StatLargeBound(true);
  OBCD a = StatQuotient(r->sigma1, StatSqrtOf(r->n1)), b = StatQuotient(r->sigma2, StatSqrtOf(r->n2));
  // On a tie larger is a and smaller is b, so the two references never name the same value.
  const OBCD& larger = StatLess(a, b) ? b : a;
  const OBCD& smaller = StatLess(a, b) ? a : b;
  // The root of a² + b² is taken as larger times k, with k between 1 and sqrt(2), so neither
  // square is formed at full size. For a = 3 and b = 4, k = sqrt(1 + 0.75²) = 1.25 and s = 5. The
  // division relies on both sigmas having been checked positive.
  OBCD k = StatSqrtOf(StatSum(StatDigit(1), StatSquareOf(StatQuotient(smaller, larger))));
  if (!StatLess(larger, StatQuotient(g, k))) {
    Unbounded(&r->lower, &r->upper);
    return kStatOk;
  }
  OBCD s = StatProduct(larger, k);
  if (!StatLess(s, StatDigit(1)) && !StatLess(zStar, StatQuotient(g, s))) {
    Unbounded(&r->lower, &r->upper);
    return kStatOk;
  }
  OBCD e = StatProduct(zStar, s);
  // Means too far apart fail the call, whereas a margin that is too large gives infinite bounds.
  // The test must precede the full difference below.
  if (!StatLess(StatAbsOf(StatDifference(Half(mean1), Half(mean2))), Half(g))) return kStatCalculation;
  OBCD d = StatDifference(mean1, mean2);
  if (uint16_t code = StatIntervalBound(d, e, true, false, &r->upper)) return code;
  return StatIntervalBound(d, e, false, true, &r->lower);
}

uint16_t StatOnePropZInt(uint32_t, StatOnePropZIntRecord* r) {
  // The order of the checks decides which code is answered when several inputs are bad.
  if (uint16_t code = StatAdmit(r->x)) return code;
  if (uint16_t code = StatAdmit(r->n)) return code;
  if (uint16_t code = StatCheckConfidenceLevel(&r->level)) return code;
  if (uint16_t code = CheckCount(r->x, r->n)) return code;
  // x = n is allowed; a larger x would make 1 - p̂ negative under the root below.
  if (StatGreater(r->x, r->n)) return kStatCalculation;
  OBCD zStar{};
  if (uint16_t code = StatNormalCriticalValue(r->level, &zStar)) return code;
  r->phat = StatQuotient(r->x, r->n);
  if (uint16_t code = StatTestFinish(&r->phat)) return code;
  // For x = 20 and n = 100, p̂ = 0.2 and the spread is sqrt(0.2) sqrt(0.8)/10 = 0.04. With x = 0
  // or x = n it is 0, and both bounds equal p̂.
  OBCD spread = StatQuotient(StatProduct(StatSqrtOf(r->phat), StatSqrtOf(StatDifference(StatDigit(1), r->phat))),
                             StatSqrtOf(r->n));
  return ProportionBounds(r->phat, StatProduct(zStar, spread), &r->lower, &r->upper);
}

uint16_t StatTwoPropZInt(uint32_t, StatTwoPropZIntRecord* r) {
  for (const OBCD* v : {&r->x1, &r->x2, &r->n1, &r->n2})
    if (uint16_t code = StatAdmit(*v)) return code;
  if (uint16_t code = StatCheckConfidenceLevel(&r->level)) return code;
  if (uint16_t code = CheckCount(r->x1, r->n1)) return code;
  if (uint16_t code = CheckCount(r->x2, r->n2)) return code;
  if (StatGreater(r->x1, r->n1) || StatGreater(r->x2, r->n2)) return kStatCalculation;
  OBCD zStar{};
  if (uint16_t code = StatNormalCriticalValue(r->level, &zStar)) return code;
  r->phat1 = StatQuotient(r->x1, r->n1);
  if (uint16_t code = StatTestFinish(&r->phat1)) return code;
  r->phat2 = StatQuotient(r->x2, r->n2);
  if (uint16_t code = StatTestFinish(&r->phat2)) return code;
  const OBCD one = StatDigit(1);
  OBCD u1 = StatProduct(StatDifference(one, r->phat1), r->phat1);
  OBCD u2 = StatProduct(StatDifference(one, r->phat2), r->phat2);
  OBCD s{};
  // Both branches give sqrt(u1/n1 + u2/n2), with the root of the larger count taken outside. For
  // n1 = 100, n2 = 50, p̂1 = 0.5 and p̂2 = 0.2: u1 = 0.25, u2 = 0.16, and s = sqrt(0.25 +
  // 0.32)/10, about 0.0755.
  if (!StatLess(r->n1, r->n2))
    s = StatQuotient(StatSqrtOf(StatSum(u1, StatQuotient(StatProduct(r->n1, u2), r->n2))), StatSqrtOf(r->n1));
  else
    s = StatQuotient(StatSqrtOf(StatSum(StatQuotient(StatProduct(r->n2, u1), r->n1), u2)), StatSqrtOf(r->n2));
  return ProportionBounds(StatDifference(r->phat1, r->phat2), StatProduct(zStar, s), &r->lower, &r->upper);
}
