// Solving one inequality for one variable.
#pragma once

#include "algebra/core/tree/node.h"

// The solution conditions of the inequality (consumed) for the variable
// (only read), as a list of relations in the variable; the inequality
// itself when the method does not apply.
CasNode* CasSolveInequality(CasNode* inequality, const CasNode* variable);
