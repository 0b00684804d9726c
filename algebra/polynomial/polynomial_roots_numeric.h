// The numeric roots of a polynomial in one variable (the solver's root
// finder, which numeric factorisation asks for).
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// A list of unevaluated equations variable = root, one a root with its
// multiplicity (the real ones alone when realOnly is set), for the
// polynomial (consumed) of degree n in the variable (only read); an empty
// list when the roots cannot be found.
CasNode* CasPolynomialRootsNumeric(CasNode* polynomial, const CasNode* variable, int16_t n, uint32_t realOnly);
