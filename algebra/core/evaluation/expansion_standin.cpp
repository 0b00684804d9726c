// Stand-in for expansion, until it arrives: a number times a sum is
// distributed over the sum's terms; every other product is formed by CasMul,
// and evaluation is CasEvaluate.
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/evaluation/sums_products.h"

CasNode* CasExpandProduct(CasNode* a, CasNode* b) {
  if (CasIsNumber(b) && a != nullptr && a->opcode == kOpSum) return CasExpandProduct(b, a);
  if (!CasIsNumber(a) || b == nullptr || b->opcode != kOpSum || b->count == 0) return CasMul(a, b);
  CasNode* sum = CasNewNode(kOpSum, 0);
  for (CasArgCell* c = CasArgsToCells(b); c != nullptr; c = CasFreeCell(c))
    CasAppendArg(sum, CasMul(CasCopyTree(a), CasCellItem(c)));
  CasFreeTree(a);
  return CasEvalSum(sum);
}

CasNode* CasEvaluateExpanded(CasNode* x) { return CasEvaluate(x); }
