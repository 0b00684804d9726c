// Stand-in for the structural method of limits (CasLimitByStructure), until
// the limit by structure arrives: no limit is found (the failure node).
#include "algebra/calculus/limit.h"
#include "algebra/calculus/series.h"
#include "algebra/core/tree/expression_node.h"

CasNode* CasLimitByStructure(CasNode* f, const CasNode* x, const CasNode* a, int32_t direction, int32_t depth,
                             int32_t mode) {
  (void)x;
  (void)a;
  (void)direction;
  (void)depth;
  (void)mode;
  CasFreeTree(f);
  return CasSeriesFailure();
}
