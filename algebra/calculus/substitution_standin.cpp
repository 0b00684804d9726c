// Stand-in for the kernel core's substitution (CasSubstituteValue,
// CasSubstituteAndReevaluate), until the substitution of the kernel core
// arrives: every occurrence of the variable is replaced by a copy of the
// value, marked changed, and the operators above the replacements are
// applied again. A held derivative with respect to the variable is not
// entered: it becomes the held derivative at that point (the value appended
// as its point), which is what substituting into it means.
#include "algebra/calculus/calculus_opcodes.h"
#include "algebra/calculus/kernel_services.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/tree_compare.h"

namespace {

int ReplaceArgs(CasNode* n, const CasNode* old, const CasNode* value);

int ReplaceAt(CasNode** slot, const CasNode* old, const CasNode* value) {
  CasNode* n = *slot;
  if (n == nullptr) return 0;
  CasDepthGuard guard;
  if (CasTreesEqual(n, old)) {
    CasFreeTree(n);
    CasNode* copy = CasCopyTree(value);
    copy->flags |= kCasReplaced;
    *slot = copy;
    return 1;
  }
  if (n->opcode == calc_op::kOpDiff && (n->flags & kCasFinal) != 0 && (n->count == 2 || n->count == 3) &&
      CasTreesEqual(CasGetArg(n, 1), old)) {
    if (n->count == 2) CasAppendArg(n, CasIntOne());
    CasAppendArg(n, CasCopyTree(value));
    return 0;
  }
  if (!CasHasArgs(n) || n->opcode == calc_op::kOpResultWord) return 0;
  return ReplaceArgs(n, old, value);
}

int ReplaceArgs(CasNode* n, const CasNode* old, const CasNode* value) {
  int any = 0;
  CasNode* first = CasFirstArg(n);
  any |= ReplaceAt(&first, old, value);
  n->first = CasRefOf(first);
  for (CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c)) {
    CasNode* item = CasCellItem(c);
    any |= ReplaceAt(&item, old, value);
    c->item = CasRefOf(item);
  }
  return any;
}

}  // namespace

CasNode* CasSubstituteValue(CasNode* tree, const CasNode* variable, CasNode* value) {
  CasSubstituteAndReevaluate(&tree, variable, value);
  CasFreeTree(value);
  return tree;
}

void CasSubstituteAndReevaluate(CasNode** tree, const CasNode* old, const CasNode* replacement) {
  if (CasTreesEqual(old, replacement)) return;  // nothing changes
  if (ReplaceAt(tree, old, replacement) != 0) *tree = CasReevaluateChanged(*tree);
}
