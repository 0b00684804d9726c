// The one- and two-sample T tests and the p-value of a t statistic.
#include "statistics/hypothesis/t_tests.h"

#include "statistics/core/argument_checks.h"
#include "statistics/core/stat_numbers.h"
#include "statistics/distributions/distribution_shared.h"
#include "statistics/distributions/t_distribution.h"
#include "statistics/hypothesis/test_steps.h"

namespace {

// A value stored, normalised and classified; a non-zero code answered.
uint16_t Store(OBCD* result, const OBCD& value) {
  *result = value;
  return StatTestFinish(result);
}

}  // namespace

// The p-value is an area under the t density between two bounds, with u standing in for infinity.
// Any condition other than "not equal" and "less" takes the upper tail. *p is left alone when
// StatTCdf fails.
uint16_t StatTPValue(int32_t condition, const OBCD& t, const OBCD& df, OBCD* p) {
  const OBCD u = StatLargeBound(true);
  StatTRecord r;
  r.df = df;
  // The central area from -|t| to |t| is computed and taken from 1, giving both tails at once: a
  // central area of 0.95 gives p = 0.05.
  if (condition == kStatAlternativeNotEqual) {
    r.upper = StatAbsOf(t);
    r.lower = StatNegated(r.upper);
  } else if (condition == kStatAlternativeLess) {
    r.lower = StatNegated(u);
    r.upper = t;
  } else {
    r.lower = t;
    r.upper = u;
  }
  if (uint16_t code = StatTCdf(&r)) return code;
  *p = condition == kStatAlternativeNotEqual ? StatDifference(StatDigit(1), r.probability) : r.probability;
  return StatTestFinishP(p);
}

uint16_t StatOneSampleTTest(uint16_t mode, StatOneSampleTTestRecord* r) {
  OBCD mean = r->xbar, sx = r->sx;
  if (mode != 0) {
    if (uint16_t code = StatTakeTListSample(
            {&r->n, r->list, r->frequencies, r->useFrequencies, &r->xbarResult, &r->sxResult, &r->nResult}))
      return code;
    mean = r->xbarResult;
    sx = r->sxResult;
  } else {
    if (uint16_t code = StatAdmit(mean)) return code;
    if (uint16_t code = StatAdmit(sx)) return code;
  }
  // The deviation ends up in the divisor of t, so zero is refused here, while the interval accepts
  // it.
  if (uint16_t code = StatCheckPositive(&sx)) return code;
  if (uint16_t code = StatCheckPositiveInteger(&r->n)) return code;
  const OBCD one = StatDigit(1);
  if (StatEqual(r->n, one)) return kStatCalculation;
  // Classification waits until the argument checks are done, so a code from those checks takes
  // precedence over one from the list results.
  if (mode != 0) {
    if (uint16_t code = StatClassifyResult(&r->xbarResult)) return code;
    if (uint16_t code = StatClassifyResult(&r->sxResult)) return code;
  }
  OBCD se = StatQuotient(sx, StatSqrtOf(r->n));
  r->t = StatScaledDifferenceQuotient(mean, r->mu0, se);
  // The code is dropped on purpose of the next test: whichever error value t holds, the answer is
  // the calculation error.
  StatTestFinish(&r->t);
  if (StatIsError(r->t)) return kStatCalculation;
  return StatTPValue(r->condition, r->t, StatDifference(r->n, one), &r->p);
}

// Both branches produce t and df, which are stored before the p-value is computed, so they stay in
// the record even when that last step fails.
uint16_t StatTwoSampleTTest(uint16_t mode, StatTwoSampleTTestRecord* r) {
  StatTwoTSampleValues v{};
  if (uint16_t code = StatTakeTwoTSamples(mode, r, false, &v)) return code;
  const OBCD &mean1 = v.mean1, &mean2 = v.mean2, &sx1 = v.sx1, &sx2 = v.sx2;
  const OBCD one = StatDigit(1), u = StatLargeBound(true);
  OBCD t{}, df{};
  if (r->pooled != 0) {
    df = StatDifference(StatSum(r->n1, r->n2), StatDigit(2));
    OBCD a = StatProduct(sx1, StatSqrtOf(StatQuotient(StatDifference(r->n1, one), df)));
    OBCD b = StatProduct(sx2, StatSqrtOf(StatQuotient(StatDifference(r->n2, one), df)));
    OBCD sp{};
    if (!StatScaledRoot(a, b, u, &sp)) return kStatCalculation;
    // t is built in two divisions, first by sp and then by q. With means 3 apart, sp = 2 and n1 =
    // n2 = 8, d is 1.5, q is sqrt(0.25) = 0.5 and t is 3.
    OBCD d = StatScaledDifferenceQuotient(mean1, mean2, sp);
    if (StatIsError(d)) return kStatCalculation;
    OBCD q = StatSqrtOf(StatSum(StatQuotient(one, r->n1), StatQuotient(one, r->n2)));
    // d / q would exceed u when d > q u, so this is refused before the division is made.
    if (StatGreater(d, StatProduct(q, u))) return kStatCalculation;
    t = StatQuotient(d, q);
    if (uint16_t code = Store(&r->sp, sp)) return code;
    if (StatLess(r->sp, StatDigit(0))) BcdSetError(kStatCalculation, &r->sp);
  } else {
    r->sp = StatDigit(0);
    // The unpooled standard error is the root of the two squared errors of the means; a is kept
    // because StatWelchDf derives the first sample's share from it.
    OBCD a = StatQuotient(sx1, StatSqrtOf(r->n1)), b = StatQuotient(sx2, StatSqrtOf(r->n2)), se{};
    if (!StatScaledRoot(a, b, u, &se)) return kStatCalculation;
    t = StatScaledDifferenceQuotient(mean1, mean2, se);
    if (StatIsError(t)) return kStatCalculation;
    if (uint16_t code = StatWelchDf(a, se, r->n1, r->n2, &df)) return code;
  }
  if (uint16_t code = Store(&r->t, t)) return code;
  if (uint16_t code = Store(&r->df, df)) return code;
  // The stored t and df are passed on, so the p-value rests on the normalised values the caller
  // will see.
  return StatTPValue(r->condition, r->t, r->df, &r->p);
}
