// The apply pass run before evaluating a tree that holds apply.
#pragma once

#include "algebra/core/tree/node.h"

CasNode* CasApplyPass(CasNode* tree);
