// The numeric roots of a polynomial in one variable (the solver's root
// finder, which numeric factorisation asks for).
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// A list of unevaluated equations variable = root, each distinct root once
// in the statistics engine's order (real roots first; with realOnly set the
// reading stops at the first non-real root), for the polynomial (consumed)
// of degree n in the variable (only read). A result word when the roots
// cannot be had: 27 for a coefficient that is not a number or an engine
// that cannot solve (also when none is installed), 251 for status 14, the
// engine's status otherwise (1 Break); an empty list for status 18.
// Error 4 when a work list in "@APLWORK" cannot be made, written or read.
CasNode* CasPolynomialRootsNumeric(CasNode* polynomial, const CasNode* variable, int16_t n, uint32_t realOnly);

// 1 when the tree holds a financial node that the numeric solver solves
// for one of its variables (the engine's financial search kind).
int CasHasFinancialSolveNode(const CasNode* tree);
