// The linear-system solver of the least-squares regressions: A x = b for a
// small square A, on complex numbers whose parts stay exact fractions while
// they can (exact_fractions.h). Two unknowns by Cramer's rule, more by
// Crout's LU decomposition with partial pivoting (ties keep the upper row)
// and forward and back substitution. A difference within 1E-13 of the
// product subtracted becomes exactly zero.
#pragma once

#include <cstdint>

// A n x n, b and x n x 1 matrix variables in folder (x created by the
// caller; only its elements are written: a real element unless the value
// is complex or the element held is already complex). 0; 4, 8 (a
// non-finite element), 18 (a singular system), 27 (mixed real and complex
// elements, a non-finite solution), 1 (Break), or an error value's code. On
// every failure A, b and x are deleted.
uint16_t StatSolveLinearSystem(uint16_t n, const char* folder, const char* a, const char* b, const char* x);
