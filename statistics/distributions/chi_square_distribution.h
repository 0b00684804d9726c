// The chi-square distribution with df degrees of freedom (a positive
// integer): the density, the probability of an interval (bounds may be
// infinities) and the inverse of the upper-tail probability; the by-value
// entries of the algebra kernel's chiPDf and chiCDf.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

struct StatChiSquareRecord {
  uint32_t setup = 0;  // the caller's angle-unit setup byte; not read
  OBCD x{};
  OBCD lower{};
  OBCD upper{};
  OBCD df{};
  OBCD density{};      // written by StatChiSquarePdf
  OBCD probability{};  // written by StatChiSquareCdf
};

uint16_t StatChiSquarePdf(StatChiSquareRecord* r);
uint16_t StatChiSquareCdf(StatChiSquareRecord* r);
// x with P(X >= x) = area.
uint16_t StatInvChiSquareCdf(OBCD area, OBCD df, OBCD* out);
// out receives the record's field whatever the code.
uint16_t StatChiSquarePdfByValue(OBCD x, OBCD df, OBCD* out);
uint16_t StatChiSquareCdfByValue(OBCD lower, OBCD upper, OBCD df, OBCD* out);
