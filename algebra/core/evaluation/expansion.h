// Expansion: distributing products over sums.
#pragma once

#include "algebra/core/tree/node.h"

// The product a·b with sums distributed; consumes both.
CasNode* CasExpandProduct(CasNode* a, CasNode* b);
// Evaluates x and expands the result; consumes x.
CasNode* CasEvaluateExpanded(CasNode* x);
