// The Z tests: one and two samples with known standard deviations, one and
// two proportions.
#include "statistics/hypothesis/z_tests.h"

#include "statistics/core/argument_checks.h"
#include "statistics/core/stat_numbers.h"
#include "statistics/distributions/distribution_shared.h"
#include "statistics/hypothesis/test_steps.h"

namespace {

// p of a one-sample statistic: both tails beyond |z|, or one tail, up to
// the bound G.
uint16_t OneSampleP(int32_t condition, const OBCD& z, OBCD* p) {
  const OBCD g = StatLargeBound(true);
  if (condition == kStatAlternativeNotEqual) {
    uint16_t code = StatStandardNormalP(StatAbsOf(z), g, p);
    *p = StatProduct(StatDigit(2), *p);
    return code;
  }
  if (condition == kStatAlternativeLess) return StatStandardNormalP(StatNegated(g), z, p);
  return StatStandardNormalP(z, g, p);
}

// p of a two-sample statistic, whose one-sided tails start at -1E11: a z
// below that bound gives p = 0 for "<" and p = 1 for ">" (the normal
// kernel would refuse the reversed interval).
uint16_t TwoSampleP(int32_t condition, const OBCD& z, OBCD* p) {
  const OBCD one = StatDigit(1);
  if (condition == kStatAlternativeNotEqual) {
    OBCD a = StatAbsOf(z), inside{};
    uint16_t code = StatStandardNormalP(StatNegated(a), a, &inside);
    *p = StatDifference(one, inside);
    return code;
  }
  const OBCD start = StatDecimal("-1E11");
  bool less = condition == kStatAlternativeLess;
  if (StatLess(z, start)) {
    *p = less ? StatDigit(0) : one;
    return kStatOk;
  }
  OBCD below{};
  uint16_t code = StatStandardNormalP(start, z, &below);
  *p = less ? below : StatDifference(one, below);
  return code;
}

// The p result of a test: computed, then finished as a p-value.
template <typename Record>
uint16_t FinishWithP(uint16_t (*rule)(int32_t, const OBCD&, OBCD*), Record* r) {
  if (uint16_t code = rule(r->condition, r->z, &r->p)) return code;
  return StatTestFinishP(&r->p);
}

// A typed sample of a test: the mean and n finite, n a positive integer.
uint16_t TypedSample(const OBCD& mean, const OBCD& n) {
  if (uint16_t code = StatAdmit(mean)) return code;
  return StatAdmit(n);
}

// A result copied and finished; its classification's code.
uint16_t Store(OBCD* result, const OBCD& value) {
  *result = value;
  return StatTestFinish(result);
}

// A count of successes x out of n: x a non-negative integer, n a positive
// integer, x not above n (53).
uint16_t CheckCounts(const OBCD& x, const OBCD& n) {
  if (uint16_t code = StatCheckSuccessCount(&x)) return code;
  if (uint16_t code = StatCheckPositiveInteger(&n)) return code;
  return StatGreater(x, n) ? kStatCalculation : kStatOk;
}

// A proportion result: stored, normalised, classified (not looked at) and
// checked as a probability.
uint16_t StoreProportion(OBCD* result, const OBCD& value) {
  *result = value;
  StatTestFinish(result);
  return StatCheckProbability(result);
}

}  // namespace

uint16_t StatOneSampleZTest(uint16_t mode, StatOneSampleZTestRecord* r) {
  if (uint16_t code = StatCheckPositive(&r->sigma)) return code;
  if (mode != 0) {
    if (uint16_t code = StatTakeListSample(
            {&r->n, r->list, r->frequencies, r->useFrequencies, &r->xbarResult, &r->sx, &r->nResult}))
      return code;
  } else {
    if (uint16_t code = TypedSample(r->xbar, r->n)) return code;
    if (uint16_t code = StatCheckPositiveInteger(&r->n)) return code;
    if (uint16_t code = Store(&r->xbarResult, r->xbar)) return code;
  }
  OBCD s = StatQuotient(r->sigma, StatSqrtOf(r->n));
  r->z = StatScaledDifferenceQuotient(r->xbarResult, r->mu0, s);
  StatTestFinish(&r->z);
  if (StatIsError(r->z)) return kStatCalculation;
  return FinishWithP(OneSampleP, r);
}

