// The regression front and the straight-line fit. StatLinearFit is the
// weighted least-squares line (on data shifted by their minima);
// StatRegressionResults computes, after any model was fitted, its mean
// square error MSe and, for the quadratic, cubic and quartic models, r².
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"
#include "statistics/descriptive/list_routines.h"

// Model codes: 1 a·x+b, 2-4 polynomials of degree 2-4 (coefficients from the
// highest power), 5 a+b·ln x, 6 a·e^(b·x), 7 a·b^x, 8 a·x^b,
// 9 a·sin(b·x+c)+d, 10 c/(1+a·e^(-b·x)).
//
// coefficients: a, b, c, d, e. A non-zero code is also written into mse and
// r2; a model's own failure ends with 0 and stands in mse (and r2).
uint16_t StatRegressionResults(uint16_t model, StatListRef x, StatListRef y, StatListRef frequencies,
                               const OBCD coefficients[5], uint16_t hasFrequencies, OBCD* mse, OBCD* r2);

// a (slope), b (intercept), three zeros, r, r²; written only on success.
struct StatLinearFitRecord {
  OBCD values[7];
};

uint16_t StatLinearFit(StatListRef x, StatListRef y, StatListRef frequencies, uint16_t hasFrequencies,
                       StatLinearFitRecord* record);
