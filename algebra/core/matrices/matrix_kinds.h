// What the matrix arithmetic asks of a matrix (rectangular, square numeric,
// diagonal) and the inverse under the name the arithmetic uses.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// The inverse of a square matrix (CasInverseMatrix), with the word
// Undefined (251) where that gives the Undefined node; the word 9 for a
// matrix that is not square. Consumes the matrix.
CasNode* CasMatrixInverse(CasNode* matrix);
// 1 for a square matrix whose entries off the diagonal are all zero (1 × 1
// included); 0 otherwise. Only reads the node.
int CasIsDiagonalMatrix(const CasNode* node);
// 1 for a matrix whose rows all hold the same non-zero number of entries.
int CasIsRectangularMatrix(const CasNode* node);
// 1 when every entry is a number, π, e or another constant expression
// (no variables); the matrix is only read.
int CasIsNumericMatrix(const CasNode* node);
