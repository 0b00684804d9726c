// Functions and operators applied element by element over lists and
// matrices, and side by side over relations.
#include "algebra/core/tree/opcodes.h"

#include "algebra/core/evaluation/element_wise.h"

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {


// Every argument slot of node, in order, gets fn of its item.
template <class Fn>
void ReplaceEachArg(CasNode* node, Fn fn) {
  // Needs a node with at least one argument. fn takes over each item and returns its replacement,
  // strictly from left to right; CasMapBinaryOverContainers relies on that order to pair elements.
  CasBreakCheck();
  node->first = CasRefOf(fn(CasFirstArg(node)));
  for (CasArgCell* c = CasRestCells(node); c != nullptr; c = CasCellNext(c)) {
    CasBreakCheck();
    c->item = CasRefOf(fn(CasCellItem(c)));
  }
}

// A matrix holding polar-form entries in rectangular form.
CasNode* Rectangular(CasNode* m) {
  // The conversion is evaluated and may answer something other than a matrix, so
  // CasMapUnaryOverMatrix tests the opcode afterwards.
  if (!CasTreeHasOpcode(m, kOpPolar)) return m;
  return CasApplyUnary(kOpToRect, m);
}

CasNode* Binary(uint8_t op, uint8_t flags, uint8_t k, CasNode* x, CasNode* y) {
  CasNode* n = CasNewBinary(op, x, y);
  n->flags = static_cast<uint8_t>(n->flags | (flags & kCasHold));
  // Rows are matrix nodes themselves, so mapping over a matrix first meets rows and has to go down
  // one more level to reach the entries. Other operands are evaluated directly.
  if (k == kOpMatrix && (Op(x) == kOpMatrix || Op(y) == kOpMatrix)) return CasMapBinaryOverContainers(n, k);
  return CasApplyOperator(n);
}

}  // namespace

CasNode* CasMapUnaryOverList(CasNode* node) {
  // The opcode is read before unwrapping, which gives up the function node. The container is then
  // reused in place, so its kind survives, whether list or relation.
  uint8_t op = node->opcode;
  CasNode* l = CasUnwrapFirstArg(node);
  if (!CasHasArgs(l)) return CasFreeAndResultWord(l, 43);
  ReplaceEachArg(l, [op](CasNode* e) { return CasApplyUnary(op, e); });
  return CasUpdateConstantFlag(l);
}

CasNode* CasMapUnaryOverMatrix(CasNode* node) {
  uint8_t op = node->opcode;
  CasNode* m = Rectangular(CasUnwrapFirstArg(node));
  if (Op(m) != kOpMatrix || !CasHasArgs(m)) return CasFreeAndResultWord(m, 43);
  CasNode* result = CasNewNode(kOpMatrix, 0);
  // Reads a row without changing it and builds a new one from evaluated copies; the source matrix
  // is therefore still complete when it is freed at the end.
  auto mapRow = [op](const CasNode* row) {
    CasNode* r = CasNewNode(kOpMatrix, 0);
    if (CasHasArgs(row)) {
      CasAppendArg(r, CasApplyUnary(op, CasCopyTree(CasFirstArg(row))));
      for (const CasArgCell* c = CasRestCells(row); c != nullptr; c = CasCellNext(c)) {
        CasBreakCheck();
        CasAppendArg(r, CasApplyUnary(op, CasCopyTree(CasCellItem(c))));
      }
    }
    return CasUpdateConstantFlag(r);
  };
  CasAppendArg(result, mapRow(CasFirstArg(m)));
  for (const CasArgCell* c = CasRestCells(m); c != nullptr; c = CasCellNext(c)) {
    CasBreakCheck();
    CasAppendArg(result, mapRow(CasCellItem(c)));
  }
  CasFreeTree(m);
  return CasUpdateConstantFlag(result);
}

CasNode* CasMapBinaryOverContainers(CasNode* node, uint8_t k) {
  // Opcode and flags are saved first, since CasSplitBinary takes the node apart.
  uint8_t op = node->opcode;
  uint8_t flags = node->flags;
  CasNode* a;
  CasNode* b;
  CasSplitBinary(node, &a, &b);
  // At least one operand must have opcode k, because b is taken as the container here without a
  // test. The operand order is kept: 5 - {1,2} gives {5-1, 5-2}, that is {4,3}.
  if (Op(a) != k) {
    if (!CasHasArgs(b)) return CasFreeTwoAndResultWord(a, b, 43);
    ReplaceEachArg(b, [&](CasNode* e) { return Binary(op, flags, k, CasCopyTree(a), e); });
    CasFreeTree(a);
    return CasUpdateConstantFlag(b);
  }
  if (Op(b) != k) {
    if (!CasHasArgs(a)) return CasFreeTwoAndResultWord(a, b, 43);
    ReplaceEachArg(a, [&](CasNode* e) { return Binary(op, flags, k, e, CasCopyTree(b)); });
    CasFreeTree(b);
    return CasUpdateConstantFlag(a);
  }
  // Unequal lengths give 9 and are tested first, so 43 is left for two containers that are both
  // empty.
  if (a->count != b->count) return CasFreeTwoAndResultWord(a, b, 9);
  if (a->count == 0) return CasFreeTwoAndResultWord(a, b, 43);
  // Each step pops the next element of b: {1,2} + {3,4} takes 3, then 4, and gives {4,6}. Equal
  // counts mean that b ends up empty and just its shell is freed.
  ReplaceEachArg(a, [&](CasNode* e) { return Binary(op, flags, k, e, CasPopFirstArg(b)); });
  CasFreeTree(b);
  return CasUpdateConstantFlag(a);
}

