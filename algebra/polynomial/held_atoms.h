// Held atoms: sub-terms that are not polynomial wrapped in held nodes (89)
// so that polynomial code treats them as opaque kernels, and released again
// before a result leaves the polynomial code. Each consumes its tree.
#pragma once

#include "algebra/core/tree/node.h"

CasNode* CasHoldNonPolynomialParts(CasNode* expression);
CasNode* CasMarkType89Nodes(CasNode* expression);
CasNode* CasReleaseHeldAtoms(CasNode* expression);
