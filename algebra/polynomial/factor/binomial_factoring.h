// Binomials a·x^n + b whose coefficients are exact n-th powers (or become
// so after a partial root) factored at once into homogeneous cyclotomic
// pieces, and the exact roots that decide it.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// e (consumed) factored when it is such a binomial in x (only read), with
// *done = 1; else e unchanged and *done = 0.
CasNode* CasFactorBinomial(CasNode* e, const CasNode* x, uint32_t* done);
// The product of the rebuilt polynomials of a list of term lists, every one
// after the first passed through CasFactorBinomial; the integer 0 for an
// empty list. Both consumed.
CasNode* CasFactorTermListBinomials(CasNode* list, CasNode* x);
// The n-th root (reciprocal the fraction 1/n, only read) of an integer, a
// power or a product of such, with the exact-root flag: 1 when the root is
// exact, m = n div q when it is a power with an exponent p/q other than 1/n,
// else 0. Anything else is freed and the result word 205 returned (flag 0).
CasNode* CasExactRoot(CasNode* e, const CasNode* reciprocal, int16_t* flag);
CasNode* CasExactRootOfNumber(CasNode* integer, const CasNode* reciprocal, int16_t* flag);
CasNode* CasExactRootOfPower(CasNode* power, const CasNode* reciprocal, int16_t* flag);
