// The simplifier of the algebra kernel (the simplify command's engine).
#pragma once

#include "algebra/core/tree/node.h"

// The tree simplified; consumes it.
CasNode* CasSimplify(CasNode* tree);
// The smallest of the tree's simplified forms; consumes it.
CasNode* CasSimplifySmallest(CasNode* tree);
// Sums brought over their common quotients where that simplifies them, and
// the simplest of a tree's equivalent forms; both consume the tree.
CasNode* CasSimplifySumsByQuotient(CasNode* tree);
CasNode* CasSimplifyChooseSimplest(CasNode* tree);
