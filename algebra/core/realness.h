// Whether a tree may have a non-real value.
#pragma once

#include "algebra/core/node.h"

// 1 when the value may be non-real; the tree is only read.
int CasIsNonReal(const CasNode* tree);
