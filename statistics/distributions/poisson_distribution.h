// The Poisson distribution with mean mu > 0: the point and cumulative
// probabilities, the probability of an interval and the least x whose
// cumulative probability reaches an area.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

struct StatPoissonRecord {
  uint32_t setup = 0;  // the caller's angle-unit setup byte; not read
  OBCD mu{};
  OBCD x{};
  OBCD lower{};
  OBCD upper{};
  OBCD result{};
};

uint16_t StatPoissonPdf(StatPoissonRecord* r);
uint16_t StatPoissonCumulative(StatPoissonRecord* r);
// lower null: P(X <= upper).
uint16_t StatPoissonCdf(const OBCD* lower, OBCD upper, OBCD mu, OBCD* out);
uint16_t StatPoissonCdfRange(OBCD lower, OBCD upper, OBCD mu, OBCD* out);
uint16_t StatInvPoissonCdf(OBCD area, OBCD mu, OBCD* out);
// out receives the result whatever the code.
uint16_t StatPoissonPdfByValue(OBCD x, OBCD mu, OBCD* out);