CasNode* CasDistributeOverContainers(CasNode* node, uint8_t k) {
  return CasDistributeOverContainersWith(node, k, CasMapBinaryOverContainers, CasMapUnaryOverList);
}

CasNode* CasDistributeOverContainersWith(CasNode* node, uint8_t k, CasNode* (*binary)(CasNode*, uint8_t),
                                         CasNode* (*unary)(CasNode*)) {
  if (node->count == 0) return CasFailWith(node, 16);
  if (node->count == 1) return Op(CasFirstArg(node)) == k ? unary(node) : node;
  if (node->count == 2)
    return Op(CasFirstArg(node)) == k || Op(CasLastArg(node)) == k ? binary(node, k) : node;
  if (!CasHasArgWithOpcode(node, k)) return node;
  uint8_t op = node->opcode;
  // Containers are folded into acc and everything else is collected in rest, which is evaluated
  // once. For 2 + {1,2} + 3 + {10,20}, acc becomes {11,22}, rest becomes 5 and the answer is
  // {16,27}. Other arguments move ahead of the containers, so op must allow that reordering.
  CasNode* acc = nullptr;
  CasNode* rest = CasNewNode(op, 0);
  rest->flags = node->flags;
  for (CasArgCell* c = CasArgsToCells(node); c != nullptr; c = CasFreeCell(c)) {
    CasBreakCheck();
    CasNode* arg = CasCellItem(c);
    if (Op(arg) != k) {
      CasAppendArg(rest, arg);
    } else if (acc == nullptr) {
      acc = arg;
    } else if (Op(acc) == kOpResultWord) {
      // Once combining has given a result word, that word stands; later containers are freed
      // without being combined.
      CasFreeTree(arg);
    } else {
      acc = binary(CasNewBinary(op, acc, arg), k);
    }
  }
  if (rest->count == 0) {
    CasFree(rest);
    return acc;
  }
  // The error makes the other arguments irrelevant, so they are freed unevaluated.
  if (Op(acc) == kOpResultWord) {
    CasFreeTree(rest);
    return acc;
  }
  CasNode* restValue = CasApplyOperator(CasUpdateConstantFlag(rest));
  return binary(CasNewBinary(op, restValue, acc), k);
}

CasNode* CasZipContainerArgs(CasNode* node, uint8_t k) {
  if (node->count == 0) return node;
  if (node->count == 1) return Op(CasFirstArg(node)) == k ? CasMapUnaryOverList(node) : node;
  if (node->count == 2)
    return Op(CasFirstArg(node)) == k || Op(CasLastArg(node)) == k ? CasMapBinaryOverContainers(node, k) : node;
  // -1 means that no argument of opcode k has been seen yet; each further one is compared with the
  // length before it.
  int32_t length = -1;
  bool different = false;
  bool empty = false;
  auto look = [&](const CasNode* a) {
    if (Op(a) != k) return;
    if (a->count == 0) empty = true;
    if (length >= 0 && a->count != length) different = true;
    length = a->count;
  };
  look(CasFirstArg(node));
  for (const CasArgCell* c = CasRestCells(node); c != nullptr; c = CasCellNext(c)) look(CasCellItem(c));
  // Empty is tested before different, so {} beside {1,2} gives 43, not 9.
  if (empty) return CasFreeAndResultWord(node, 43);
  if (different || length < 0) return CasFreeAndResultWord(node, 9);
  CasNode* result = CasNewNode(kOpList, 0);
  for (int32_t i = 1; i <= length; ++i) {
    CasBreakCheck();
    CasNode* element = CasNewNode(node->opcode, 0);
    auto take = [&](CasNode* a) {
      // Containers give their element i and other arguments are copied whole: f({1,2}, x, {3,4})
      // becomes {f(1,x,3), f(2,x,4)}. The loop counts from 1 but CasGetArg from 0.
      CasAppendArg(element, CasCopyTree(Op(a) == k ? CasGetArg(a, static_cast<uint32_t>(i - 1)) : a));
    };
    take(CasFirstArg(node));
    for (CasArgCell* c = CasRestCells(node); c != nullptr; c = CasCellNext(c)) take(CasCellItem(c));
    CasAppendArg(result, CasEvaluate(CasUpdateConstantFlag(element)));
  }
  CasFreeTree(node);
  return CasUpdateConstantFlag(result);
}

CasNode* CasMapUnaryOverFactors(CasNode* product, uint8_t op, CasNode* (*handler)(CasNode*)) {
  CasNode* rest = CasNewNode(kOpProduct, 0);
  CasNode* inner = CasNewNode(kOpProduct, 0);
  for (CasArgCell* c = CasArgsToCells(product); c != nullptr; c = CasFreeCell(c)) {
    CasBreakCheck();
    CasNode* f = handler(CasNewUnary(op, CasCellItem(c)));
    // A factor the handler could not resolve comes back still under op. Its operand is gathered in
    // inner, so if 2 resolves and x and y do not, op(2·x·y) ends as op(2)·op(x·y). This needs an
    // op that distributes over products.
    if (Op(f) == op && f->count == 1) CasAppendArg(inner, CasUnwrapFirstArg(f));
    else CasAppendArg(rest, f);
  }
  if (inner->count > 0) {
    // A single leftover is unwrapped, so that op does not wrap a product of one factor. The
    // collected node is not given to the handler again.
    CasNode* collected = inner->count == 1 ? CasUnwrapFirstArg(inner) : CasUpdateConstantFlag(inner);
    CasAppendArg(rest, CasUpdateConstantFlag(CasNewUnary(op, collected)));
  } else {
    CasFreeTree(inner);
  }
  return CasNormalizeProduct(CasUpdateConstantFlag(rest));
}

CasNode* CasCopyTreeIgnoringSecond(const CasNode* node, uint32_t) { return CasCopyTree(node); }
