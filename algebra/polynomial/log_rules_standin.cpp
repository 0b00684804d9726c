// Stand-ins for three logarithm rules of the simplifier
// (CasCombineLogArguments, CasMergeMixedLogs, CasPowerOfInverseLog), until
// the logarithm rules arrive: each returns its tree unchanged.
#include "algebra/polynomial/combine_logs.h"

CasNode* CasCombineLogArguments(CasNode* tree) { return tree; }
CasNode* CasMergeMixedLogs(CasNode* tree) { return tree; }
CasNode* CasPowerOfInverseLog(CasNode* tree) { return tree; }
