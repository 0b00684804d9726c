// The geometric distribution: the trial X of the first success, each trial
// succeeding with probability p, P(X = x) = p(1 - p)^(x-1), x = 1, 2, ...
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

struct StatGeometricRecord {
  uint32_t setup = 0;  // the caller's angle-unit setup byte; not read
  OBCD p{};
  OBCD x{};
  OBCD unused1{};
  OBCD unused2{};
  OBCD result{};
};

uint16_t StatGeometricPdf(uint32_t unused, StatGeometricRecord* r);
uint16_t StatGeometricCumulative(uint32_t unused, StatGeometricRecord* r);
uint16_t StatGeometricCdfRange(OBCD lower, OBCD upper, OBCD p, OBCD* out);
// lower null: P(X <= upper).
uint16_t StatGeometricCdf(const OBCD* lower, OBCD upper, OBCD p, OBCD* out);
uint16_t StatInvGeometricCdf(OBCD area, OBCD p, OBCD* out);
uint16_t StatGeometricPdfByValue(OBCD x, OBCD p, OBCD* out);
