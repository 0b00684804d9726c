// SolveLinearSystem: A·x = b in decimals by Gaussian elimination with
// partial pivoting and back substitution, for the least-squares fits of the
// charts and Picture Plot (their normal equations) and the geometry's
// constructions. A is n rows of stride values, row-major; A and b are
// changed in place.
#pragma once

#include <cstddef>
#include <cstdint>

#include "numbers/engine/bcd_records.h"

// 1 (at start): "zero" in back substitution is |v| < 1e-10; 0: |v| < 1e-30.
// The regressions set it to 0 around their call.
extern uint8_t coarsePivotTolerance;

// *singular is 1 when a pivot is below 1e-30, or the last one is zero by
// LinearSolveIsZero.
// Answers 1 when the solver stopped early and whenever n is 1, else 0.
uint32_t SolveLinearSystem(int32_t n, OBCD* A, OBCD* b, OBCD* x, uint32_t* singular, uint32_t stride);

// The steps.
bool LinearSolveIsZero(const OBCD& v);
OBCD LinearSolveDivide(const OBCD& a, const OBCD& b);
// The row in k..n−1 with the largest |A(r, k)| (the first of equals).
int32_t LinearSolveFindPivot(int32_t n, const OBCD* A, uint32_t stride, int32_t k);
void LinearSolveSwapRows(int32_t n, OBCD* A, OBCD* b, uint32_t stride, int32_t k, int32_t p);
void LinearSolveEliminate(int32_t n, OBCD* A, OBCD* b, uint32_t stride, int32_t k);
void LinearSolveBackSubstitute(int32_t n, const OBCD* A, const OBCD* b, OBCD* x, uint32_t stride);
