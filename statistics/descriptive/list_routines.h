// Routines the one- and two-variable statistics, quartiles, mode and
// regressions share: the standard check of a statistics list, the six-value
// one-variable result, frequency totals and copies (with an integer fast
// path that caches each integer frequency in bytes 7-8 of its copy), the
// heap sort of a list with a carried list, and the minimum and maximum.
//
// Routines that walk a list as packed 12-byte reals first require each
// walked list to hold only 12-byte real elements (else 8): the list check
// admits expression images, which such a walk would read past.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

struct StatListRef {
  const char* folder;
  const char* name;
};

// n, mean, sum x, sum x^2, population and sample standard deviation.
struct StatOneVarResult {
  OBCD values[6];
};

enum StatOneVarField { kStatN, kStatMean, kStatSumX, kStatSumX2, kStatSigmaX, kStatSX };

// The list check: 65 (no folder or item), 4 (other lookup failures), 16 (a
// complex element), 8 (string or integer elements, or an empty list); with
// limitCount, 9 for a count of 0 or above 9999. 0 and the count.
uint16_t StatCheckList(StatListRef list, uint16_t* count, bool limitCount = true);

// Element 0 of a list of count elements that are all 12-byte reals: 0, 8
// when the list holds anything else, 4 when it cannot be reached.
uint16_t StatPackedReals(StatListRef list, uint16_t count, OBCD** data);

void StatFillResultErrors(uint16_t code, StatOneVarResult* result);

// 0 with the total; 1 with the failure's code in the total (9 when no
// frequency is non-zero).
uint16_t StatFrequencyTotal(StatListRef frequencies, OBCD* total);

uint16_t StatCopyIntegerFrequencies(const OBCD* source, OBCD* target, uint16_t count, uint32_t* total);
// The integer pass, else the real pass (integer total 0xFFFFFFFF).
uint16_t StatCopyFrequencies(const OBCD* source, OBCD* target, uint16_t count, uint32_t* integerTotal,
                             OBCD* total);
// The integer a copied integer frequency caches.
uint32_t StatCachedFrequency(const OBCD& copy);

// Sorts the first n elements of key (order 0 ascending, 1 descending),
// moving carried's elements along.
uint16_t StatHeapSortPaired(uint16_t n, StatListRef key, StatListRef carried, uint16_t order);

// Element by element (images by their value); the code also in both results.
uint16_t StatListMinMax(StatListRef list, OBCD* minimum, OBCD* maximum);
uint16_t StatListMinMaxFreq(StatListRef list, StatListRef frequencies, OBCD* minimum, OBCD* maximum);
