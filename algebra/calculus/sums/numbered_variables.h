// Services of the indefinite sums that other calculus and matrix code uses:
// the numbered working variables and the polynomial test.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// The numbered variable n: a variable named "__" followed by the decimal
// digits of n (unknown coefficients, working unknowns).
CasNode* CasNumberedVariable(uint16_t n);
// 1 when the only kernel of the expression that involves the variable is the
// variable itself, or there is none; both only read.
int CasIsPolynomialIn(const CasNode* expression, const CasNode* variable);
