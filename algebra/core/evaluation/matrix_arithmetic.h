// Matrix arithmetic of sums, products and powers that hold a matrix.
#pragma once

#include "algebra/core/tree/node.h"

// A sum, product or power with a matrix argument; consumes node.
CasNode* CasDistributeOverMatrices(CasNode* node);
