// Stand-in for the signum handler of the sign functions (CasEvalSignum),
// until the sign functions of the kernel arrive; the derivative of abs and
// the evaluation of a derivative at a point use it. Numbers give -1 or 1 and
// 0 gives Undefined, except while the at-point mark of the derivative is set,
// when signum(0) stays a signum node; a value of known sign gives 1 or -1;
// anything else stays a signum node.
#include "algebra/core/tree/opcodes.h"
#include "algebra/calculus/derivative_marks.h"
#include "algebra/calculus/kernel_services.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/sign_functions.h"
#include "algebra/core/evaluation/sign_knowledge.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/value_predicates.h"

CasNode* CasEvalSignum(CasNode* node) {
  if (node == nullptr || node->opcode != kOpSignum || node->count != 1) return node;
  if (CasCheckUnaryArg(&node) != 0) return node;
  const CasNode* a = CasFirstArg(node);
  if (CasIsRealNumber(a)) {
    if (CasIsZero(a) && CasAtPointMark()) return node;
    return CasNumberSignum(CasUnwrapFirstArg(node));
  }
  if (CasIsPositiveStrict(a)) {
    CasFreeTree(node);
    return CasIntOne();
  }
  if (CasIsNegative(a)) {
    CasFreeTree(node);
    return CasIntMinusOne();
  }
  return node;
}

namespace {

// 1 when a signum node was evaluated under *slot.
int Walk(CasNode** slot) {
  CasNode* n = *slot;
  if (n == nullptr || !CasHasArgs(n) || n->opcode == kOpResultWord) return 0;
  CasDepthGuard guard;
  int changed = 0;
  CasNode* first = CasFirstArg(n);
  changed |= Walk(&first);
  n->first = CasRefOf(first);
  for (CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c)) {
    CasNode* item = CasCellItem(c);
    changed |= Walk(&item);
    c->item = CasRefOf(item);
  }
  if (n->opcode == kOpSignum) {
    CasNode* value = CasEvalSignum(n);
    if (value != n || changed) {
      value->flags |= kCasReplaced;
      *slot = value;
      return 1;
    }
  }
  if (changed) n->flags |= kCasReplaced;
  return changed;
}

}  // namespace

CasNode* CasEvaluateSignums(CasNode* tree) {
  if (Walk(&tree) != 0) tree = CasReevaluateChanged(tree);
  return tree;
}
