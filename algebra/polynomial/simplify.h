// The simplifier of the algebra kernel (the simplify command's engine).
#pragma once

#include "algebra/core/tree/node.h"

// The tree simplified; consumes it.
CasNode* CasSimplify(CasNode* tree);
// The smallest of the tree's simplified forms; consumes it.
CasNode* CasSimplifySmallest(CasNode* tree);
