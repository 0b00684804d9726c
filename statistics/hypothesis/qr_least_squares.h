// Least squares by Householder reflections on matrix variables in the
// folder "@APLWORK", for the two-way analysis of variance: columns of a
// design matrix factorised in place (each reflection stored in its column
// from the diagonal down, scaled to squared length 1, the diagonal of R in
// a list), so that columns added later are factorised without redoing the
// earlier ones; residual sums of squares and coefficients of an
// observation list. Rows and columns count from 1.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

// The Euclidean norm of count elements of one column from a first row,
// summed in three ranges (above 1E50, between, below 1E-50) so that no
// square leaves the number range: 0 or the code also put as an error value
// into *result (9 for a negative count, 1 on Break).
uint16_t StatColumnNorm(const char* folder, const char* matrix, int32_t firstRow, int32_t column, int32_t count,
                        OBCD* result);

// Factorises columns c1 .. c2 of the N-row matrix, applying the reflections
// of columns 1 .. c1 - 1 to them first: 4 when a variable cannot be read, 9
// for a column range outside the matrix, 1 on Break.
uint16_t StatQrFactorColumns(const char* matrix, const char* diagonal, int32_t c1, int32_t c2);

struct StatLeastSquaresFlags {
  bool solve = false;      // back substitution into the coefficient list
  bool writeBack = false;  // the reflected observations replace the list
  bool residual = false;   // the residual sum of squares into *rss
};

// Reflections c1 .. c2 applied to a copy of the observations ("sta_clap",
// made and deleted by the call); then as the flags ask. The codes of
// StatQrFactorColumns, or an error value's code.
uint16_t StatQrLeastSquares(const char* matrix, const char* diagonal, const char* observations, int32_t c1,
                            int32_t c2, OBCD* rss, StatLeastSquaresFlags flags, const char* coefficients);
