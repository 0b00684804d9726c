/*
 * Supplies the numeric steps that the tests and intervals have in common: taking samples from
 * lists, checking them, combining deviations and finishing results. Samples are summarised and
 * checked first, then the scaled quotient and root helpers form the statistic without needless
 * overflow, and the finishing steps normalise a value before its class decides the code. Nothing
 * is kept between calls; results go out through pointers. Some steps return a code while others
 * mark the value itself as an error, so callers must look at both.
 */
#include "statistics/hypothesis/test_steps.h"

#include "statistics/core/argument_checks.h"
#include "statistics/core/stat_numbers.h"
#include "statistics/distributions/distribution_shared.h"
#include "statistics/distributions/normal_distribution.h"
#include "statistics/distributions/sample_summary.h"

uint16_t StatTestFinish(OBCD* x) {
  BcdNormalize(x);
  return StatClassifyResult(x);
}

// The classification code is not used; the probability check decides the answer, and only a value
// that passes it goes on to StatFlushTiny.
uint16_t StatTestFinishP(OBCD* p) {
  BcdNormalize(p);
  StatClassifyResult(p);
  if (uint16_t code = StatCheckProbability(p)) return code;
  return StatFlushTiny(p);
}

// Computes (a - b) / d. For d of at least 1 both terms are divided first, so the difference stays
// small: 9E99 and -9E99 over 10 give 1.8E99 without forming 1.8E100. For smaller d, dividing first
// could enlarge each term needlessly.
OBCD StatScaledDifferenceQuotient(const OBCD& a, const OBCD& b, const OBCD& d) {
  if (!StatLess(d, StatDigit(1))) return StatDifference(StatQuotient(a, d), StatQuotient(b, d));
  return StatQuotient(StatDifference(a, b), d);
}

// Computes sqrt(a^2 + b^2) as larger * sqrt(1 + (smaller / larger)^2), so neither is squared at
// full size: 3 and 4 give 0.5625, then 1.25, then 5. Both must be non-negative and not both zero.
// A result above the limit answers false and leaves *out unwritten.
bool StatScaledRoot(const OBCD& a, const OBCD& b, const OBCD& limit, OBCD* out) {
  const OBCD& larger = StatLess(a, b) ? b : a;
  const OBCD& smaller = StatLess(a, b) ? a : b;
  OBCD r = StatSquareOf(StatQuotient(smaller, larger));
  OBCD s = StatSqrtOf(StatSum(r, StatDigit(1)));
  if (StatGreater(larger, StatQuotient(limit, s))) return false;
  *out = StatProduct(larger, s);
  return true;
}

// Only the summary's and the mean's codes are returned. A negative deviation is turned into an
// error value in *sxResult, so the caller has to examine that result itself. nResult may be null.
uint16_t StatTakeListSample(const StatListSample& sample) {
  OBCD mean{}, sx{};
  if (uint16_t code =
          StatSampleSummary(sample.n, sample.list, sample.frequencies, sample.useFrequencies, &mean, &sx))
    return code;
  *sample.sxResult = sx;
  StatTestFinish(sample.sxResult);
  if (StatLess(*sample.sxResult, StatDigit(0))) BcdSetError(kStatCalculation, sample.sxResult);
  if (sample.nResult != nullptr) *sample.nResult = *sample.n;
  *sample.meanResult = mean;
  return StatTestFinish(sample.meanResult);
}

uint16_t StatStandardNormalP(const OBCD& a, const OBCD& b, OBCD* p) {
  StatNormalRecord r;
  r.setup = 1;
  r.tail = kStatTailCenter;
  r.sigma = StatDigit(1);
  r.mu = StatDigit(0);
  r.lower = a;
  r.upper = b;
  uint16_t code = StatNormalCdf(0, &r);
  *p = r.p;
  return code;
}

uint16_t StatNormalCriticalValue(const OBCD& level, OBCD* zStar) {
  StatNormalRecord r;
  r.setup = 1;
  // The centre area is the level itself: 0.5 + level/2 would round the
  // last digit of a level near 1, and with it the tail the value rests on.
  r.tail = kStatTailCenter;
  r.sigma = StatDigit(1);
  r.mu = StatDigit(0);
  r.area = level;
  uint16_t code = StatInvNormalCdf(0, &r);
  *zStar = r.x1;
  return code;
}

