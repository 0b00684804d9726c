// Stand-in for the element-wise application and argument screening, until
// they arrive: the operations that sums, products and powers use, after the
// rules those handlers rely on (containers element by element, equations
// side by side, strings, truth values and error words screened).
#include "algebra/core/evaluation/element_wise.h"

#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/evaluation/matrix_arithmetic.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/numbers/expression_sign.h"

namespace {

// A null node reads as opcode 0, so the opcode tests below need no null check of their own.
uint8_t Op(const CasNode* n) { return n != nullptr ? n->opcode : 0; }

// Logic opcodes count as truth nodes along with the literals and the two result words, so an
// unevaluated comparison or join is screened like a finished true or false.
int IsTruthNode(const CasNode* n) {
  return Op(n) == kOpTrue || Op(n) == kOpFalse || CasResultWordHasCode(n, kCasResultTrue) || CasResultWordHasCode(n, kCasResultFalse) ||
         CasIsLogicOpcode(n);
}

CasNode* Fail(CasNode* node, uint16_t code) { return CasFailWith(node, code); }

// Takes the first argument off a node (its count lowered).
CasNode* PopFirst(CasNode* node) {
  CasNode* first = CasFirstArg(node);
  CasArgCell* second = CasRestCells(node);
  if (second != nullptr) {
    node->first = second->item;
    node->rest = second->next;
    CasFree(second);
  } else {
    node->first = 0;
  }
  --node->count;
  return first;
}

}  // namespace

// At least one operand must have opcode k. The container's own node is reused for the result, so
// op and flags are read before CasSplitBinary takes the original node apart.
CasNode* CasMapBinaryOverContainers(CasNode* node, uint8_t k) {
  CasNode* a;
  CasNode* b;
  uint8_t op = node->opcode;
  uint8_t flags = node->flags;
  CasSplitBinary(node, &a, &b);
  // Rows of a matrix are matrix nodes too, so a pair that still holds a row goes round again until
  // entries meet. The hold flag is passed on to each new node, and so reaches every level.
  auto apply = [op, flags, k](CasNode* x, CasNode* y) -> CasNode* {
    CasNode* n = CasNewBinary(op, x, y);
    n->flags = static_cast<uint8_t>(n->flags | (flags & kCasHold));
    if (k == kOpMatrix && (Op(x) == kOpMatrix || Op(y) == kOpMatrix)) return CasMapBinaryOverContainers(n, k);
    return CasApplyOperator(n);
  };
  if (Op(a) != k || Op(b) != k) {
    // The operand order is kept because op need not commute: 2 - {a, b} must become {2 - a, 2 -
    // b}, not {a - 2, b - 2}.
    bool containerFirst = Op(a) == k;
    CasNode* container = containerFirst ? a : b;
    CasNode* other = containerFirst ? b : a;
    if (container->count == 0) return CasFreeTwoAndResultWord(a, b, kCasErrWrongArgumentType);
    // Each element gets its own copy of the other operand; the original is freed after the loop.
    container->first = CasRefOf(containerFirst ? apply(CasFirstArg(container), CasCopyTree(other))
                                               : apply(CasCopyTree(other), CasFirstArg(container)));
    for (CasArgCell* c = CasRestCells(container); c != nullptr; c = CasCellNext(c))
      c->item = CasRefOf(containerFirst ? apply(CasCellItem(c), CasCopyTree(other))
                                        : apply(CasCopyTree(other), CasCellItem(c)));
    CasFreeTree(other);
    return CasUpdateConstantFlag(container);
  }
  if (a->count != b->count) return CasFreeTwoAndResultWord(a, b, kCasErrInvalidDimension);
  if (a->count == 0) return CasFreeTwoAndResultWord(a, b, kCasErrWrongArgumentType);
  // Elements of b are popped in step with the walk through a, so {1, 2} and {10, 20} give op(1,
  // 10) and op(2, 20). The equal lengths checked above keep PopFirst from running on an empty b,
  // and only b's empty shell is left to free.
  a->first = CasRefOf(apply(CasFirstArg(a), PopFirst(b)));
  for (CasArgCell* c = CasRestCells(a); c != nullptr; c = CasCellNext(c)) c->item = CasRefOf(apply(CasCellItem(c), PopFirst(b)));
  CasFreeTree(b);
  return CasUpdateConstantFlag(a);
}

