// Variable substitution and tree comparison for the applications' formulas.
#include "algebra/core/entries/expression_tree_entries.h"

#include "algebra/core/entries/guarded_tree_operations.h"
#include "algebra/core/entries/qv_expression.h"
#include "algebra/core/tree/opcodes.h"

CasAppNode* SubstituteVariable(const CasAppNode* tree, const CasAppNode* variable, const CasAppNode* replacement) {
  // The opcode is read only after the null tests, so a missing tree answers null before the kernel
  // is entered.
  if (tree == nullptr || variable == nullptr || replacement == nullptr || variable->opcode != kOpVariable)
    return nullptr;
  return CasSubstituteGuarded(tree, variable, replacement);
}

int32_t QVExpression::CompareTrees(const QVExpression& other) const {
  // The qualified call fixes this class's own GetTree; an override in a derived class would not be
  // used.
  const CasAppNode* a = QVExpression::GetTree();
  const CasAppNode* b = other.QVExpression::GetTree();
  if (a == nullptr || b == nullptr) return 2;
  // Codes 1 and 2 both mean different here and are not told apart; any other code joins the
  // missing-tree answer 2.
  switch (CasCompareGuarded(a, b)) {
    case 0: return 0;
    case 1:
    case 2: return 1;
    default: return 2;
  }
}
