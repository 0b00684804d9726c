// nCr (opcode 104) and nPr (opcode 105): combinations and permutations,
// defined through the factorial operator, whose domain, exact and symbolic
// results and errors they share.
#pragma once

#include "algebra/core/tree/node.h"

// The handlers; each consumes its node (arguments n, r).
CasNode* CasEvalNCr(CasNode* node);
CasNode* CasEvalNPr(CasNode* node);
