// The last step of combine: sums of logarithms merged. Consumes the tree.
#pragma once

#include "algebra/core/tree/node.h"

CasNode* CasCombineLogs(CasNode* tree);

// Common logarithms written as natural ones (log(a) = ln(a)/ln(10)).
// Consumes the tree.
CasNode* CasLog10ToLn(CasNode* tree);

// The other logarithm rules of the simplifier: arguments of logarithms
// combined, sums of ln and log merged, and b^(1/log(b)) written as 10 (and
// b^(1/ln(b)) as e). Each consumes its tree.
CasNode* CasCombineLogArguments(CasNode* tree);
CasNode* CasMergeMixedLogs(CasNode* tree);
CasNode* CasPowerOfInverseLog(CasNode* tree);
