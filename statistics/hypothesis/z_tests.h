// Inference with the normal distribution when the standard deviation is
// known, and for proportions: the one- and two-sample Z tests and
// intervals (samples as typed statistics, mode 0, or from data lists with
// optional frequency lists, mode 1) and the one- and two-proportion Z tests
// and intervals. Each kernel reads its record, writes its results into it as
// they are computed and answers a calculator error code.
#pragma once

#include <cstdint>

#include "statistics/descriptive/list_routines.h"

struct StatOneSampleZTestRecord {
  uint32_t setup = 0;      // the caller's angle-unit setup byte; not read
  int32_t condition = 0;   // -1 ">", 0 "≠", 1 "<"
  OBCD mu0{}, sigma{}, xbar{}, n{};  // in list mode n is written
  StatListRef list{}, frequencies{};
  uint16_t useFrequencies = 0;
  OBCD z{}, p{}, xbarResult{}, sx{}, nResult{};
};

struct StatTwoSampleZTestRecord {
  uint32_t setup = 0;
  int32_t condition = 0;
  OBCD sigma1{}, sigma2{}, xbar1{}, xbar2{}, n1{}, n2{};
  StatListRef list1{}, frequencies1{}, list2{}, frequencies2{};
  uint16_t useFrequencies1 = 0, useFrequencies2 = 0;
  OBCD z{}, p{}, xbar1Result{}, xbar2Result{}, sx1{}, sx2{}, n1Result{}, n2Result{};
};

struct StatOnePropZTestRecord {
  uint32_t setup = 0;
  int32_t condition = 0;
  OBCD p0{}, x{}, n{};
  OBCD z{}, p{}, phat{};
};

struct StatTwoPropZTestRecord {
  uint32_t setup = 0;
  int32_t condition = 0;
  OBCD x1{}, x2{}, n1{}, n2{};
  OBCD z{}, p{}, phat1{}, phat2{}, phat{};
};

struct StatOneSampleZIntRecord {
  uint32_t setup = 0;
  OBCD level{}, sigma{}, xbar{}, n{};
  StatListRef list{}, frequencies{};
  uint16_t useFrequencies = 0;
  OBCD lower{}, upper{}, sx{}, xbarResult{}, nResult{};
};

// Note the order of the list references: both data lists first.
struct StatTwoSampleZIntRecord {
  uint32_t setup = 0;
  OBCD level{}, sigma1{}, sigma2{}, xbar1{}, xbar2{}, n1{}, n2{};
  StatListRef list1{}, list2{}, frequencies1{}, frequencies2{};
  uint16_t useFrequencies1 = 0, useFrequencies2 = 0;
  OBCD lower{}, upper{}, sx1{}, sx2{}, xbar1Result{}, xbar2Result{}, n1Result{}, n2Result{};
};

struct StatOnePropZIntRecord {
  uint32_t setup = 0;
  OBCD level{}, x{}, n{};
  OBCD lower{}, upper{}, phat{};
};

struct StatTwoPropZIntRecord {
  uint32_t setup = 0;
  OBCD level{}, x1{}, x2{}, n1{}, n2{};
  OBCD lower{}, upper{}, phat1{}, phat2{};
};

// mode 1: the samples from lists; 0: typed statistics.
uint16_t StatOneSampleZTest(uint16_t mode, StatOneSampleZTestRecord* r);
uint16_t StatTwoSampleZTest(uint16_t mode, StatTwoSampleZTestRecord* r);
uint16_t StatOnePropZTest(uint32_t unused, StatOnePropZTestRecord* r);
uint16_t StatTwoPropZTest(uint32_t unused, StatTwoPropZTestRecord* r);
uint16_t StatOneSampleZInt(uint16_t mode, StatOneSampleZIntRecord* r);
uint16_t StatTwoSampleZInt(uint16_t mode, StatTwoSampleZIntRecord* r);
uint16_t StatOnePropZInt(uint32_t unused, StatOnePropZIntRecord* r);
uint16_t StatTwoPropZInt(uint32_t unused, StatTwoPropZIntRecord* r);
