// The evaluator's entries: the operator entry hands a node to the handler of
// its opcode; CasEvaluate evaluates a whole tree bottom-up.
#pragma once

#include "algebra/core/node.h"

// Consumes node and returns the result of its handler.
CasNode* CasApplyOperator(CasNode* node);
// Consumes tree and returns its value.
CasNode* CasEvaluate(CasNode* tree);
