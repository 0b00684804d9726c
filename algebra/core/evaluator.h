// The evaluator's operator entry: hands a node to the handler of its opcode.
#pragma once

#include "algebra/core/node.h"

// Consumes node and returns the result of its handler.
CasNode* CasApplyOperator(CasNode* node);
