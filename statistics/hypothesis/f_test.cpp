// The two-sample F test: F = (sx1/sx2)^2 against F(n1 - 1, n2 - 1), the
// upper tail taken with swapped degrees of freedom when it is the smaller
// one so that it keeps its digits.
#include "statistics/hypothesis/f_test.h"

#include "statistics/core/argument_checks.h"
#include "statistics/core/stat_numbers.h"
#include "statistics/distributions/distribution_shared.h"
#include "statistics/distributions/f_distribution.h"
#include "statistics/distributions/sample_summary.h"
#include "statistics/hypothesis/test_steps.h"

namespace {

// Both samples from their lists: sizes into the input fields, every value
// copied into its result, the means and deviations normalised and
// classified in the order sx1, sx2, xbar1, xbar2.
uint16_t TakeListSamples(StatTwoSampleFTestRecord* r) {
  if (uint16_t code = StatSampleSummary(&r->n1, r->list1, r->frequencies1, r->useFrequencies1, &r->xbar1Result,
                                        &r->sx1Result))
    return code;
  if (uint16_t code = StatSampleSummary(&r->n2, r->list2, r->frequencies2, r->useFrequencies2, &r->xbar2Result,
                                        &r->sx2Result))
    return code;
  r->n1Result = r->n1;
  r->n2Result = r->n2;
  for (OBCD* x : {&r->sx1Result, &r->sx2Result, &r->xbar1Result, &r->xbar2Result}) {
    BcdNormalize(x);
    if (uint16_t code = StatClassifyResult(x)) return code;
  }
  return kStatOk;
}

// P(lower <= F(ndf, ddf) <= upper) into *p; StatFCdf's code.
uint16_t FProbability(const OBCD& lower, const OBCD& upper, const OBCD& ndf, const OBCD& ddf, OBCD* p) {
  StatFRecord f;
  f.lower = lower;
  f.upper = upper;
  f.ndf = ndf;
  f.ddf = ddf;
  uint16_t code = StatFCdf(&f);
  *p = f.probability;
  return code;
}

}  // namespace

uint16_t StatTwoSampleFTest(uint16_t mode, StatTwoSampleFTestRecord* r) {
  if (mode != 0) {
    if (uint16_t code = TakeListSamples(r)) return code;
  } else {
    if (uint16_t code = StatAdmit(r->sx1)) return code;
    if (uint16_t code = StatAdmit(r->sx2)) return code;
  }
  const OBCD& sx1 = mode != 0 ? r->sx1Result : r->sx1;
  const OBCD& sx2 = mode != 0 ? r->sx2Result : r->sx2;
  if (uint16_t code = StatCheckNonNegative(&sx1)) return code;
  if (uint16_t code = StatCheckPositiveInteger(&r->n1)) return code;
  if (uint16_t code = StatCheckNonNegative(&sx2)) return code;
  if (uint16_t code = StatCheckPositiveInteger(&r->n2)) return code;
  const OBCD zero = StatDigit(0), half = StatDecimal("0.5"), one = StatDigit(1), two = StatDigit(2);
  const OBCD most = StatDecimal("2E6"), large = StatDecimal("1E150");
  if (StatGreater(r->n1, most) || StatGreater(r->n2, most)) return kStatCalculation;
  // The ratio is bounded before it is formed, which also refuses sx2 = 0.
  if (StatLess(sx2, one) && !StatLess(sx1, StatProduct(large, sx2))) return kStatCalculation;
  const OBCD q = StatQuotient(sx1, sx2);
  if (!StatLess(q, large)) return kStatCalculation;
  r->f = StatSquareOf(q);
  if (uint16_t code = StatTestFinish(&r->f)) return code;

  const OBCD df1 = StatDifference(r->n1, one), df2 = StatDifference(r->n2, one);
  OBCD lowerTail{}, upperTail{}, doubled{};
  if (uint16_t code = FProbability(zero, r->f, df1, df2, &lowerTail)) return code;
  if (StatLess(lowerTail, half)) {
    upperTail = StatDifference(one, lowerTail);
    doubled = StatProduct(two, lowerTail);
  } else {
    if (uint16_t code = FProbability(zero, StatQuotient(one, r->f), df2, df1, &upperTail)) return code;
    lowerTail = StatDifference(one, upperTail);
    doubled = StatProduct(two, upperTail);
  }
  if (r->condition == kStatAlternativeNotEqual)
    r->p = StatGreater(doubled, one) ? one : doubled;
  else
    r->p = r->condition == kStatAlternativeLess ? lowerTail : upperTail;
  return StatTestFinishP(&r->p);
}
