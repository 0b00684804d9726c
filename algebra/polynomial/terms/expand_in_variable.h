// Expansion with respect to one variable (the two-argument expand).
#pragma once

#include "algebra/core/tree/node.h"

// The expression expanded with respect to variable; unchanged when it does
// not hold the variable or is a leaf. Consumes expression; variable is only read.
CasNode* CasExpandInVariable(CasNode* expression, const CasNode* variable);
