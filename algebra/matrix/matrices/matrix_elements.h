// Matrices as expression trees: a matrix is a node of kOpMatrix whose
// arguments are its rows, each a kOpMatrix node of elements; the first
// row's count is the column count. This header holds the element accessors
// the whole kernel uses and the structural operations every matrix command
// is built from. Rows, columns and elements are counted from 1 (argument
// indices of CasGetArgument from 0). "Freed" means the operation consumes
// the matrix; "kept" that it only reads it.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// Rows and columns of a matrix node (columns of row 1); 0 for other nodes.
int16_t CasMatrixRows(const CasNode* m);
int16_t CasMatrixColumns(const CasNode* m);

// A deep copy of element (row, column); the result word 16 when the
// position lies outside the matrix. The matrix is kept.
CasNode* CasGetMatrixElement(const CasNode* m, int32_t row, int32_t column);
// A deep copy of argument index (0 = first): a list entry, or a whole row
// of a matrix; the result word 16 outside the arguments.
CasNode* CasGetArgument(const CasNode* node, int32_t index);
// The old element freed and element stored in its place (taken over); the
// same matrix. Outside the matrix nothing changes and element is freed.
CasNode* CasSetMatrixElement(CasNode* m, CasNode* element, int32_t row, int32_t column);

// Columns (rows) 1 to c-1 (r-1) as a new matrix (m freed); m itself when it
// has fewer than c columns (r rows); the error word 16 when c (r) < 2.
CasNode* CasMatrixColumnsBefore(CasNode* m, int32_t c);
CasNode* CasMatrixRowsBefore(CasNode* m, int32_t r);
// A new matrix node with arguments i and j (i < j) exchanged, every
// argument copied; node freed.
CasNode* CasSwapArguments(CasNode* node, int32_t i, int32_t j);
// A new matrix without row r and column c (m kept).
CasNode* CasMatrixMinor(const CasNode* m, int32_t r, int32_t c);
// A new matrix without its first row (first_row 1) or first column (0).
CasNode* CasMatrixDropFirst(const CasNode* m, int first_row);
// A bare row of copies of row r's elements.
CasNode* CasMatrixRowCopy(const CasNode* m, int32_t r);
// A one-row matrix of copies of column c, top to bottom.
CasNode* CasMatrixColumnAsRow(const CasNode* m, int32_t c);
// A list of copies of column c; the error word 16 for a column outside.
CasNode* CasMatrixColumnToList(const CasNode* m, int32_t c);
// Rows r1..r2 and columns c1..c2 as a new matrix (m freed); the error word
// 16 (m freed) unless 1 <= r1 <= r2 <= rows and 1 <= c1 <= c2 <= columns.
CasNode* CasSubMatrix(CasNode* m, int32_t r1, int32_t r2, int32_t c1, int32_t c2);
// The n × n matrix with copies of x on its diagonal and integer zeros
// elsewhere (x freed); of 1 the identity.
CasNode* CasScalarMatrix(CasNode* x, int32_t n);
// The same matrix with an integer 0 appended to every row.
CasNode* CasMatrixAppendZeroColumn(CasNode* m);
// The same matrix with columns (rows) a and b exchanged element by element.
CasNode* CasMatrixExchangeColumns(CasNode* m, int32_t a, int32_t b);
CasNode* CasMatrixExchangeRows(CasNode* m, int32_t a, int32_t b);
// The transpose as a new matrix (m freed).
CasNode* CasTransposeMatrix(CasNode* m);
// The matrix of complex conjugates: re(m) − i·im(m), evaluated (m kept).
CasNode* CasMatrixConjugate(const CasNode* m);
// 1 when the first rows × columns elements are all exact zeros (and for
// zero rows or columns), else 0.
int CasMatrixIsZero(const CasNode* m, int32_t rows, int32_t columns);
