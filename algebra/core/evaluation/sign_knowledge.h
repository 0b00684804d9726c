// What the kernel knows about the sign and realness of a tree. Nodes are
// only read.
#pragma once

#include "algebra/core/tree/node.h"

// 1 when the value is known to be positive, or negative; 0 otherwise.
int CasIsPositive(const CasNode* tree);
int CasIsNegative(const CasNode* tree);
// 1 when the value is known to be positive and not zero.
int CasIsPositiveStrict(const CasNode* tree);
// 1 when the value may be non-real.
int CasIsNonReal(const CasNode* tree);
