// The least-squares polynomial of degree 2 to 5 through decimal data,
// exactly: every value scaled to an integer, the normal equations formed
// in big integers (no rounding), solved by Cramer's rule, and each
// coefficient rounded once to 15 digits. Ill-conditioned data (x over
// decades, clustered x, as many points as coefficients) so keep every
// digit that 15-digit arithmetic loses in the equations' solution.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

// The exact fit's coefficients: expanded[0..d] those of x^d .. x^0 (the
// result slots' order), shifted[0..d] those of (x - m)^0 .. (x - m)^d less
// ymin on the constant (y - ymin = sum of shifted[k]·(x - m)^k).
// Degrees up to 5: the regressions' 2 to 4 and the charts' quintic.
struct StatExactFit {
  OBCD expanded[6]{};
  OBCD shifted[6]{};
};

// Codes answered besides 0 and those of the coefficients' rounding (15, 53).
inline constexpr uint16_t kStatExactTooWide = 18;

// fs null: every weight 1; otherwise non-negative frequencies, not all 0
// (the caller checks them). m and ymin are the minima of x and y. 53 when
// the data do not determine the coefficients (fewer distinct weighed x than
// coefficients); kStatExactTooWide when the digits of x, y or the
// frequencies span more decades than the exact sums are formed for here
// (the caller then fits in decimals); 1 on Break.
uint16_t StatExactPolynomialFit(const OBCD* xs, const OBCD* ys, const OBCD* fs, uint16_t n, int d, const OBCD& m,
                                const OBCD& ymin, StatExactFit* fit);
