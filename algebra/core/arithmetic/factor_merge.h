// The factor merge of the product evaluator: neighbouring factors that
// CasCompareFactorBases accepts are merged along the sorted chain.
#pragma once

#include <vector>

#include "algebra/core/tree/node.h"

// Merges along the chain in place (holes removed). true when a merge set
// the merge-restart mark (the product must be evaluated again).
bool CasMergeLikeFactors(std::vector<CasNode*>& factors);
