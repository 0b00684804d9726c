// The terms of logical chains: the sorting of exclusive-or operands into
// kinds, the placement of relations in a list, the recognition of simple
// interval conditions on one left side, and the joining of inequalities
// that share their middle term.
#include "algebra/numbers/relation_forms.h"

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
bool IsAndOr(const CasNode* x) { return (x->opcode == kOpAnd || x->opcode == kOpOr) && x->count >= 1; }
// A chain such as 1 < x < 5 is an inequality with another inequality as one of its sides.
bool IsChain(const CasNode* r) {
  return CasIsInequalityOpcode(r->opcode) && r->count == 2 &&
         (CasIsInequalityOpcode(Arg(r, 0)->opcode) || CasIsInequalityOpcode(Arg(r, 1)->opcode));
}
bool IsTrueTerm(const CasNode* x) { return x->opcode == kOpTrue || CasResultWordHasCode(x, kCasResultTrue); }
bool IsFalseTerm(const CasNode* x) { return x->opcode == kOpFalse || CasResultWordHasCode(x, kCasResultFalse); }
bool HasConstants(const CasNode* x) { return CasTreeHasOpcode2(x, kOpConst, kOpConstn) != 0; }

// Strictness is ignored: < and ≤ share −1, > and ≥ share 1.
int Direction(uint8_t op) {
  if (op == kOpLess || op == kOpLessEqual) return -1;
  if (op == kOpGreater || op == kOpGreaterEqual) return 1;
  return 0;
}

CasNode* NewList() { return CasNewNode(kOpList, 0); }

void Append(CasNode** list, CasNode* x) { *list = CasAppendArg(*list, x); }

// Every term of a sum (or the side itself) holds a variable.
bool EveryTermHasVariable(const CasNode* side) {
  // x + y passes, but x + 1 fails because its term 1 has no variable. A sum without terms fails
  // too.
  if (side->opcode != kOpSum) return CasTreeHasOpcode(side, kOpVariable) != 0;
  for (uint32_t i = 0; i < side->count; ++i)
    if (!CasTreeHasOpcode(Arg(side, i), kOpVariable)) return false;
  return side->count > 0;
}

}  // namespace

void CasSortLogicalTerm(CasNode* term, CasNode** relations, CasNode** others, int* count) {
  // Tested first because a true term may itself be a result word, which the next test would drop
  // uncounted. The count is added to, so the caller must initialise it.
  if (IsTrueTerm(term)) {
    *count += 1;
    CasFreeTree(term);
    return;
  }
  if (term->opcode == kOpFalse || term->opcode == kOpResultWord) {
    CasFreeTree(term);
    return;
  }
  Append(CasIsRelation(term) ? relations : others, term);
}

// Terms go from the front of one list to the end of the other, keeping their order. Without keep,
// the emptied source is freed and its pointer cleared.
void CasMoveListArgs(CasNode** list, CasNode** target, int keep) {
  while ((*list)->count > 0) Append(target, CasPopFirstArg(*list));
  if (!keep) {
    CasFreeTree(*list);
    *list = nullptr;
  }
}

CasNode* CasInsertRelation(CasNode* list, CasNode* relation) {
  // An empty list, or one ending in an inequality, needs no search: the end is already the right
  // place.
  if (list->count == 0 || CasIsInequalityOpcode(CasLastArg(list)->opcode)) return CasAppendArg(list, relation);
  uint8_t first = Arg(list, 0)->opcode;
  // With an equation or ≠ in front, the relation goes first, whatever its own kind.
  if (first == kOpEqual || first == kOpNotEqual) return CasPrependArg(list, relation);
  // Right after the last inequality (at the end when there is none).
  uint32_t lastInequality = list->count - 1;
  for (uint32_t i = 0; i < list->count; ++i)
    if (CasIsInequalityOpcode(Arg(list, i)->opcode)) lastInequality = i;
  CasNode* rebuilt = NewList();
  // The count is saved because popping shrinks the list during the loop. Inserting x > 0 into [x <
  // 1, x = 2] gives [x < 1, x > 0, x = 2].
  uint32_t n = list->count;
  for (uint32_t i = 0; i < n; ++i) {
    rebuilt = CasAppendArg(rebuilt, CasPopFirstArg(list));
    if (i == lastInequality) rebuilt = CasAppendArg(rebuilt, relation);
  }
  CasFreeTree(list);
  return rebuilt;
}

