// The one- and two-sample T intervals.
#include "statistics/core/argument_checks.h"
#include "statistics/core/stat_numbers.h"
#include "statistics/distributions/distribution_shared.h"
#include "statistics/distributions/t_distribution.h"
#include "statistics/hypothesis/t_tests.h"
#include "statistics/hypothesis/test_steps.h"

namespace {

// t* for the level and df; the critical value's code.
uint16_t CriticalValue(const OBCD& level, const OBCD& df, OBCD* tStar) {
  // The bound is copied out whatever the code, so callers must test the code before using t*.
  StatTRecord r;
  r.area = level;
  r.df = df;
  uint16_t code = StatTCriticalValue(&r);
  *tStar = r.upperBound;
  return code;
}

// A bound of the two-sample interval, normalised: an error value answers
// its code, an undefined value becomes error 53; infinities stay.
uint16_t TwoSampleBound(const OBCD& value, OBCD* out) {
  *out = value;
  BcdNormalize(out);
  uint16_t kind = BcdClassify(out);
  if (kind == kBcdClassError) return BcdErrorCode(out);
  if (kind == kBcdClassFinite || kind == kBcdClassPlusInfinity || kind == kBcdClassMinusInfinity) return kStatOk;
  return static_cast<uint16_t>(BcdSetError(kStatCalculation, out));
}

}  // namespace

// The interval is xbar ± t* sx / sqrt(n) with n - 1 degrees of freedom. List mode replaces the
// typed mean, sx and n by the list's before the common checks.
uint16_t StatOneSampleTInt(uint16_t mode, StatOneSampleTIntRecord* r) {
  if (uint16_t code = StatCheckConfidenceLevel(&r->level)) return code;
  OBCD mean = r->xbar, sx = r->sx;
  if (mode != 0) {
    if (uint16_t code = StatTakeTListSample(
            {&r->n, r->list, r->frequencies, r->useFrequencies, &r->xbarResult, &r->sxResult, &r->nResult}))
      return code;
    if (uint16_t code = StatClassifyResult(&r->sxResult)) return code;
    if (uint16_t code = StatClassifyResult(&r->xbarResult)) return code;
    mean = r->xbarResult;
    sx = r->sxResult;
  } else {
    if (uint16_t code = StatAdmit(mean)) return code;
    if (uint16_t code = StatAdmit(sx)) return code;
  }
  // Zero is allowed here, unlike in the one-sample test: the margin is then 0 and both bounds fall
  // on the mean.
  if (uint16_t code = StatCheckNonNegative(&sx)) return code;
  if (uint16_t code = StatCheckPositiveInteger(&r->n)) return code;
  const OBCD one = StatDigit(1);
  if (StatEqual(r->n, one)) return kStatCalculation;
  OBCD tStar{};
  if (uint16_t code = CriticalValue(r->level, StatDifference(r->n, one), &tStar)) return code;
  const OBCD u = StatLargeBound(true);
  OBCD h = StatQuotient(tStar, StatSqrtOf(r->n));
  // The margin h sx would reach the bound u, so the interval is the whole line and still counts as
  // a success. The comparison divides u by sx instead of multiplying, and only for sx of at least
  // 1, where that quotient cannot exceed u.
  if (!StatLess(sx, one) && !StatLess(h, StatQuotient(u, sx))) {
    BcdSetMinusInfinity(&r->lower);
    BcdSetPlusInfinity(&r->upper);
    return kStatOk;
  }
  OBCD e = StatProduct(h, sx);
  if (uint16_t code = StatIntervalBound(mean, e, true, true, &r->upper)) return code;
  return StatIntervalBound(mean, e, false, true, &r->lower);
}

// The interval is (mean1 - mean2) ± t* se. The two branches differ in how they find df and se;
// both leave df in the record.
uint16_t StatTwoSampleTInt(uint16_t mode, StatTwoSampleTIntRecord* r) {
  if (uint16_t code = StatCheckConfidenceLevel(&r->level)) return code;
  StatTwoTSampleValues v{};
  if (uint16_t code = StatTakeTwoTSamples(mode, r, true, &v)) return code;
  const OBCD &mean1 = v.mean1, &mean2 = v.mean2, &sx1 = v.sx1, &sx2 = v.sx2;
  const OBCD one = StatDigit(1), u = StatLargeBound(true);
  OBCD tStar{}, se{};
  if (r->pooled != 0) {
    r->df = StatDifference(StatSum(r->n1, r->n2), StatDigit(2));
    if (uint16_t code = StatTestFinish(&r->df)) return code;
    // Each deviation is weighted by the root of its share of the degrees of freedom, so the root
    // of a^2 + b^2 is the pooled deviation. With n1 = 5, n2 = 7 and both deviations 2, df is 10,
    // a^2 = 1.6, b^2 = 2.4 and sp = 2.
    OBCD a = StatProduct(sx1, StatSqrtOf(StatQuotient(StatDifference(r->n1, one), r->df)));
    OBCD b = StatProduct(sx2, StatSqrtOf(StatQuotient(StatDifference(r->n2, one), r->df)));
    if (!StatScaledRoot(a, b, u, &r->sp)) return kStatCalculation;
    StatTestFinish(&r->sp);
    if (StatLess(r->sp, StatDigit(0))) BcdSetError(kStatCalculation, &r->sp);
    if (uint16_t code = CriticalValue(r->level, r->df, &tStar)) return code;
    OBCD q = StatSqrtOf(StatSum(StatQuotient(one, r->n1), StatQuotient(one, r->n2)));
    se = StatProduct(r->sp, q);
  } else {
    // Without pooling there is no common deviation and the record shows 0. Here a and b are the
    // standard errors of the two means, and StatWelchDf needs a and the joint se to find df.
    r->sp = StatDigit(0);
    OBCD a = StatQuotient(sx1, StatSqrtOf(r->n1)), b = StatQuotient(sx2, StatSqrtOf(r->n2));
    if (!StatScaledRoot(a, b, u, &se)) return kStatCalculation;
    if (uint16_t code = StatWelchDf(a, se, r->n1, r->n2, &r->df)) return code;
    if (uint16_t code = StatTestFinish(&r->df)) return code;
    if (uint16_t code = CriticalValue(r->level, r->df, &tStar)) return code;
  }
  // The lower bound is finished first; if it fails, the upper one is not written.
  OBCD e = StatProduct(tStar, se), d = StatDifference(mean1, mean2);
  if (uint16_t code = TwoSampleBound(StatDifference(d, e), &r->lower)) return code;
  return TwoSampleBound(StatSum(d, e), &r->upper);
}
