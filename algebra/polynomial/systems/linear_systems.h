// Linear systems over matrices of expression trees: fraction-free Gaussian
// elimination with one-step division by the previous pivot, back
// substitution, free unknowns and conditions on parameters. The systems
// branch of solve, rSolve and calculus code use CasSolveLinearSystem; the
// linearity tests decide when it applies.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// A row-major matrix of expression pointers on the algebra heap; a null
// cell and the integer 0 both stand for zero.
struct CasExprMatrix {
  int32_t rows;
  int32_t columns;
  CasNode** cells;
};

// Status words of the linear solver.
inline constexpr int kCasLinearSolved = 0;
inline constexpr int kCasLinearNotLinear = 2;
inline constexpr int kCasLinearTooManyUnknowns = 3;
inline constexpr int kCasLinearInconsistent = 4;
inline constexpr int kCasLinearFree = 5;

// The solutions of the equations (expressions read as = 0) in the
// unknowns, both lists consumed: unknown = value equations in the order of
// the (possibly exchanged) unknowns; the empty list for status 2 and 4, the
// equation list itself for status 3. With status 5 a free unknown u is
// given as u = u; a kept condition on parameters is joined by and to the
// first equation.
CasNode* CasSolveLinearSystem(CasNode* equations, CasNode* unknowns, int* status);

// Linearity tests (nothing consumed).
int CasIsLinearIn(const CasNode* expression, const CasNode* variable);
int CasIsLinearInAll(const CasNode* expression, const CasNode* unknowns);
int CasIsLinearSystem(const CasNode* equations, const CasNode* unknowns);
// The degree of the expression in the unknowns taken together: numbers 0,
// products the sum, sums the largest, non-negative integer powers the base's
// times the exponent, an unknown 1, anything else 0; capped at 32767.
int32_t CasTotalDegreeIn(const CasNode* expression, const CasNode* unknowns);

// Matrix operations.
CasExprMatrix* CasMatrixInit(CasExprMatrix* m, int32_t rows, int32_t columns);
void CasMatrixFreeCells(int32_t rows, int32_t columns, CasNode** cells);
void CasMatrixSwapRows(int32_t rows, int32_t columns, CasNode** cells, int32_t i, int32_t j);
void CasMatrixSwapColumns(int32_t rows, int32_t columns, CasNode** cells, int32_t i, int32_t j);
// Exchanges two arguments of a node in place (nothing when i = j).
void CasListSwapArgs(CasNode* list, uint32_t i, uint32_t j);
// Fills row `row` from the equation (read): the coefficients of the
// unknowns and the negated constant term; a degree above 1 sets status 2.
void CasLinearRowFromEquation(int32_t rows, int32_t columns, CasNode** cells, int32_t row, const CasNode* equation,
                              const CasNode* unknowns, int* status);
// Elimination in place; *lastPivot (may be null) gets the signed last pivot
// when every row received one (the determinant of a square matrix), else 0.
void CasMatrixEliminate(int32_t rows, int32_t columns, CasNode** cells, CasNode* unknowns, CasNode** lastPivot);
void CasMatrixZeroRowsLast(int32_t rows, int32_t columns, CasNode** cells);
// The n × 1 matrix of the values of the n = columns − 1 unknowns (the cells
// freed), or, with status 4, the input matrix left as it is.
CasExprMatrix* CasMatrixSolveEchelon(CasExprMatrix* out, int32_t rows, int32_t columns, CasNode** cells, int* status,
                                     CasNode* unknowns);
CasExprMatrix* CasMatrixEliminateAndSolve(CasExprMatrix* out, int32_t rows, int32_t columns, CasNode** cells,
                                          int* status, CasNode* unknowns);
