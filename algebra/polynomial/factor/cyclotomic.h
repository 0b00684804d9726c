// Homogeneous cyclotomic polynomials Φ_n(u, v) by their classical product
// formulas, and u^n − v^n as the product of Φ_d(u, v) over the divisors d
// of n.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// u^n − v^n as the evaluated product of Φ_d(u, v), d | n; u and v consumed.
CasNode* CasFactorPowerDifference(int16_t n, CasNode* u, CasNode* v);
// Φ_n(u, v), homogeneous of degree φ(n); u and v only read.
CasNode* CasCyclotomicHomogeneous(int16_t n, const CasNode* u, const CasNode* v);
// A new term list: list (only read) times x^d − 1; d an integer node, consumed.
CasNode* CasTermsTimesXdMinusOne(const CasNode* list, CasNode* d);
// The list (leading degree D) with every degree multiplied by q and the
// coefficient at degree d by v^(q·(D − d)); list and the integer node q
// consumed, v only read.
CasNode* CasHomogenize(CasNode* list, const CasNode* v, CasNode* q);
