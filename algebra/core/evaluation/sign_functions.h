// Sign tests of the sign and argument functions.
#pragma once

#include "algebra/core/tree/node.h"

// 1 when the tree prints with a leading minus. The tree is only read.
int CasHasLeadingMinus(const CasNode* tree);
// The signum of a number (consumes x): -1, 0 or 1 for real numbers, the
// direction of a complex number.
CasNode* CasNumberSignum(CasNode* x);
