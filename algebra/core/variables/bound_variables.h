// The evaluator's preparation of the bound variable of a derivative, an
// integral, a limit, a sum sign or a product sign when such a node is read
// back from a stored expression image.
#pragma once

#include "algebra/core/tree/node.h"

// Consumes node; var is its second argument. Returns the node to use.
CasNode* CasPrepareBoundVariables(CasNode* node, CasNode* var);
