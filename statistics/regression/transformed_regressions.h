// The logarithmic, exponential, ab-exponential and power regressions: the
// data transformed by the natural logarithm, a straight line fitted to them
// (StatLinearFit) and its two coefficients transformed back.
//
//   StatLogRegression     y = a + b ln x   line y = A ln x + B      a = B,    b = A
//   StatExpRegression     y = a e^(b x)    line ln y = A x + B      a = e^B,  b = A
//   StatAbExpRegression   y = a b^x        line ln y = A x + B      a = e^B,  b = e^A
//   StatPowerRegression   y = a x^b        line ln y = A ln x + B   a = e^B,  b = A
//
// Slots 2-6 of the record are the line fit's (three zeros, r and r² of the
// transformed data). Frequencies are used when hasFrequencies is 1. Codes:
// 65, 4, 16 (complex data), 8 (non-numeric data, or elements that are not
// 12-byte reals), 9 (empty, over-long or unequal lists), 53 (one point, the
// logarithm of a zero or negative value, a non-finite result), 1 (Break).
#pragma once

#include <cstdint>

#include "statistics/regression/regression_front.h"

uint16_t StatLogRegression(StatListRef x, StatListRef y, StatListRef frequencies, uint16_t hasFrequencies,
                           StatLinearFitRecord* record);
uint16_t StatExpRegression(StatListRef x, StatListRef y, StatListRef frequencies, uint16_t hasFrequencies,
                           StatLinearFitRecord* record);
uint16_t StatAbExpRegression(StatListRef x, StatListRef y, StatListRef frequencies, uint16_t hasFrequencies,
                             StatLinearFitRecord* record);
uint16_t StatPowerRegression(StatListRef x, StatListRef y, StatListRef frequencies, uint16_t hasFrequencies,
                             StatLinearFitRecord* record);
