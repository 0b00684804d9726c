// Stand-ins for the methods of solve that later parts build, until they
// arrive:
// - the power-base, square-root and logarithm-splitting kernel methods leave
//   the unsolved equation expression = 0 in the solutions (the solve command
//   then falls back to numeric solving);
// - the limit at a candidate solution answers Undefined, so the numeric
//   check decides.
#include "algebra/polynomial/solve_methods.h"

#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/numbers/collect_variables.h"
#include "algebra/polynomial/polynomial_terms.h"

namespace {

void AppendUnsolved(CasNode* expression, CasNode** s) {
  CasAppendArg(*s, CasNewBinaryRaw(kOpEqual, expression, CasIntZero()));
}

}  // namespace

int CasIsProductOfPowers(const CasNode*, const CasNode*) { return 0; }
int CasHasFewSqrtKernels(const CasNode*) { return 0; }
void CasSolveSqrtKernel(CasNode* expression, const CasNode*, CasNode** s, CasNode**, CasNode**) {
  AppendUnsolved(expression, s);
}
void CasSolvePowerKernels(CasNode* expression, const CasNode*, CasNode** s, CasNode**, int32_t) {
  AppendUnsolved(expression, s);
}
CasNode* CasSplitLogsForSolve(const CasNode* expression, const CasNode*, CasNode**, uint32_t) {
  return CasCopyTree(expression);
}



int CasHasOtherVariables(const CasNode* tree, const CasNode* variable) {
  if (CasTreeHasOpcode(tree, kOpConst) || CasTreeHasOpcode(tree, kOpConstn)) return 1;
  CasNode* vars = CasCollectVariables(tree);
  int other = 0;
  for (uint32_t i = 0; i < vars->count && !other; ++i)
    if (!CasTreesEqual(CasGetArg(vars, i), variable)) other = 1;
  CasFreeTree(vars);
  return other;
}



CasNode* CasEvaluateLimitNode(CasNode* expression, const CasNode*, const CasNode*, int) {
  return CasFreeAndResultWord(expression, kCasResultUndefined);
}
