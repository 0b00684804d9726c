// The linear-regression T test: the least-squares line y = a + b x through
// two data lists (with an optional frequency list for both), its slope and
// correlation tested against 0 with Student's t. Results are written into
// the record as they are computed; the answer is a calculator error code.
#pragma once

#include <cstdint>

#include "statistics/descriptive/list_routines.h"

struct StatLinRegTTestRecord {
  uint32_t setup = 0;     // the caller's angle-unit setup byte; not read
  int32_t condition = 0;  // -1 slope > 0, 0 "≠", 1 slope < 0
  StatListRef xList{}, yList{}, frequencies{};
  uint16_t useFrequencies = 0;
  OBCD t{}, p{}, df{}, a{}, b{}, se{}, r{}, r2{}, seb{};
};

// The data always come from the lists; mode is not read.
uint16_t StatLinRegTTest(uint16_t mode, StatLinRegTTestRecord* r);

// The sum of f (x - xbar)(y - ybar) over the elements into *sum (f 1
// without frequencies): 4 when a list cannot be reached, 9 for lists of
// other lengths, 8 unless every element is a 12-byte real, 16 for a
// frequency that is not a non-negative integer, 1 on Break; else an error
// value's code in the sum, or 0.
uint16_t StatSumXYDeviations(StatListRef x, StatListRef y, StatListRef frequencies, uint16_t useFrequencies,
                             OBCD* sum, OBCD xbar, OBCD ybar);
