// The small normal-equation systems of the iterative fits (logistic and
// sinusoidal): n x n real A and b written into the work matrices
// "sim_mata", "sim_matb" and "sim_rslt" of "@APLWORK", solved by
// StatSolveLinearSystem and the work matrices deleted again.
#pragma once

#include <cstdint>

#include "numbers/obcd.h"

// a row by row (n*n), b and x n values. 0; 53 when the solver fails with 8,
// 18 or 27 or the solution is not real; 4, 1 or another solver code.
uint16_t StatSolveSmallSystem(int n, const OBCD* a, const OBCD* b, OBCD* x);
