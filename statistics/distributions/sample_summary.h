// The sample of a test or interval taken from a data list (with an optional
// frequency list): its size n, mean and sample standard deviation, through
// the tests' own copies of the one-variable sums (integer frequencies only;
// nothing classified, so an overflow travels on in the values).
#pragma once

#include <cstdint>

#include "statistics/descriptive/list_routines.h"

// n, mean and sx into the three outputs. 4 when a list cannot be reached or
// the mean or sx holds error 4; 9 for an empty data list or lists of other
// lengths; with frequencies the check of n as a positive integer (53, or
// the code of an error value in n); without, the code of an error value in
// n. Any other error value in the mean or sx is passed on inside it.
uint16_t StatSampleSummary(OBCD* n, StatListRef list, StatListRef frequencies, uint16_t useFrequencies,
                           OBCD* mean, OBCD* sx);

// 0, or 1 when all six values hold the failure's code.
uint16_t StatTestOneVarSums(StatListRef list, StatOneVarResult* result);
uint16_t StatTestOneVarSumsFreq(StatListRef list, StatListRef frequencies, StatOneVarResult* result);