CasNode* CasMapUnaryOverList(CasNode* node) {
  uint8_t op = node->opcode;
  CasNode* l = CasUnwrapFirstArg(node);
  if (l->count == 0) return CasFreeAndResultWord(l, kCasErrWrongArgumentType);
  l->first = CasRefOf(CasApplyUnary(op, CasFirstArg(l)));
  for (CasArgCell* c = CasRestCells(l); c != nullptr; c = CasCellNext(c)) c->item = CasRefOf(CasApplyUnary(op, CasCellItem(c)));
  return CasUpdateConstantFlag(l);
}

// With three or more arguments the order changes, so op must allow regrouping: op(x, {1, 2}, y,
// {3, 4}) combines the lists to {op(1, 3), op(2, 4)} and then puts op(x, y) in front of each
// element.
CasNode* CasDistributeOverContainers(CasNode* node, uint8_t k) {
  if (node->count == 0) return Fail(node, kCasErrDomain);
  if (node->count == 1) return Op(CasFirstArg(node)) == k ? CasMapUnaryOverList(node) : node;
  if (node->count == 2)
    return Op(CasFirstArg(node)) == k || Op(CasLastArg(node)) == k ? CasMapBinaryOverContainers(node, k) : node;
  uint8_t op = node->opcode;
  CasNode* acc = nullptr;
  CasNode* rest = CasNewNode(op, 0);
  rest->flags = node->flags;
  for (CasArgCell* c = CasArgsToCells(node); c != nullptr; c = CasFreeCell(c)) {
    CasNode* arg = CasCellItem(c);
    if (Op(arg) != k) {
      CasAppendArg(rest, arg);
    } else if (acc == nullptr) {
      acc = arg;
    } else if (Op(acc) == kOpResultWord) {
      // An earlier pair of containers has already failed. The error word stays in acc as the
      // answer, and further containers are only freed.
      CasFreeTree(arg);
    } else {
      acc = CasMapBinaryOverContainers(CasNewBinary(op, acc, arg), k);
    }
  }
  // No container was found: rest now holds all the arguments in their old order and goes back
  // unevaluated.
  if (acc == nullptr) return CasUpdateConstantFlag(rest);
  if (rest->count == 0) {
    CasFree(rest);
    return acc;
  }
  if (Op(acc) == kOpResultWord) {
    CasFreeTree(rest);
    return acc;
  }
  // The non-container part is evaluated once here, before it is copied to each element. A lone
  // argument is unwrapped, since op of one argument is not wanted.
  CasNode* restValue = rest->count == 1 ? CasUnwrapFirstArg(rest) : CasApplyOperator(CasUpdateConstantFlag(rest));
  return CasMapBinaryOverContainers(CasNewBinary(op, restValue, acc), k);
}

// Returns 1 when *slot already holds the final answer and the handler must return it, 0 when the
// handler may go on. Strings are looked for among the direct arguments only, truth nodes at any
// depth; a piecewise anywhere in the tree lifts the truth test, as its conditions are truth nodes.
int CasScreenArgs(CasNode** slot) {
  CasNode* n = *slot;
  if (!CasHasArgs(n)) return 0;
  if (CasHasArgWithOpcode(n, kOpString)) {
    *slot = Fail(n, kCasErrWrongArgumentType);
    return 1;
  }
  bool truth = CasAnyArg(n, [](const CasNode* a) { return CasTreeAny(a, IsTruthNode); });
  if (truth && !CasTreeHasOpcode(n, kOpPiecewise)) {
    *slot = Fail(n, kCasErrInvalidSyntax);
    return 1;
  }
  return CasPropagateError(slot);
}

