// The last step of combine: sums of logarithms merged. Consumes the tree.
#pragma once

#include "algebra/core/tree/node.h"

CasNode* CasCombineLogs(CasNode* tree);
