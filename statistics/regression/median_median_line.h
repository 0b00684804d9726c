// The median-median line y = a x + b: the points, sorted by x, cut into
// three groups of (nearly) equal size, points of equal x never split; the
// slope from the outer groups' medians, the intercept from all three.
#pragma once

#include <cstdint>

#include "statistics/descriptive/list_routines.h"

// a, b, the group medians x1 y1 x2 y2 x3 y3; the number of points in the
// first group and the index of the third group's first point (low 8 bits).
struct StatMedMedRecord {
  OBCD values[8];
  uint8_t firstCount;
  uint8_t thirdStart;
};

// hasFrequencies 1 weighs each point by its frequency (integer frequencies
// count as copies; points of frequency 0 are dropped).
uint16_t StatMedMedLine(StatListRef x, StatListRef y, StatListRef frequencies, uint16_t hasFrequencies,
                        StatMedMedRecord* record);

// From k - 1 down (Below) or k + 1 up (Above), the first index whose x
// differs from x_k: -1 or n when none, which gives 53 for Below with flag 0
// and for Above with flag not 0.
uint16_t StatTieRunBelow(const char* folder, const char* xList, int32_t k, int32_t* index, uint16_t flag);
uint16_t StatTieRunAbove(const char* folder, const char* xList, int32_t k, int32_t* index, uint16_t flag, int32_t n);
// The same scans adding the cached integer frequency (list_routines.h) of
// every tied point passed over to count.
uint16_t StatTieRunBelowFreq(const char* folder, const char* xList, const char* fList, int32_t k, int32_t* index,
                             uint16_t flag, uint32_t* count);
uint16_t StatTieRunAboveFreq(const char* folder, const char* xList, const char* fList, int32_t k, int32_t* index,
                             uint16_t flag, uint32_t* count, int32_t n);
// The weighted median of sorted elements lo .. hi-1: the first x_i at which
// half the weight minus the running weight turns negative, or the mean of
// x_i and x_{i+1} when it is exactly zero; 4 when lo is not below hi.
uint16_t StatWeightedMedian(const char* folder, const char* values, const char* frequencies, int32_t lo,
                            int32_t hi, OBCD* out);
// The median of sorted elements lo .. hi-1.
uint16_t StatMedianOfRange(const char* folder, const char* list, int32_t lo, int32_t hi, OBCD* out);
