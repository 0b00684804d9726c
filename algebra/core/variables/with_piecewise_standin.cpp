// Stand-in for the with operator and piecewise nodes, until they arrive:
// the nodes are passed on unchanged.
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/variables/variable_services.h"

CasNode* CasPrepareWith(CasNode* with) { return with; }
CasNode* CasEvalPiecewise(CasNode* piecewise) { return piecewise; }
