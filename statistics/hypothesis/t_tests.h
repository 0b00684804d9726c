// Student-t inference on means: the one- and two-sample T tests and
// intervals, pooled or unpooled (Welch's degrees of freedom), with samples
// as typed statistics (mode 0) or from data lists with optional frequency
// lists (any other mode). Results are written into the record as they are
// computed; the answer is a calculator error code.
#pragma once

#include <cstdint>

#include "statistics/descriptive/list_routines.h"

struct StatOneSampleTTestRecord {
  uint32_t setup = 0;     // the caller's angle-unit setup byte; not read
  int32_t condition = 0;  // -1 ">", 0 "≠", 1 "<"
  OBCD mu0{}, xbar{}, sx{}, n{};  // in list mode n is written
  StatListRef list{}, frequencies{};
  uint16_t useFrequencies = 0;
  OBCD t{}, p{}, xbarResult{}, sxResult{}, nResult{};  // the last three in list mode
};

struct StatTwoSampleTTestRecord {
  uint32_t setup = 0;
  int32_t condition = 0;
  OBCD xbar1{}, xbar2{}, sx1{}, sx2{}, n1{}, n2{};
  StatListRef list1{}, frequencies1{}, list2{}, frequencies2{};
  uint16_t useFrequencies1 = 0, useFrequencies2 = 0;
  uint32_t pooled = 0;  // non-zero: pooled variance
  OBCD t{}, p{}, df{}, xbar1Result{}, xbar2Result{}, sx1Result{}, sx2Result{}, n1Result{}, n2Result{}, sp{};
};

struct StatOneSampleTIntRecord {
  uint32_t setup = 0;
  OBCD level{}, xbar{}, sx{}, n{};
  StatListRef list{}, frequencies{};
  uint16_t useFrequencies = 0;
  OBCD lower{}, upper{}, sxResult{}, xbarResult{}, nResult{};
};

// Note the order of the list references: both data lists first.
struct StatTwoSampleTIntRecord {
  uint32_t setup = 0;
  OBCD level{}, xbar1{}, xbar2{}, sx1{}, sx2{}, n1{}, n2{};
  StatListRef list1{}, list2{}, frequencies1{}, frequencies2{};
  uint16_t useFrequencies1 = 0, useFrequencies2 = 0;
  uint32_t pooled = 0;
  OBCD lower{}, upper{}, df{}, sx1Result{}, sx2Result{}, xbar1Result{}, xbar2Result{}, n1Result{}, n2Result{}, sp{};
};

uint16_t StatOneSampleTTest(uint16_t mode, StatOneSampleTTestRecord* r);
uint16_t StatTwoSampleTTest(uint16_t mode, StatTwoSampleTTestRecord* r);
uint16_t StatOneSampleTInt(uint16_t mode, StatOneSampleTIntRecord* r);
uint16_t StatTwoSampleTInt(uint16_t mode, StatTwoSampleTIntRecord* r);

// The p-value of a t statistic with df degrees of freedom for the
// condition (also the linear-regression T test's): written into p and
// finished as a p-value; StatTCdf's code or the p checks' code.
uint16_t StatTPValue(int32_t condition, const OBCD& t, const OBCD& df, OBCD* p);
