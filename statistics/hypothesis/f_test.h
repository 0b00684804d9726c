// The two-sample F test on the ratio of two population variances, with the
// samples as typed deviations and sizes (mode 0) or from two data lists
// with optional frequency lists (any other mode). Results are written into
// the record as they are computed; the answer is a calculator error code.
#pragma once

#include <cstdint>

#include "statistics/descriptive/list_routines.h"

struct StatTwoSampleFTestRecord {
  uint32_t setup = 0;     // the caller's angle-unit setup byte; not read
  int32_t condition = 0;  // -1 sigma1 > sigma2, 0 "≠", 1 sigma1 < sigma2
  StatListRef list1{}, list2{}, frequencies1{}, frequencies2{};
  uint16_t useFrequencies1 = 0, useFrequencies2 = 0;
  OBCD sx1{}, sx2{}, n1{}, n2{};  // n1 and n2 written in list mode
  OBCD f{}, p{};
  OBCD sx1Result{}, sx2Result{}, xbar1Result{}, xbar2Result{}, n1Result{}, n2Result{};  // list mode only
};

uint16_t StatTwoSampleFTest(uint16_t mode, StatTwoSampleFTestRecord* r);
