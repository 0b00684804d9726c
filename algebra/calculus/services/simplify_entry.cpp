// The light simplification of matrix entries used by elimination and QR
// decomposition: held marks released, lists and relations element-wise,
// otherwise the simplification engine's passes in a fixed order.
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/calculus/series/series.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/expression_node.h"

namespace {

CasNode* ReleaseMarks(CasNode* tree) { return CasReleaseHeldOperators(CasReleaseHeld(tree)); }

bool IsContainer(const CasNode* n) {
  return n->opcode == kOpList || n->opcode == kOpMatrix || CasIsRelation(n) || CasIsLogicOpcode(n);
}

}  // namespace

CasNode* CasSimplifyEntry(CasNode* tree) {
  tree = ReleaseMarks(tree);
  if (IsContainer(tree)) {
    CasMapArgs(&tree, CasSimplifyEntry);
    return CasEvaluate(tree);
  }
  CasCombineFactorialQuotients(&tree);
  tree = CasSimplifyCoreRewrite(tree);
  CasCombineFactorialQuotients(&tree);
  tree = CasSimplifyTermPass(tree);
  if (tree->opcode >= kCasFirstOperator && tree->opcode != kOpResultWord) tree = CasEvaluate(tree);
  tree = CasEvaluate(CasSimplifyRationalPass(tree));
  tree = CasUnifyLogarithms(tree);
  return ReleaseMarks(tree);
}
