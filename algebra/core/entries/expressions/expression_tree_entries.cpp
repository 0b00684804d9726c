// Variable substitution and tree comparison for the applications' formulas.
#include "algebra/core/entries/expressions/expression_tree_entries.h"

#include "algebra/core/entries/guarded_tree_operations.h"
#include "algebra/core/entries/expressions/qv_expression.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/tree_compare.h"

CasAppNode* SubstituteVariable(const CasAppNode* tree, const CasAppNode* variable, const CasAppNode* replacement) {
  if (tree == nullptr || variable == nullptr || replacement == nullptr || variable->opcode != kOpVariable)
    return nullptr;
  return CasSubstituteGuarded(tree, variable, replacement);
}

int32_t QVExpression::CompareTrees(const QVExpression& other) const {
  const CasAppNode* a = QVExpression::GetTree();
  const CasAppNode* b = other.QVExpression::GetTree();
  if (a == nullptr || b == nullptr) return 2;
  // The kernel's comparison first; where it proves no order, the two
  // (simplified) trees are the same expression exactly when they are
  // structurally equal.
  const int order = CasCompareGuarded(a, b);
  if (order == 0) return 0;
  if (order == 1 || order == 2) return 1;
  int32_t answer = 2;
  const int code = CasGuard([&] {
    CasKernelReset();
    answer = CasTreesEqual(CasTreeFromAppHeap(a), CasTreeFromAppHeap(b)) != 0 ? 0 : 1;
  });
  if (code != 0) {
    CasEndCalculation();
    if (CasTrapDepth() > 0) CasRaiseError(static_cast<int16_t>(code));
    return 2;
  }
  CasEndCalculationClearFlag();
  return answer;
}
