// Steps the Z and T tests and intervals share: finishing a result or a
// p-value, the scaled quotient and root that keep intermediate values in
// range, and the sample of a one- or two-sample kernel in list mode.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "statistics/descriptive/list_routines.h"

// Condition codes of the tests: the alternative hypothesis.
constexpr int32_t kStatAlternativeGreater = -1;
constexpr int32_t kStatAlternativeNotEqual = 0;
constexpr int32_t kStatAlternativeLess = 1;

// BcdNormalize, then StatClassifyResult's code.
uint16_t StatTestFinish(OBCD* x);
// A p-value: BcdNormalize, StatClassifyResult (not looked at),
// StatCheckProbability, StatFlushTiny; the first code of the last two.
uint16_t StatTestFinishP(OBCD* p);

// (a - b)/d as a/d - b/d when d >= 1, else as (a - b)/d.
OBCD StatScaledDifferenceQuotient(const OBCD& a, const OBCD& b, const OBCD& d);

// sqrt(A^2 + B^2) for A, B >= 0 as M sqrt(1 + (m/M)^2); false when M is
// above limit/sqrt(1 + (m/M)^2).
bool StatScaledRoot(const OBCD& a, const OBCD& b, const OBCD& limit, OBCD* out);

// The bound centre + margin (upper) or centre - margin of an interval: an
// infinity of that side when the half sum (with absolute, its absolute
// value) reaches half the guard G, else the sum finished (its code).
uint16_t StatIntervalBound(const OBCD& centre, const OBCD& margin, bool upper, bool absolute, OBCD* out);

// P(a <= Z <= b) of the standard normal distribution into p; the normal
// kernel's code.
uint16_t StatStandardNormalP(const OBCD& a, const OBCD& b, OBCD* p);
// z* with P(Z <= z*) = 0.5 + C/2; the inverse normal kernel's code.
uint16_t StatNormalCriticalValue(const OBCD& level, OBCD* zStar);
// A count of successes: a non-negative integer (53 in place of 16; an error
// value's own code).
uint16_t StatCheckSuccessCount(const OBCD* x);

// A sample in list mode for the Z kernels: StatSampleSummary writes n into
// the record's n field; sx into its result, finished (a negative sx becomes
// error 53), the mean into its result, finished (its code answered), and n
// copied into its result (nResult may be null).
struct StatListSample {
  OBCD* n;
  StatListRef list;
  StatListRef frequencies;
  uint16_t useFrequencies;
  OBCD* meanResult;
  OBCD* sxResult;
  OBCD* nResult;
};
uint16_t StatTakeListSample(const StatListSample& sample);

// The same for the T kernels: n into the record's n field, the mean, sx
// and n copied into their results, the mean and sx only normalised.
uint16_t StatTakeTListSample(const StatListSample& sample);

// The checks of two T samples: sx1 >= 0, n1 a positive integer, sx2 >= 0,
// n2 a positive integer (their codes); n1 or n2 of 1, or both sx 0: 53.
uint16_t StatCheckTwoTSamples(const OBCD& sx1, const OBCD& n1, const OBCD& sx2, const OBCD& n2);

// Welch's degrees of freedom from a = sx1/sqrt(n1) and se, the scaled root
// of a and b = sx2/sqrt(n2); 53 when the denominator times the guard is below 1.
uint16_t StatWelchDf(const OBCD& a, const OBCD& se, const OBCD& n1, const OBCD& n2, OBCD* df);

// The two samples of a two-sample Z kernel in list mode: sample 1
// completely, then sample 2.
template <typename Record>
uint16_t StatTakeTwoListSamples(Record* r) {
  if (uint16_t code = StatTakeListSample(
          {&r->n1, r->list1, r->frequencies1, r->useFrequencies1, &r->xbar1Result, &r->sx1, &r->n1Result}))
    return code;
  return StatTakeListSample(
      {&r->n2, r->list2, r->frequencies2, r->useFrequencies2, &r->xbar2Result, &r->sx2, &r->n2Result});
}

// The sample values of a two-sample T kernel.
struct StatTwoTSampleValues {
  OBCD mean1, mean2, sx1, sx2;
};

// Typed means and deviations admitted, in the order the kernel takes them,
// or both samples from lists; then StatCheckTwoTSamples, and in list mode
// the stored results classified in the given order.
uint16_t StatFinishTwoTSamples(bool listMode, const StatTwoTSampleValues& v, const OBCD& n1, const OBCD& n2,
                               std::initializer_list<const OBCD*> typedOrder,
                               std::initializer_list<OBCD*> storedOrder);

// The T test admits xbar1, sx1, xbar2, sx2 and classifies the stored means
// first; the T interval admits both means first and classifies the
// deviations first.
template <typename Record>
uint16_t StatTakeTwoTSamples(uint16_t mode, Record* r, bool interval, StatTwoTSampleValues* v) {
  *v = {r->xbar1, r->xbar2, r->sx1, r->sx2};
  if (mode != 0) {
    if (uint16_t code = StatTakeTListSample(
            {&r->n1, r->list1, r->frequencies1, r->useFrequencies1, &r->xbar1Result, &r->sx1Result, &r->n1Result}))
      return code;
    if (uint16_t code = StatTakeTListSample(
            {&r->n2, r->list2, r->frequencies2, r->useFrequencies2, &r->xbar2Result, &r->sx2Result, &r->n2Result}))
      return code;
    *v = {r->xbar1Result, r->xbar2Result, r->sx1Result, r->sx2Result};
  }
  if (interval)
    return StatFinishTwoTSamples(mode != 0, *v, r->n1, r->n2, {&v->mean1, &v->mean2, &v->sx1, &v->sx2},
                                 {&r->sx1Result, &r->sx2Result, &r->xbar1Result, &r->xbar2Result});
  return StatFinishTwoTSamples(mode != 0, *v, r->n1, r->n2, {&v->mean1, &v->sx1, &v->mean2, &v->sx2},
                               {&r->xbar1Result, &r->xbar2Result, &r->sx1Result, &r->sx2Result});
}
