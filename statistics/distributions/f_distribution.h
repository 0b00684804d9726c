// The F distribution with ndf numerator and ddf denominator degrees of
// freedom (positive integers): the density, the probability of an interval,
// the inverse of the upper-tail probability, and the F ratio of two mean
// squares with its upper-tail probability (the p-value of the F test and
// the analyses of variance).
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

struct StatFRecord {
  uint32_t setup = 0;  // the caller's angle-unit setup byte; not read
  OBCD x{};            // density argument
  OBCD lower{};        // interval bounds (may be infinities)
  OBCD upper{};
  OBCD ndf{};
  OBCD ddf{};
  OBCD density{};      // written by StatFPdf
  OBCD probability{};  // written by StatFCdf
};

uint16_t StatFPdf(StatFRecord* r);
uint16_t StatFCdf(StatFRecord* r);
// x with P(F > x) = area.
uint16_t StatInvFCdf(OBCD area, OBCD ndf, OBCD ddf, OBCD* out);
// F = ms1/ms2 (at most 9.99E99) and p = P(F(df1, df2) > F); a failure is an
// error value in p (F then possibly unwritten).
void StatFRatioPValue(const OBCD* ms1, const OBCD* df1, const OBCD* ms2, const OBCD* df2, OBCD* f, OBCD* p);

// out receives the record's field whatever the code.
uint16_t StatFPdfByValue(OBCD x, OBCD ndf, OBCD ddf, OBCD* out);
uint16_t StatFCdfByValue(OBCD lower, OBCD upper, OBCD ndf, OBCD ddf, OBCD* out);
