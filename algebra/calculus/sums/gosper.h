// Gosper's algorithm for hypergeometric antidifferences, the term-by-term
// and telescoping antidifferences of sums, and the linear-system service the
// coefficient equations are solved with.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// S with S(k) − S(k − 1) = f(k) for a term whose ratio f(k)/f(k − 1) is
// rational in k; *fail = 1 when there is none (f and k only read).
CasNode* CasGosperSum(const CasNode* f, const CasNode* k, uint32_t* fail);
// Gosper's decomposition of the ratio q/r (both consumed and replaced):
// q(k)/r(k) = p(k)/p(k − 1) · q'(k)/r'(k) with gcd(q'(k), r'(k + h)) = 1 for
// every non-negative integer h below 256. Returns p; null when a shift is
// too large to take apart.
CasNode* CasGosperDecompose(CasNode** q, CasNode** r, const CasNode* k);
// The degree bound of the polynomial s, negative for none (all only read).
int16_t CasGosperDegreeBound(const CasNode* p, const CasNode* q1, const CasNode* r, const CasNode* k);
// s with p(k) = q1(k)·s(k) − r(k)·s(k − 1) of degree at most d, or null.
CasNode* CasGosperSolve(const CasNode* p, const CasNode* q1, const CasNode* r, const CasNode* k, int16_t d);
// __0 + __1·k + ... + __n·k^n; *unknowns receives the list {__0, ..., __n}.
CasNode* CasGenericPolynomial(uint16_t n, const CasNode* k, CasNode** unknowns);
// The antidifference of a sum, term by term; *fail = 1 when a term has none.
CasNode* CasSumTermwise(const CasNode* sum, const CasNode* k, uint32_t* fail);
// S of a two-term sum a + b whose terms telescope (a(k) = −b(k + 1) or
// b(k) = −a(k + 1)); *fail = 1 otherwise.
CasNode* CasTelescopingPair(const CasNode* sum, const CasNode* k, uint32_t* fail);
