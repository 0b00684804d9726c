// Matrix arithmetic of sums, products and powers that hold a matrix.
#pragma once

#include "algebra/core/tree/node.h"

// A sum, product or power with a matrix argument; consumes node.
CasNode* CasDistributeOverMatrices(CasNode* node);
// One binary sum, product or power with at least one matrix operand; consumes node.
CasNode* CasMatrixBinary(CasNode* node);
