// The last step of combine: sums of logarithms merged. Consumes the tree.
#pragma once

#include "algebra/core/tree/node.h"

CasNode* CasCombineLogs(CasNode* tree);

// Common logarithms written as natural ones (log(a) = ln(a)/ln(10)).
// Consumes the tree.
CasNode* CasLog10ToLn(CasNode* tree);
