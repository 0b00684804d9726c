// Stand-ins for the limit services, until limits arrive.
//
// The one-sided limit of the limit evaluator (CasLimitSided): no limit is
// found (the failure node), so the rules that fall back on a limit give up.
//
// The value of a lim node for the point evaluation (CasLimitValue): the
// result word Undefined, and the one-sided domain test
// (CasOneSidedDomainTest): the expression never leaves its domain (0), so no
// direction is added.
#include "algebra/calculus/kernel_services.h"
#include "algebra/calculus/limits.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/expression_node.h"

CasNode* CasLimitSided(CasNode* f, const CasNode* x, const CasNode* a, int32_t direction) {
  (void)x;
  (void)a;
  (void)direction;
  CasFreeTree(f);
  return CasNewNode(kOpMarker, 0);
}

CasNode* CasLimitValue(CasNode* limit) { return CasFreeAndResultWord(limit, kCasResultUndefined); }

uint32_t CasOneSidedDomainTest(const CasNode*, const CasNode*, const CasNode*, const CasNode*) { return 0; }