// Consumes node and files its parts: relations in l1, split chains and simple interval conditions
// in l2, other conjunctions in l3, other disjunctions in l4, the rest in l5. The result is the
// number of true terms met, with each negation counted as one.
int CasClassifyLogicalTerms(CasNode* node, CasNode** l1, CasNode** l2, CasNode** l3, CasNode** l4, CasNode** l5) {
  CasDepthGuard guard;
  if (node->opcode == kOpEqual || node->opcode == kOpNotEqual) {
    Append(l1, CasRelationToStandardForm(node));
    return 0;
  }
  if (CasIsInequalityOpcode(node->opcode)) {
    if (IsChain(node)) {
      CasNode* split = CasSplitChainedInequality(node);
      if (split->opcode == kOpAnd && split->count == 2) {
        // Copies are normalised because split still owns its arguments and is freed before the new
        // conjunction replaces it.
        CasNode* a = CasRelationToStandardForm(CasCopyTree(Arg(split, 0)));
        CasNode* b = CasRelationToStandardForm(CasCopyTree(Arg(split, 1)));
        CasFreeTree(split);
        split = CasNewBinaryRaw(kOpAnd, a, b);
      }
      *l2 = CasInsertRelation(*l2, split);
    } else {
      *l1 = CasInsertRelation(*l1, CasRelationToStandardForm(node));
    }
    return 0;
  }
  if (node->opcode == kOpAnd || node->opcode == kOpOr) {
    if (CasIsSimpleIntervalChain(node)) Append(l2, node);
    else Append(node->opcode == kOpAnd ? l3 : l4, node);
    return 0;
  }
  if ((node->opcode == kOpNot && node->count == 1) || (node->opcode == kOpXor && node->count == 2)) {
    CasNode* fresh[5] = {NewList(), NewList(), NewList(), NewList(), NewList()};
    // not A equals A xor true, so a negation adds one true and its operand is filed unnegated. For
    // not(x = 1) xor true the count is 2 and x = 1 goes to l1; the two trues cancel.
    int count = node->opcode == kOpNot ? 1 : 0;
    for (uint32_t i = 0; i < node->count; ++i)
      count += CasClassifyLogicalTerms(CasCopyTree(Arg(node, i)), &fresh[0], &fresh[1], &fresh[2], &fresh[3], &fresh[4]);
    CasFreeTree(node);
    CasNode** targets[5] = {l1, l2, l3, l4, l5};
    for (int k = 0; k < 5; ++k) CasMoveListArgs(&fresh[k], targets[k], 0);
    return count;
  }
  // A true term is counted (once; it does not stay among the rest), a false
  // one dropped, anything else kept among the rest.
  if (IsTrueTerm(node)) {
    CasFreeTree(node);
    return 1;
  }
  if (IsFalseTerm(node)) {
    CasFreeTree(node);
    return 0;
  }
  // Result words other than true and false are kept here, whereas CasSortLogicalTerm drops them.
  Append(l5, node);
  return 0;
}

// Follows first arguments down to the leftmost relation. The side returned still belongs to node.
const CasNode* CasFirstRelationLeft(const CasNode* node) {
  while (IsAndOr(node)) node = Arg(node, 0);
  return IsPlainRelation(node) ? Arg(node, 0) : nullptr;
}

const CasNode* CasSimpleIntervalVariable(const CasNode* node) {
  while (IsAndOr(node)) {
    const CasNode* first = Arg(node, 0);
    if (!IsPlainRelation(first) && !IsAndOr(first)) return nullptr;
    node = first;
  }
  // Stricter than CasFirstRelationLeft: x < 3 gives x, while x < y is refused for the variable on
  // its right and x + 1 < 3 for the bare 1 on its left.
  if (!IsPlainRelation(node) || HasConstants(node)) return nullptr;
  if (CasTreeHasOpcode(Arg(node, 1), kOpVariable)) return nullptr;
  const CasNode* left = Arg(node, 0);
  return EveryTermHasVariable(left) ? left : nullptr;
}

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

int CasIsSimpleIntervalChain(const CasNode* node) {
  // The leftmost relation supplies the side that each other relation must then match: x > 1 and x
  // < 5 passes, x > 1 and y < 5 does not.
  const CasNode* left = CasSimpleIntervalVariable(node);
  return left != nullptr && CasAllRelationsOnSameLeft(node, left);
}

CasNode* CasMergeSharedInequalitiesArgs(const CasNode* node) {
  // Operands are merged before their parent, on copies, so node stays intact for the caller to
  // free. Just one or two arguments are handled, which CasMergeSharedInequalities checks first.
  CasNode* a = CasMergeSharedInequalities(CasCopyTree(Arg(node, 0)));
  if (node->count < 2) return CasNewUnary(node->opcode, a);
  return CasNewBinaryRaw(node->opcode, a, CasMergeSharedInequalities(CasCopyTree(Arg(node, 1))));
}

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
  // 1 < x and x < 5 qualifies: same direction, and the right side of the first equals the left
  // side of the second. x < 5 and 1 < x does not, since the order of the operands counts.
  if (inequalities && Direction(a->opcode) == Direction(b->opcode) && CasTreesEqual(Arg(a, 1), Arg(b, 0))) {
    // Nothing is joined here; the conjunction is flagged as changed and handed to re-evaluation.
    rebuilt->flags |= kCasReplaced;
    return CasReevaluateChanged(rebuilt);
  }
  return rebuilt;
}
