// Numeric factorisation: in an approximate calculation a polynomial in one
// variable with decimal coefficients is written as its leading coefficient
// times the linear factors of its numeric roots. Trees are consumed unless
// a comment says otherwise; variables are only read.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// The expression factored numerically in x; *done is 1 when the result is
// final (also for an expression free of x), 0 when the exact methods must
// go on with the expression returned unchanged.
CasNode* CasFactorNumeric(CasNode* expression, const CasNode* x, uint32_t* done);
// 1 when an approximate calculation should factor the exactly factored
// expression (only read) numerically: no decimal, pi or e in its terms, a
// polynomial in x of degree above 1.
int CasWantsNumericFactor(const CasNode* expression, const CasNode* x);
// The numeric roots of the term list (consumed) in x as a list of decimal
// and complex nodes, each root as often as it divides the polynomial (roots
// the finder gives once are found again in the deflated quotient); *ok is
// 0 when the root finder failed or missed 6 roots or more.
CasNode* CasNumericRoots(CasNode* terms, const CasNode* x, uint32_t* ok);
// The right sides of the solution equations (consumed); with clean set the
// list passes CasRealizeOddComplexRoot.
CasNode* CasSolutionsToRoots(CasNode* solutions, uint32_t clean);
// A root list (consumed) with an odd number of complex roots has the one
// farthest from any conjugate partner replaced by its real part.
CasNode* CasRealizeOddComplexRoot(CasNode* roots);
// For two complex roots (only read): the integer 0 when they are exact
// conjugates up to a real factor, else |a − conj(b)| as a decimal; null for
// anything else.
CasNode* CasConjugateDistance(const CasNode* a, const CasNode* b);
