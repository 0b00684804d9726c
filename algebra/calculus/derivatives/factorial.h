// The factorial operator n! (opcode 33).
#pragma once

#include "algebra/core/tree/node.h"

// The handler of the factorial: exact n! up to 298, decimal n! below 450
// while the calculation approximates, every other factorial unevaluated.
// Consumes node.
CasNode* CasFactorial(CasNode* node);
// The factorials of the tree whose arguments are shifted by integers
// expanded into products of their shifts where that is smaller; consumes it.
CasNode* CasExpandFactorialShift(CasNode* tree);
