// Stand-in for the apply pass, until the apply command arrives: every apply
// node gives way to its first argument and the tree is evaluated plainly.
#include "algebra/core/entries/apply_pass.h"

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/expression_node.h"

namespace {

CasNode* Unwrap(CasNode* n) {
  if (n == nullptr || CasIsLeafOpcode(n->opcode) || n->count == 0) return n;
  CasDepthGuard guard;
  if (n->opcode == kOpApply) {
    CasNode* inner = CasFirstArg(n);
    CasSetFirstArg(n, nullptr);
    n->count = 0;
    CasFreeTree(n);
    return Unwrap(inner);
  }
  CasSetFirstArg(n, Unwrap(CasFirstArg(n)));
  for (CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c)) c->item = CasRefOf(Unwrap(CasCellItem(c)));
  return n;
}

}  // namespace

CasNode* CasApplyPass(CasNode* tree) { return CasEvaluate(Unwrap(tree)); }
