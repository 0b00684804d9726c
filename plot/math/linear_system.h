// Gaussian elimination with partial pivoting on decimal numbers.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

// Solves A·x = b for n unknowns; A is row-major with `stride` numbers a row.
// As soon as the largest available pivot is below 1e-30 in absolute value,
// singular := 1 and the result is 1 (x not meaningful); otherwise
// singular := 0, x is filled and the result is 0.
int32_t SolveLinearSystem(int32_t n, const OBCD* a, const OBCD* b, OBCD* x, uint32_t* singular, int32_t stride);
