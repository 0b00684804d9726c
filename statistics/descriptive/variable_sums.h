// One- and two-variable sums and deviations of list variables, with or
// without a frequency list: n, mean, sum x, sum x^2, population and sample
// standard deviation, and sum xy. Failures are error values in the results
// and the answer: 1 when the calculation as a whole failed (every result
// holds the code), 0 when n and the sums were produced (later results may
// still hold error values).
#pragma once

#include <cstdint>

#include "statistics/descriptive/list_routines.h"

uint16_t StatOneVarSums(StatListRef list, StatOneVarResult* result);
uint16_t StatOneVarSumsFreq(StatListRef list, StatListRef frequencies, StatOneVarResult* result);
uint16_t StatSumXY(StatListRef x, StatListRef y, OBCD* sumXY);
uint16_t StatSumXYFreq(StatListRef x, StatListRef y, StatListRef frequencies, OBCD* sumXY);
