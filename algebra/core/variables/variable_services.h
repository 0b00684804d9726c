// What the evaluator asks of the variables and of later handlers with a
// special place in the evaluation: a variable's value, bound-variable
// scopes, user-function calls, the with operator and piecewise nodes.
#pragma once

#include "algebra/core/variables/bound_names.h"  // CasResetBoundNames

#include "algebra/core/tree/node.h"

// The stored value of a variable leaf (consumes it).
CasNode* CasVariableValue(CasNode* variable);
// A bound-variable scope (116): binds the variables of its second argument
// and answers its first argument.
CasNode* CasEvalBoundScope(CasNode* scope);
// A user-function call (255).
CasNode* CasEvalUserFunctionCall(CasNode* call);
// The preparation of a with-operator node (79) before its arguments are evaluated.
CasNode* CasPrepareWith(CasNode* with);
// The piecewise handler (206), run before the arguments are evaluated.
CasNode* CasEvalPiecewise(CasNode* piecewise);
