// Zero tests with a tolerance and the trial approximation of numeric trees,
// services of the matrix element layer that elimination, eigenvalues and
// the solver use. Trees are only read.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// Mode 1: the integer 0 or a decimal below 1e-6 in magnitude; mode 2: below
// 1e-10; any other mode: exactly zero (integer or decimal 0). A complex
// number is zero when both parts are, by the same mode.
int CasIsZeroWithin(const CasNode* x, uint8_t mode);
// 1 when the tree is numeric, has fewer than 201 nodes and its
// approximation is a decimal or differs from it (or differs after one more
// evaluation); *approximation then holds it. Otherwise 0 (*approximation
// untouched).
int CasTryApproximate(const CasNode* tree, CasNode** approximation);
