// Stand-in for expansion, until it arrives: nothing is distributed; the
// product is formed by CasMul and evaluation is CasEvaluate.
#include "algebra/core/evaluator.h"
#include "algebra/core/expansion.h"
#include "algebra/core/sums_products.h"

CasNode* CasExpandProduct(CasNode* a, CasNode* b) { return CasMul(a, b); }
CasNode* CasEvaluateExpanded(CasNode* x) { return CasEvaluate(x); }
