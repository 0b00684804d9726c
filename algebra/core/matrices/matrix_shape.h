// The shape of matrix-valued expressions: products, sums, powers and
// functions of matrices, found without evaluating them.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// 1 with *rows and *columns set when the expression is matrix-valued; 0
// (both 0) when no matrix is involved. Shapes that cannot combine raise
// error 9, a malformed matrix or a mixture of matrices and scalars in a
// sum raises 43. The node is only read.
int CasMatrixShape(const CasNode* node, int16_t* rows, int16_t* columns);