uint16_t StatTwoSampleZTest(uint16_t mode, StatTwoSampleZTestRecord* r) {
  if (uint16_t code = StatCheckPositive(&r->sigma1)) return code;
  if (uint16_t code = StatCheckPositive(&r->sigma2)) return code;
  if (mode != 0) {
    if (uint16_t code = StatTakeTwoListSamples(r)) return code;
  } else {
    if (uint16_t code = TypedSample(r->xbar1, r->n1)) return code;
    if (uint16_t code = TypedSample(r->xbar2, r->n2)) return code;
    if (uint16_t code = StatCheckPositiveInteger(&r->n1)) return code;
    if (uint16_t code = StatCheckPositiveInteger(&r->n2)) return code;
    if (uint16_t code = Store(&r->xbar1Result, r->xbar1)) return code;
    if (uint16_t code = Store(&r->xbar2Result, r->xbar2)) return code;
  }
  OBCD a = StatQuotient(r->sigma1, StatSqrtOf(r->n1)), b = StatQuotient(r->sigma2, StatSqrtOf(r->n2)), s{};
  if (!StatScaledRoot(a, b, StatLargeBound(true), &s)) return kStatCalculation;
  r->z = StatScaledDifferenceQuotient(r->xbar1Result, r->xbar2Result, s);
  StatTestFinish(&r->z);
  if (StatIsError(r->z)) return kStatCalculation;
  return FinishWithP(TwoSampleP, r);
}

uint16_t StatOnePropZTest(uint32_t, StatOnePropZTestRecord* r) {
  for (const OBCD* v : {&r->p0, &r->x, &r->n})
    if (uint16_t code = StatAdmit(*v)) return code;
  const OBCD zero = StatDigit(0), one = StatDigit(1);
  if (!StatGreater(r->p0, zero) || !StatLess(r->p0, one)) return kStatCalculation;
  if (uint16_t code = CheckCounts(r->x, r->n)) return code;
  if (uint16_t code = StoreProportion(&r->phat, StatQuotient(r->x, r->n))) return code;
  const OBCD g = StatLargeBound(true);
  OBCD rootP0 = StatSqrtOf(r->p0), rootQ0 = StatSqrtOf(StatDifference(one, r->p0));
  OBCD w = StatProduct(StatSqrtOf(r->n), StatDifference(r->phat, r->p0));
  if (!StatLess(StatAbsOf(w), StatProduct(rootP0, g))) return kStatCalculation;
  w = StatQuotient(w, rootP0);
  if (!StatLess(StatAbsOf(w), StatProduct(rootQ0, g))) return kStatCalculation;
  if (uint16_t code = Store(&r->z, StatQuotient(w, rootQ0))) return code;
  return FinishWithP(OneSampleP, r);
}

uint16_t StatTwoPropZTest(uint32_t, StatTwoPropZTestRecord* r) {
  for (const OBCD* v : {&r->x1, &r->x2, &r->n1, &r->n2})
    if (uint16_t code = StatAdmit(*v)) return code;
  if (uint16_t code = CheckCounts(r->x1, r->n1)) return code;
  if (uint16_t code = CheckCounts(r->x2, r->n2)) return code;
  if (uint16_t code = StoreProportion(&r->phat, StatQuotient(StatSum(r->x1, r->x2), StatSum(r->n1, r->n2))))
    return code;
  if (uint16_t code = StoreProportion(&r->phat1, StatQuotient(r->x1, r->n1))) return code;
  if (uint16_t code = StoreProportion(&r->phat2, StatQuotient(r->x2, r->n2))) return code;
  const OBCD one = StatDigit(1);
  OBCD spread = StatProduct(StatProduct(r->phat, StatDifference(one, r->phat)),
                            StatSum(StatQuotient(one, r->n1), StatQuotient(one, r->n2)));
  if (uint16_t code = Store(&r->z, StatQuotient(StatDifference(r->phat1, r->phat2), StatSqrtOf(spread))))
    return code;
  return FinishWithP(TwoSampleP, r);
}
