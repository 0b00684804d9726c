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

// The same sums in the application's form or in the form of the tests'
// own copies (distributions/sample_summary.h): sums, mean and deviations only
// normalised, never classified; every frequency a non-negative integer
// (else 16 in all six); frequencies totalling 0 give n = 0 and 53 in the
// others. A null frequency list: none.
enum StatSumsFlavour { kStatSumsApplication, kStatSumsTests };
uint16_t StatOneVarSumsAs(StatSumsFlavour flavour, StatListRef list, const StatListRef* frequencies,
                          StatOneVarResult* result);
uint16_t StatSumXY(StatListRef x, StatListRef y, OBCD* sumXY);
uint16_t StatSumXYFreq(StatListRef x, StatListRef y, StatListRef frequencies, OBCD* sumXY);
