// Stand-in for the evaluator's preparation of bound variables, until the
// calculus handlers that need it arrive: the node is used as it was read.
#include "algebra/core/variables/bound_variables.h"

CasNode* CasPrepareBoundVariables(CasNode* node, CasNode*) { return node; }
