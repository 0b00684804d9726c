// Stand-in for the one-sided limit of the limit evaluator (CasLimitSided),
// until limits arrive: no limit is found (the failure node), so the rules
// that fall back on a limit give up.
#include "algebra/calculus/kernel_services.h"
#include "algebra/core/tree/expression_node.h"

CasNode* CasLimitSided(CasNode* f, const CasNode* x, const CasNode* a, int32_t direction) {
  (void)x;
  (void)a;
  (void)direction;
  CasFreeTree(f);
  return CasNewNode(kOpMarker, 0);
}
