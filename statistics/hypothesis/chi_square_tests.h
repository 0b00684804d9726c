// Pearson's chi-square tests: goodness of fit of observed counts in a list
// against expected counts in a second list (with the list of per-category
// contributions), and independence in a two-way table of observed counts
// held in a matrix (which receives the expected counts). Each answers a
// calculator error code.
#pragma once

#include <cstdint>

#include "statistics/descriptive/list_routines.h"

struct StatChiGOFTestRecord {
  uint32_t setup = 0;  // the caller's angle-unit setup byte; not read
  StatListRef observed{}, expected{};
  StatListRef contributions{};  // created by the kernel; kept on success
  OBCD dfIn{};                  // degrees of freedom, given by the caller
  OBCD chiSquare{}, p{}, df{};
};

struct StatChiTestRecord {
  uint32_t setup = 0;  // not read
  // On entry the observed table (a copy the caller owns); on success the
  // expected counts.
  StatListRef matrix{};
  OBCD chiSquare{}, p{}, df{};
};

// Observed and expected elements are reals or expression images with a
// real value (else 43).
uint16_t StatChiGOFTest(uint16_t mode, StatChiGOFTestRecord* r);
// The table's elements must be 12-byte reals (complex 16, anything else 8);
// its work matrix "sta_camt" in "@APLWORK" lives only during the call.
uint16_t StatChiTest(uint16_t mode, StatChiTestRecord* r);
// The path of a table of one row of columns counts: expected count S/C for
// every cell, written into the record's matrix cell by cell.
uint16_t StatChiTestOneRow(StatChiTestRecord* r, uint16_t columns);
