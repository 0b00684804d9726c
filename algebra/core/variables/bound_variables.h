// The evaluator's preparation of the bound variable of an integral, a sum,
// a product or a derivative (opcodes 34, 35, 36, 39, 40) when such a node is
// read back from a stored expression image.
#pragma once

#include "algebra/core/tree/node.h"

// Consumes node; var is its second argument. Returns the node to use.
CasNode* CasPrepareBoundVariables(CasNode* node, CasNode* var);
