// Stand-in for two passes of the simplifier (CasSimplifySumsByQuotient,
// CasSimplifyChooseSimplest), until the simplify command's engine arrives:
// both return their tree unchanged. abs uses them after cExpand.
#include "algebra/polynomial/simplify.h"

CasNode* CasSimplifySumsByQuotient(CasNode* tree) { return tree; }
CasNode* CasSimplifyChooseSimplest(CasNode* tree) { return tree; }
