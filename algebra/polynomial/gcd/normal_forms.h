// Normal forms of the polynomial layer that the kernel's core asks for.
#pragma once

#include "algebra/core/tree/node.h"

// The node over a common denominator, numerator and denominator simplified
// separately; consumes it.
CasNode* CasNormalizeQuotient(CasNode* node);
// Held powers of one base whose exponents differ by a positive integer
// rewritten through the first of them (x^(1/2), x^(3/2): the second becomes
// x·x^(1/2)); the result is not evaluated again. Consumes the expression.
CasNode* CasNormalizeHeldPowers(CasNode* expression);
// The per-node normalisation of full expansion, bottom-up; consumes the tree.
CasNode* CasNormalizeProductTerms(CasNode* tree);
// Held nodes (89) released and the changed nodes evaluated again (the core's
// name for CasReleaseHeldAtoms); consumes the tree.
CasNode* CasReleaseGrouping(CasNode* tree);
