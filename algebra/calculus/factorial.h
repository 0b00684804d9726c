// The factorial operator n! (opcode 33).
#pragma once

#include "algebra/core/tree/node.h"

// The handler of the factorial: exact n! up to 298, decimal n! below 450
// while the calculation approximates, every other factorial unevaluated.
// Consumes node.
CasNode* CasFactorial(CasNode* node);
