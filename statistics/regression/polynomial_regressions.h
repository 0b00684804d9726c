// The linear, quadratic, cubic and quartic regressions. Degree 1 is the line
// fit; degrees 2-4 solve the least-squares problem of the data shifted by
// their minima by Householder reflections (qr_least_squares.h) and expand
// the coefficients back to the unshifted x. The same fit serves the charts'
// own polynomials (up to degree 5) on numbers they hand over.
#pragma once

#include <cstdint>

#include "statistics/regression/regression_front.h"

// Slot 0 the coefficient of x^degree, ..., slot degree the constant term;
// the later slots 0 (degree 1: as StatLinearFit leaves them). hasFrequencies
// 1 weighs by the frequencies; another non-zero value only compares their
// count. Codes: 65, 4, 16 (complex data, a negative frequency), 8
// (non-numeric data, elements that are not 12-byte reals, a degree outside
// 1..4), 9, 53 (too few points, a singular system, a non-finite result), 1.
uint16_t StatPolynomialRegression(StatListRef x, StatListRef y, StatListRef frequencies, uint16_t hasFrequencies,
                                  uint16_t degree, StatLinearFitRecord* record);

// The fit of degrees 2-4 on the shifted data: y = ymin + sum of
// c[k]·(x - m)^k, m and ymin the minima of x and y.
struct StatShiftedFit {
  OBCD c[5]{};
  OBCD m{};
  OBCD ymin{};
};

// StatPolynomialRegression that also gives the shifted fit (when shifted is
// not null and the degree is 2 to 4), from which values near the data keep
// the digits the expanded coefficients lose far from 0.
uint16_t StatPolynomialRegressionShifted(StatListRef x, StatListRef y, StatListRef frequencies,
                                         uint16_t hasFrequencies, uint16_t degree, StatLinearFitRecord* record,
                                         StatShiftedFit* shifted);

// The highest degree StatPolynomialFit takes.
inline constexpr uint16_t kStatMaxFitDegree = 5;

// The least-squares polynomial of degree 2 to kStatMaxFitDegree through n
// points of weight 1, fitted as the regressions of degrees 2-4 are (on the
// shifted data, by QR beside the exact normal equations):
// coefficients[k] multiplies x^k, k = 0..degree. Codes: 8 (another
// degree), 53 (n not above the degree, one x only, a singular system, a
// non-finite result), 4, 1.
uint16_t StatPolynomialFit(const OBCD* xs, const OBCD* ys, uint16_t n, uint16_t degree, OBCD* coefficients);

// x^k for k = 1..8 by a fixed chain of squares and products; other k copy x
// and give 53.
uint16_t StatIntPower(const OBCD& x, uint16_t k, OBCD* out);