// The node must have two arguments. Opcode 70 is taken before CasScreenArgs, so its elements are
// combined before strings and truth values are looked for. Lists go before matrices: a list beside
// a matrix pairs each list element with a copy of the whole matrix.
int CasScreenBinaryEq(CasNode** slot) {
  CasNode* n = *slot;
  if (Op(CasFirstArg(n)) == 70 || Op(CasLastArg(n)) == 70) {
    *slot = CasMapBinaryOverContainers(n, 70);
    return 1;
  }
  if (CasScreenArgs(slot)) return 1;
  if (Op(CasFirstArg(n)) == kOpList || Op(CasLastArg(n)) == kOpList) {
    *slot = CasMapBinaryOverContainers(n, kOpList);
    return 1;
  }
  if (Op(CasFirstArg(n)) == kOpMatrix || Op(CasLastArg(n)) == kOpMatrix) {
    *slot = CasDistributeOverMatrices(n);
    return 1;
  }
  return 0;
}

// Equations, other relations, non-relations and null all give 0, so a non-zero answer also tells
// that the node is an ordering.
int CasRelationDirection(const CasNode* relation) {
  switch (Op(relation)) {
    case kOpLess:
    case kOpLessEqual: return -1;
    case kOpGreater:
    case kOpGreaterEqual: return 1;
    default: return 0;
  }
}

uint8_t CasMirrorRelationOpcode(uint8_t opcode) { return CasMirrorInequalityOpcode(opcode); }

// The node is consumed on both outcomes, so a caller that wants to go on after a 0 needs its own
// copy. A 0 comes from an infinite argument, from a combine that yields no relation, or from
// having no relation at all; both outputs are then null.
int CasSplitRelationArgs(CasNode* node, CasNode** relation, CasNode** rest, CasRelationCombine combine) {
  CasNode* acc = nullptr;
  CasNode* others = CasNewNode(node->opcode, 0);
  bool failed = false;
  for (CasArgCell* c = CasArgsToCells(node); c != nullptr; c = CasFreeCell(c)) {
    CasNode* arg = CasCellItem(c);
    // After a failure the loop still runs to the end, so that the remaining arguments and cells
    // are freed.
    if (failed) {
      CasFreeTree(arg);
    } else if (Op(arg) == kOpInfinity) {
      CasFreeTree(arg);
      failed = true;
    } else if (CasIsRelation(arg)) {
      acc = acc == nullptr ? arg : combine(acc, arg);
      if (!CasIsRelation(acc)) failed = true;
    } else {
      CasAppendArg(others, arg);
    }
  }
  if (failed || acc == nullptr) {
    CasFreeTree(acc);
    CasFreeTree(others);
    *relation = nullptr;
    *rest = nullptr;
    return 0;
  }
  acc->flags &= static_cast<uint8_t>(~kCasConstant);
  *relation = acc;
  *rest = CasUpdateConstantFlag(others);
  return 1;
}

// Sorts by the constant flag alone: op(2, x, 3) gives the constant part op(2, 3) and returns
// op(x). Both parts are real nodes but may have no arguments, so callers must look at the count.
CasNode* CasSplitConstantArgs(CasNode* node, CasNode** constant) {
  CasNode* part = CasNewNode(node->opcode, 0);
  CasNode* kept = CasNewNode(node->opcode, 0);
  kept->flags = node->flags;
  if (node->count > 0)
    for (CasArgCell* c = CasArgsToCells(node); c != nullptr; c = CasFreeCell(c)) {
      CasNode* arg = CasCellItem(c);
      CasAppendArg((arg->flags & kCasConstant) != 0 ? part : kept, arg);
    }
  else
    CasFree(node);
  CasUpdateConstantFlag(part);
  CasUpdateConstantFlag(kept);
  if (part->count > 0 && CasSign(part) == 3) {
    // The constant part's sign is unknown: everything stays together,
    // constant arguments first.
    while (kept->count > 0) CasAppendArg(part, PopFirst(kept));
    // The merged node takes over the flags that kept had from the original, and the caller
    // receives a fresh empty constant part.
    part->flags = kept->flags;
    CasFree(kept);
    kept = CasUpdateConstantFlag(part);
    part = CasNewNode(kept->opcode, 0);
  }
  *constant = part;
  return kept;
}
