// Sign tests of the sign and argument functions.
#pragma once

#include "algebra/core/node.h"

// 1 when the tree prints with a leading minus. The tree is only read.
int CasHasLeadingMinus(const CasNode* tree);
