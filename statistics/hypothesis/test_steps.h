// Steps the Z and T tests and intervals share: finishing a result or a
// p-value, the scaled quotient and root that keep intermediate values in
// range, and the sample of a one- or two-sample kernel in list mode.
#pragma once

#include <cstdint>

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
