// The finisher of solution lists that solve and dSolve share.
#pragma once

#include "algebra/core/tree/node.h"

// Result words carrying error 17 dropped and equal entries merged (a
// non-list is returned unchanged). Consumes the list.
CasNode* CasFinishSolutions(CasNode* list);
