// The logistic regression y = c / (1 + a e^(-b x)): a closed-form start from
// running trapezoid integrals of y and y², then up to ten damped Newton
// rounds on the residual sum of squares with a steepest-descent fallback.
#pragma once

#include <cstdint>

#include "statistics/regression/regression_front.h"

// Slots a, b, c; slot 3 a finite work value; slot 4 the residual sum of
// squares. Codes: 65, 4, 16 (complex data), 8 (non-numeric data, or elements
// that are not 12-byte reals), 9 (empty, over-long or unequal lists), 53
// (fewer than three points or three changes of x, a singular system, a
// non-finite result), 1 (Break). A round in which neither search lowers the
// sum keeps the parameters it started with and ends the fit.
uint16_t StatLogisticRegression(StatListRef x, StatListRef y, StatLinearFitRecord* record);
