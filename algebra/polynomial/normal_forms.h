// Normal forms of the polynomial layer that the kernel's core asks for.
#pragma once

#include "algebra/core/tree/node.h"

// The node over a common denominator, numerator and denominator simplified
// separately; consumes it.
CasNode* CasNormalizeQuotient(CasNode* node);
// The per-node normalisation of full expansion, bottom-up; consumes the tree.
CasNode* CasNormalizeProductTerms(CasNode* tree);
// Held nodes (89) released and the changed nodes evaluated again; consumes the tree.
CasNode* CasReleaseGrouping(CasNode* tree);
