// The exact linear algebra that the matrix arithmetic needs: entries, the
// scalar matrix, the determinant by fraction-free elimination and the
// inverse by Gauss–Jordan elimination. Entries are combined through the
// evaluator, so symbolic entries work as well as numbers.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// A deep copy of entry (row, column), both counted from 1; the matrix is
// only read. nullptr when the position lies outside the matrix.
CasNode* CasMatrixEntry(const CasNode* matrix, uint32_t row, uint32_t column);
// The n × n matrix with copies of value on its diagonal and integer 0
// elsewhere; consumes value.
CasNode* CasScalarMatrix(CasNode* value, uint32_t n);
// The determinant of a square matrix (integer 0 for a singular numeric
// one); consumes the matrix.
CasNode* CasMatrixDeterminant(CasNode* matrix);
// The inverse of a square matrix, or the word Undefined when it is
// singular; consumes the matrix.
CasNode* CasMatrixInverse(CasNode* matrix);
// 1 for a square matrix whose entries off the diagonal are all zero (1 × 1
// included); 0 otherwise. Only reads the node.
int CasIsDiagonalMatrix(const CasNode* node);
// 1 when the node is no matrix or its determinant is zero. Only reads it.
int CasIsSingularMatrix(const CasNode* node);
// 1 for a matrix whose rows all hold the same non-zero number of entries.
int CasIsRectangularMatrix(const CasNode* node);
// 1 when every entry is a number, π, e or another constant expression
// (no variables); the matrix is only read.
int CasIsNumericMatrix(const CasNode* node);
