// The binomial distribution of the successes in n trials with success
// probability p: the point and cumulative probabilities, the probability of
// an interval, the least x whose cumulative probability reaches an area, and
// the lists of both probabilities for x = 0..n (n at most 999).
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

struct StatBinomialRecord {
  uint32_t setup = 0;  // the caller's angle-unit setup byte; not read
  OBCD n{};
  OBCD p{};
  OBCD x{};
  OBCD lower{};
  OBCD upper{};
  OBCD result{};
};

uint16_t StatBinomialPdf(StatBinomialRecord* r);
uint16_t StatBinomialCumulative(StatBinomialRecord* r);
// lower null: P(X <= upper).
uint16_t StatBinomialCdf(const OBCD* lower, OBCD upper, OBCD n, OBCD p, OBCD* out);
uint16_t StatBinomialCdfRange(OBCD lower, OBCD upper, OBCD n, OBCD p, OBCD* out);
uint16_t StatInvBinomialCdf(OBCD area, OBCD n, OBCD p, OBCD* out);
// out receives the result whatever the code.
uint16_t StatBinomialPdfByValue(OBCD x, OBCD n, OBCD p, OBCD* out);
// slots[0..n] (the caller provides n + 1 of them).
uint16_t StatBinomialPdfList(OBCD n, OBCD p, OBCD* slots);
uint16_t StatBinomialCdfList(OBCD n, OBCD p, OBCD* slots);
// P(X = x) for 0 < p < 1 and a whole x in [0, n], by the saddle-point form
// (no argument checks); the hypergeometric core builds on it too.
OBCD StatBinomialPointProbability(const OBCD& n, const OBCD& p, const OBCD& x);
