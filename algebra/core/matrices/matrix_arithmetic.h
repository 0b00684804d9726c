// Folder algebra/core/matrices: matrices inside the evaluator — sums,
// products and powers that hold a matrix, matrix kinds and shapes, the
// functions applied to matrices and the eigenvalue road of matrix powers.
// Like every kernel folder it may call any other folder of the kernel (its
// libraries call each other both ways) and the number, storage and platform
// layers; it reaches the layers above the kernel only through hooks.
//
// Matrix arithmetic of sums, products and powers that hold a matrix.
#pragma once

#include "algebra/core/tree/node.h"

// A sum, product or power with a matrix argument; consumes node.
CasNode* CasDistributeOverMatrices(CasNode* node);
// One binary sum, product or power with at least one matrix operand; consumes node.
CasNode* CasMatrixBinary(CasNode* node);

// f(M) for a one-argument function node f whose argument is a matrix:
// empty matrices give 43, non-square ones 9, non-numeric ones 16; a
// diagonal matrix gets f on its diagonal (approximated); any other matrix
// goes through its eigen decomposition. Consumes node.
CasNode* CasMatrixFunction(CasNode* node);
// f(M) through the eigen decomposition M = V·Λ·V^-1 for a square numeric
// matrix that is not diagonal; consumes node.
CasNode* CasMatrixFunctionByEigen(CasNode* node);
// A square numeric matrix that is not diagonal to a non-integer power, or a
// number to such a matrix power, through the same decomposition; consumes
// the power node.
CasNode* CasMatrixPowerByEigen(CasNode* power);
