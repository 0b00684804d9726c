// The first quartile, median and third quartile of a list, with or without a
// frequency list, for the one-variable calculation and the box plots. Each
// works on sorted copies in the folder "@APLWORK" ("sta_cllt"; "sta_cll1" and
// "sta_cll2"; "sta_clq1" and "sta_clq2") and deletes them before it returns.
// The quartile rule follows setup flag 34: clear, the quartiles are the
// medians of the lower and upper halves (the middle value left out for odd
// n); set, they are the data values at positions ceil(n/4) and ceil(3n/4).
// Each answers 0 with the result, or 1 with an error value in the result.
// The data and frequencies are walked as 12-byte reals (else 8).
#pragma once

#include <cstdint>

#include "statistics/descriptive/list_routines.h"

uint16_t StatFirstQuartile(StatListRef list, OBCD* result);
uint16_t StatMedian(StatListRef list, OBCD* result);
uint16_t StatThirdQuartile(StatListRef list, OBCD* result);

uint16_t StatFirstQuartileFreq(StatListRef list, StatListRef frequencies, OBCD* result);
uint16_t StatMedianFreq(StatListRef list, StatListRef frequencies, OBCD* result);
uint16_t StatThirdQuartileFreq(StatListRef list, StatListRef frequencies, OBCD* result);
