// Factorisation over the radicals for the solver: quadratics by the
// quadratic formula (also quadratics in x^k), binomials a·x^n + b through
// the n-th roots of unity or of −1, and square roots with their squared
// factors taken out. Factors travel as term lists in the variable and as
// lists of term lists. Trees are consumed unless a comment says otherwise.
//
// Modes: 0 writes square roots as powers 1/2; 1 and 2 take squared factors
// out of the roots; 2 (the solver's) also keeps only the real roots of
// binomials and normalises a·x^2 + c.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// The factors of the expression (a product's factors, or it alone), each
// split over the radicals: the list of their term lists in x.
CasNode* CasFactorProductOverRadicalsTerms(CasNode* expression, const CasNode* x, uint32_t mode);
// A power has its base factored and is raised again; anything else becomes
// the product of the factors of its term list over the radicals.
CasNode* CasFactorOverRadicals(CasNode* expression, const CasNode* x, uint32_t mode);
// A term list split into a list of term lists.
CasNode* CasFactorTermsOverRadicals(CasNode* terms, const CasNode* x, uint32_t mode);
// The two linear factors of a quadratic term list, preceded by [[0, a]]
// when the leading coefficient a is not 1.
CasNode* CasFactorQuadratic(CasNode* terms, uint32_t mode);
// The two linear factors of a·x^2 + c.
CasNode* CasFactorQuadraticNoLinear(CasNode* a, CasNode* c, uint32_t mode);
// The linear factors x − w·r of a·x^n + b (r the n-th root of −b/a, w the
// roots of unity or of −1; with realOnly only the real ones), followed by
// [[0, a]] when a is not 1.
CasNode* CasFactorBinomialLinear(CasNode* terms, uint32_t realOnly);
// The list of the n-th roots of −1 (cos((2k+1)π/n) + i·sin((2k+1)π/n));
// with realOnly [−1] for odd n and the empty list for even n.
CasNode* CasRootsOfMinusOne(int32_t n, uint32_t realOnly);
// The square root of e with squared factors taken out of the root.
CasNode* CasSqrtExtract(CasNode* e);
// The square root of a power: an even integer exponent halved, any other
// power raised to 1/2.
CasNode* CasSqrtPower(CasNode* power);
