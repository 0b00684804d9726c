// What the kernel knows about the sign of a tree. Nodes are only read.
#pragma once

#include "algebra/core/node.h"

// 1 when the value is known to be positive, or negative; 0 otherwise.
int CasIsPositive(const CasNode* tree);
int CasIsNegative(const CasNode* tree);
