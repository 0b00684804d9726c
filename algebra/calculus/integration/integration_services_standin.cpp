// Stand-ins for services of other steps that the integration code calls,
// placed where the integration code expects them until the real ones land:
//   CasSimplestForm, CasSimplestFormMode, CasTrigCollectRewrite,
//     CasTrigExpandRewrite, CasComplexToRealForm: the simplification and
//     trigonometric rewrites; the identity until the simplify and trig
//     rewriting steps arrive;
//   CasTreeWeight: the simplifier's weight; the tree size (result words
//     weigh the most) until the simplify step arrives;
//   CasSolveReal: the real-domain solver; no regions until the inequality
//     solver arrives;
//   CasSolutionComplement, CasSolutionAndRange: the solution-set services;
//     no complement and an undecided conjunction until the solver arrives.
#include <cstdint>

#include "algebra/calculus/integration/integration_rules.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/tree_predicates.h"

CasNode* CasSimplestForm(CasNode* tree) { return tree; }

CasNode* CasSimplestFormMode(CasNode* tree, int mode) {
  (void)mode;
  return tree;
}

CasNode* CasTrigCollectRewrite(CasNode* tree) { return tree; }
CasNode* CasTrigExpandRewrite(CasNode* tree) { return tree; }
CasNode* CasComplexToRealForm(CasNode* tree) { return tree; }

int32_t CasTreeWeight(const CasNode* tree) {
  if (CasTreeHasOpcode(tree, kOpResultWord)) return INT32_MAX;
  return CasTreeSize(tree);
}

CasNode* CasSolveReal(CasNode* relation, const CasNode* var) {
  (void)var;
  CasFreeTree(relation);
  return nullptr;
}

CasNode* CasSolutionComplement(CasNode* solutions) {
  CasFreeTree(solutions);
  return nullptr;
}

CasNode* CasSolutionAndRange(CasNode* solution, CasNode* range) {
  CasFreeTree(solution);
  CasFreeTree(range);
  return nullptr;
}
