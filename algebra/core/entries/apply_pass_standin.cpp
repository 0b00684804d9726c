// Stand-in for the apply pass, until the apply command arrives: an apply
// node holding a move node hands the move, with its arguments unevaluated,
// to the move handler (evaluating them would take out the select marker)
// and keeps its result as it is; every other apply node gives way to its
// first argument, and the tree is evaluated plainly.
#include "algebra/core/entries/apply_pass.h"

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/polynomial/term_selection.h"

namespace {

CasNode* Unwrap(CasNode* n) {
  if (n == nullptr || CasIsLeafOpcode(n->opcode) || n->count == 0) return n;
  CasDepthGuard guard;
  if (n->opcode == kOpApply) {
    CasNode* inner = CasFirstArg(n);
    CasSetFirstArg(n, nullptr);
    n->count = 0;
    CasFreeTree(n);
    if (inner != nullptr && inner->opcode == kOpMove) {
      CasNode* moved = CasMove(inner);
      moved->flags |= kCasFinal;
      return moved;
    }
    return Unwrap(inner);
  }
  CasSetFirstArg(n, Unwrap(CasFirstArg(n)));
  for (CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c)) c->item = CasRefOf(Unwrap(CasCellItem(c)));
  return n;
}

}  // namespace

CasNode* CasApplyPass(CasNode* tree) {
  if (tree != nullptr && tree->opcode == kOpApply && tree->count >= 1 && CasFirstArg(tree)->opcode == kOpMove) {
    CasNode* move = CasFirstArg(tree);
    CasSetFirstArg(tree, nullptr);
    tree->count = 0;
    CasFreeTree(tree);
    return CasMove(move);
  }
  return CasEvaluate(Unwrap(tree));
}
