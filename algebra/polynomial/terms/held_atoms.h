// Held atoms: sub-terms that are not polynomial wrapped in held nodes (89)
// so that polynomial code treats them as opaque kernels, and released again
// before a result leaves the polynomial code. Each consumes its tree.
#pragma once

#include "algebra/core/tree/node.h"

CasNode* CasHoldNonPolynomialParts(CasNode* expression);
// As above; a power with a fraction exponent p/q above 1 becomes
// held(b^(r/q))·b^((p-r)/q), r the remainder of p by q.
CasNode* CasHoldNonPolynomialPartsEx(CasNode* expression);
// Integer powers keep their exponent and process the base; others are held.
CasNode* CasHoldNonIntegerPowers(CasNode* expression);
// Reals and complex numbers held; powers entered like sums.
CasNode* CasHoldNumbers(CasNode* expression);
// The distinct kernels of expression that contain sub (neither consumed).
CasNode* CasKernelsContaining(const CasNode* expression, const CasNode* sub);
CasNode* CasMarkType89Nodes(CasNode* expression);
CasNode* CasReleaseHeldAtoms(CasNode* expression);
// Each complex number a + b·ⅈ as that sum, unevaluated, so that the atoms held
// afterwards share the one ⅈ: held as numbers of their own, the 8·ⅈ of
// 8·x − 8·ⅈ and the 2·ⅈ of 2·x − 2·ⅈ would be unrelated coefficients, and
// gcds would grow with every one of them.
CasNode* CasSplitComplexNumbers(CasNode* expression);
