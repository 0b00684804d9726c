// Stand-in for the variables, bound names, user-function calls, the with
// operator and piecewise nodes, until they arrive: no variable has a stored
// value (a variable stands for itself), a scope answers its first argument
// without binding anything, and the other nodes are passed on unchanged.
#include "algebra/core/arg_mapping.h"
#include "algebra/core/variable_services.h"

CasNode* CasVariableValue(CasNode* variable) { return variable; }
CasNode* CasEvalBoundScope(CasNode* scope) { return CasUnwrapFirstArg(scope); }
void CasResetBoundNames() {}
CasNode* CasEvalUserFunctionCall(CasNode* call) { return call; }
CasNode* CasPrepareWith(CasNode* with) { return with; }
CasNode* CasEvalPiecewise(CasNode* piecewise) { return piecewise; }
