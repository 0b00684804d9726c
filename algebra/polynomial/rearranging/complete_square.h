// completeSqr (opcode 218): a quadratic a·x² + b·x + c in x written as
// a·(x + h)² + k.
#pragma once

#include "algebra/core/tree/node.h"

// The handler; the node's arguments are evaluated. Consumes the node.
CasNode* CasCompleteSquare(CasNode* node);
