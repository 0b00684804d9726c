// The terms of logical chains: the recognition of simple interval
// conditions on one left side, and the joining of inequalities that share
// their middle term.
#include "algebra/numbers/relations/relation_forms.h"

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"

namespace {

CasNode* Arg(const CasNode* n, uint32_t i) { return CasGetArg(const_cast<CasNode*>(n), i); }
bool IsPlainRelation(const CasNode* x) { return CasIsRelation(x) && x->count == 2; }
// At least one operand is required because the callers descend into operand 0 without a check of
// their own.
bool IsAndOr(const CasNode* x) { return (x->opcode == kOpAnd || x->opcode == kOpOr) && x->count >= 1; }
bool HasConstants(const CasNode* x) { return CasTreeHasOpcode2(x, kOpConst, kOpConstn) != 0; }

// Strictness is ignored: < and ≤ share one direction, so a < b and b ≤ c still count as running
// the same way.
int Direction(uint8_t op) {
  if (op == kOpLess || op == kOpLessEqual) return -1;
  if (op == kOpGreater || op == kOpGreaterEqual) return 1;
  return 0;
}

// Every term of a sum (or the side itself) holds a variable.
bool EveryTermHasVariable(const CasNode* side) {
  // One variable anywhere is enough for a side that is not a sum, so 2·x passes, while the sum x +
  // 1 fails on its term 1.
  if (side->opcode != kOpSum) return CasTreeHasOpcode(side, kOpVariable) != 0;
  for (uint32_t i = 0; i < side->count; ++i)
    if (!CasTreeHasOpcode(Arg(side, i), kOpVariable)) return false;
  return side->count > 0;
}

}  // namespace

// The result points into node, so it must not be freed and lives only as long as the tree does.
const CasNode* CasFirstRelationLeft(const CasNode* node) {
  while (IsAndOr(node)) node = Arg(node, 0);
  return IsPlainRelation(node) ? Arg(node, 0) : nullptr;
}

// Only the leftmost relation is judged here; the other branches are left to
// CasAllRelationsOnSameLeft.
const CasNode* CasSimpleIntervalVariable(const CasNode* node) {
  while (IsAndOr(node)) {
    const CasNode* first = Arg(node, 0);
    if (!IsPlainRelation(first) && !IsAndOr(first)) return nullptr;
    node = first;
  }
  if (!IsPlainRelation(node) || HasConstants(node)) return nullptr;
  if (CasTreeHasOpcode(Arg(node, 1), kOpVariable)) return nullptr;
  const CasNode* left = Arg(node, 0);
  return EveryTermHasVariable(left) ? left : nullptr;
}

// The left sides must be equal as trees: with left x, the relation x < 5 passes and 5 > x does
// not.
int CasAllRelationsOnSameLeft(const CasNode* node, const CasNode* left) {
  if (IsAndOr(node)) {
    CasDepthGuard guard;
    for (uint32_t i = 0; i < node->count; ++i)
      if (!CasAllRelationsOnSameLeft(Arg(node, i), left)) return 0;
    return 1;
  }
  if (!IsPlainRelation(node) || !CasTreesEqual(Arg(node, 0), left)) return 0;
  const CasNode* right = Arg(node, 1);
  return !CasTreeHasOpcode(right, kOpVariable) && !HasConstants(right);
}

// x > 1 and x < 5 passes; x > 1 and y < 5 passes the first step but fails the second, whose left
// side is y.
int CasIsSimpleIntervalChain(const CasNode* node) {
  const CasNode* left = CasSimpleIntervalVariable(node);
  return left != nullptr && CasAllRelationsOnSameLeft(node, left);
}

// Works on copies and leaves node alone. At most two operands are carried over, so the caller has
// to rule out longer nodes first.
CasNode* CasMergeSharedInequalitiesArgs(const CasNode* node) {
  CasNode* a = CasMergeSharedInequalities(CasCopyTree(Arg(node, 0)));
  if (node->count < 2) return CasNewUnary(node->opcode, a);
  return CasNewBinaryRaw(node->opcode, a, CasMergeSharedInequalities(CasCopyTree(Arg(node, 1))));
}

// Consumes tree and works from the bottom up: the operands are merged before this level is tested.
CasNode* CasMergeSharedInequalities(CasNode* tree) {
  bool logical = tree->opcode == kOpAnd || tree->opcode == kOpOr || tree->opcode == kOpNot || tree->opcode == kOpXor;
  if (!logical || tree->count < 1 || tree->count > 2) return tree;
  CasDepthGuard guard;
  CasNode* rebuilt = CasMergeSharedInequalitiesArgs(tree);
  CasFreeTree(tree);
  if (rebuilt->opcode != kOpAnd || rebuilt->count != 2) return rebuilt;
  const CasNode* a = Arg(rebuilt, 0);
  const CasNode* b = Arg(rebuilt, 1);
  bool inequalities = CasIsInequalityOpcode(a->opcode) && CasIsInequalityOpcode(b->opcode) && a->count == 2 && b->count == 2;
  // The middle term must be the right side of the first and the left side of the second, as in 1 <
  // x and x ≤ 5. With 1 < x and x > 0 the directions differ and the node stays.
  if (inequalities && Direction(a->opcode) == Direction(b->opcode) && CasTreesEqual(Arg(a, 1), Arg(b, 0))) {
    // Nothing is joined here; the node is only marked as changed and handed back to the evaluator.
    rebuilt->flags |= kCasReplaced;
    return CasReevaluateChanged(rebuilt);
  }
  return rebuilt;
}
