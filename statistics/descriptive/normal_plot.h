// The normal probability plot's data: a sorted copy of a list and, for the
// i-th of n sorted values, the normal score z with Phi(z) = (i - 0.5)/n from
// a closed-form approximation (StatNormalQuantileApprox), not the inverse
// normal distribution. The sorted copy keeps each element's own size and
// type, and the sort takes only 12-byte reals (else 8).
#pragma once

#include <cstdint>

#include "statistics/descriptive/list_routines.h"

// Replaces both target lists; 0 or a code (a failure after the copy leaves
// it in place and the score list partly written).
uint16_t StatNormalPlotData(StatListRef data, StatListRef sorted, StatListRef scores);
// p = (2i - 1)/(2n).
uint16_t StatPlotPosition(uint32_t n, uint32_t i, OBCD* p);
// The score of p in [0, 1] (else 53): 1E99 when 1 - p is below 5E-13,
// -1E99 when 1 - p is 1.
uint16_t StatNormalScore(const OBCD* p, OBCD* z);
// z from q = 1 - p and p: sqrt of y times a polynomial in y = -ln(4pq),
// negative for p <= 0.5.
uint16_t StatNormalQuantileApprox(const OBCD* q, const OBCD* p, OBCD* z);