// A domain error is reported as a calculation error instead; other codes pass unchanged.
uint16_t StatCheckSuccessCount(const OBCD* x) {
  uint16_t code = StatCheckNonNegativeInteger(x);
  return code == kStatDomain ? uint16_t{kStatCalculation} : code;
}

// The sum is tried at half size against half the bound, so the test itself cannot overflow. With
// centre 0.8 u and margin 0.6 u the halves give 0.7 u, at least 0.5 u, and the upper bound becomes
// plus infinity. With absolute set, a large sum of either sign counts, and the side asked for
// still chooses the infinity.
uint16_t StatIntervalBound(const OBCD& centre, const OBCD& margin, bool upper, bool absolute, OBCD* out) {
  const OBCD half = StatDecimal("0.5");
  OBCD a = StatProduct(centre, half), b = StatProduct(margin, half);
  OBCD sum = upper ? StatSum(a, b) : StatDifference(a, b);
  if (absolute) sum = StatAbsOf(sum);
  if (!StatLess(sum, StatProduct(StatLargeBound(true), half))) {
    if (upper)
      BcdSetPlusInfinity(out);
    else
      BcdSetMinusInfinity(out);
    return kStatOk;
  }
  *out = upper ? StatSum(centre, margin) : StatDifference(centre, margin);
  return StatTestFinish(out);
}

// Results are normalised but not classified, which leaves callers free to run their argument
// checks first. Here nResult must not be null.
uint16_t StatTakeTListSample(const StatListSample& sample) {
  if (uint16_t code = StatSampleSummary(sample.n, sample.list, sample.frequencies, sample.useFrequencies,
                                        sample.meanResult, sample.sxResult))
    return code;
  *sample.nResult = *sample.n;
  BcdNormalize(sample.meanResult);
  BcdNormalize(sample.sxResult);
  return kStatOk;
}

// The order of the checks settles which code is answered when several values are bad. One zero
// deviation is accepted; two would leave StatScaledRoot dividing by zero.
uint16_t StatCheckTwoTSamples(const OBCD& sx1, const OBCD& n1, const OBCD& sx2, const OBCD& n2) {
  if (uint16_t code = StatCheckNonNegative(&sx1)) return code;
  if (uint16_t code = StatCheckPositiveInteger(&n1)) return code;
  if (uint16_t code = StatCheckNonNegative(&sx2)) return code;
  if (uint16_t code = StatCheckPositiveInteger(&n2)) return code;
  const OBCD one = StatDigit(1);
  if (StatEqual(n1, one) || StatEqual(n2, one)) return kStatCalculation;
  const OBCD zero = StatDigit(0);
  if (StatEqual(sx1, zero) && StatEqual(sx2, zero)) return kStatCalculation;
  return kStatOk;
}

// c is the first sample's share of the squared standard error, and df = 1 / (c^2 / (n1 - 1) + (1 -
// c)^2 / (n2 - 1)). Equal shares with n1 = n2 = 11 give 0.025 + 0.025 = 0.05 and df = 20. Both
// counts must exceed 1.
uint16_t StatWelchDf(const OBCD& a, const OBCD& se, const OBCD& n1, const OBCD& n2, OBCD* df) {
  const OBCD one = StatDigit(1);
  OBCD c = StatSquareOf(StatQuotient(a, se));
  OBCD den = StatSum(StatQuotient(StatSquareOf(c), StatDifference(n1, one)),
                     StatQuotient(StatSquareOf(StatDifference(one, c)), StatDifference(n2, one)));
  // den u < 1 means that 1 / den would exceed u, so the division is not attempted.
  if (StatLess(StatProduct(den, StatLargeBound(true)), one)) return kStatCalculation;
  *df = StatQuotient(one, den);
  return kStatOk;
}

// Typed values are admitted before their signs and ranges are checked, while list results are
// classified only afterwards. The order within each list decides whose code is answered first.
uint16_t StatFinishTwoTSamples(bool listMode, const StatTwoTSampleValues& v, const OBCD& n1, const OBCD& n2,
                               std::initializer_list<const OBCD*> typedOrder,
                               std::initializer_list<OBCD*> storedOrder) {
  if (!listMode)
    for (const OBCD* x : typedOrder)
      if (uint16_t code = StatAdmit(*x)) return code;
  if (uint16_t code = StatCheckTwoTSamples(v.sx1, n1, v.sx2, n2)) return code;
  if (listMode)
    for (OBCD* x : storedOrder)
      if (uint16_t code = StatClassifyResult(x)) return code;
  return kStatOk;
}
