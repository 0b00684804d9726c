/*
 * Walks an operator node's arguments through their link fields, so that a callback's result can be
 * written over the argument it took. ForEachSlot does the walking for the mapping functions;
 * CasMapArgs and CasMapMatrixElements go through Step, which swaps the whole node for a failing
 * value and ends the walk, while the other mappings do not look for errors. The remaining
 * functions list, count or filter arguments or take nodes apart, and there an argument that lives
 * on must be unhooked before its node or cell is freed.
 */
#include "algebra/core/tree/arg_mapping.h"

#include "algebra/core/runtime/break_check.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/polynomial/terms/kernels.h"

namespace {

constexpr int32_t kSizeWithWord = 2147483647;

// The slots of a node's arguments, in order.
template <class Visit>
void ForEachSlot(CasNode* node, Visit visit) {
  if (!visit(&node->first)) return;
  // The next link is read after visit returns, so a visit that frees the node must answer false.
  for (CasArgCell* c = CasRestCells(node); c != nullptr; c = CasCellNext(c))
    if (!visit(&c->item)) return;
}

// Applies fn to *ref; on an error, *slot's node is replaced by a copy of the
// failing value. false when the loop must end.
bool Step(CasNode** slot, CasRef* ref, CasNodeFunction fn) {
  CasNode* value = fn(CasNodeAt(*ref));
  *ref = CasRefOf(value);
  if (CasFirstErrorCode(value) == 0) return true;
  // The failing value already hangs in the tree at *slot, so it is copied before that tree is
  // freed.
  CasNode* copy = CasCopyTree(value);
  CasFreeTree(*slot);
  *slot = copy;
  return false;
}

bool IsWalkable(const CasNode* n) { return CasHasArgs(n); }

}  // namespace

CasNode* CasMapArgs(CasNode** slot, CasNodeFunction fn) {
  CasBreakCheck();
  CasNode* node = *slot;
  if (!IsWalkable(node)) return node;
  ForEachSlot(node, [&](CasRef* ref) { return Step(slot, ref, fn); });
  return *slot;
}

CasNode* CasMapMatrixElements(CasNode** slot, CasNodeFunction fn) {
  CasNode* matrix = *slot;
  if (!IsWalkable(matrix)) return matrix;
  CasNode* firstRow = CasFirstArg(matrix);
  CasNode* row = firstRow;
  CasMapArgs(&row, fn);
  matrix->first = CasRefOf(row);
  // Step allocates the copy while the old row still exists, so a changed address marks a failure
  // in the first row.
  if (row != firstRow && CasFirstErrorCode(row) != 0) {
    CasNode* copy = CasCopyTree(row);
    CasFreeTree(matrix);
    return *slot = copy;
  }
  for (CasArgCell* c = CasRestCells(matrix); c != nullptr; c = CasCellNext(c)) {
    CasBreakCheck();
    CasNode* r = CasCellItem(c);
    if (!IsWalkable(r)) continue;
    bool going = true;
    // Step gets the matrix's slot, not the row's, so an error replaces the whole matrix. going
    // carries this to the outer loop, which must end because its cell has been freed.
    ForEachSlot(r, [&](CasRef* ref) { return going = Step(slot, ref, fn); });
    if (!going) break;
  }
  return *slot;
}

CasNode* CasMapArgsExceptHeld(CasNode* node, CasNodeFunction fn) {
  if (!IsWalkable(node)) return node;
  ForEachSlot(node, [&](CasRef* ref) {
    CasNode* a = CasNodeAt(*ref);
    // A null argument is passed to fn as well.
    if (a == nullptr || a->opcode != kOpHeld) *ref = CasRefOf(fn(a));
    return true;
  });
  return node;
}

CasNode* CasMapArgsWithCopy(CasNode* node, CasNode* extra, CasNodeFunction2 fn) {
  CasBreakCheck();
  // fn takes over one copy per argument; extra itself is left over and is freed below even when
  // node has no arguments.
  if (IsWalkable(node)) ForEachSlot(node, [&](CasRef* ref) {
      *ref = CasRefOf(fn(CasNodeAt(*ref), CasCopyTree(extra)));
      return true;
    });
  CasFreeTree(extra);
  return node;
}

CasNode* CasMapArgsWithValue(CasNode* node, uint32_t value, CasNodeValueFunction fn) {
  if (IsWalkable(node)) ForEachSlot(node, [&](CasRef* ref) {
      *ref = CasRefOf(fn(CasNodeAt(*ref), value));
      return true;
    });
  return node;
}

CasNode* CasMapOpcodeNodes(CasNode* tree, uint8_t op, CasNodeFunction fn) {
  if (tree == nullptr) return tree;
  // A match goes to fn whole, its subtree unsearched: in f(f(x)) only the outer f is passed on.
  if (tree->opcode == op) return fn(tree);
  if (!IsWalkable(tree)) return tree;
  CasDepthGuard guard;
  ForEachSlot(tree, [&](CasRef* ref) {
    *ref = CasRefOf(CasMapOpcodeNodes(CasNodeAt(*ref), op, fn));
    return true;
  });
  return tree;
}

// The pointers are borrowed; node still owns its arguments.
std::vector<CasNode*> CasArgVector(const CasNode* node) {
  std::vector<CasNode*> args;
  if (!IsWalkable(node)) return args;
  args.push_back(CasFirstArg(node));
  for (CasArgCell* c = CasRestCells(node); c != nullptr; c = CasCellNext(c)) args.push_back(CasCellItem(c));
  return args;
}

// For a + 2*b the product counts 3 and the sum 1 + 1 + 3 = 5.
int32_t CasTreeSize(const CasNode* tree) {
  if (tree == nullptr) return 0;
  if (tree->opcode == kOpResultWord) return kSizeWithWord;
  if (!CasHasArgs(tree)) return 1;
  CasDepthGuard guard;
  int64_t size = 1;
  auto add = [&size](const CasNode* x) {
    int32_t s = CasTreeSize(x);
    // Once the limit value turns up it sticks and ends the loop below. The 64-bit sum cannot wrap,
    // and a tree too large for the result is reported as the same limit.
    size = s == kSizeWithWord ? kSizeWithWord : size + s;
  };
  add(CasFirstArg(tree));
  for (const CasArgCell* c = CasRestCells(tree); size < kSizeWithWord && c != nullptr; c = CasCellNext(c))
    add(CasCellItem(c));
  return size >= kSizeWithWord ? kSizeWithWord : static_cast<int32_t>(size);
}

CasNode* CasUnwrapFirstArg(CasNode* node) {
  if (node == nullptr) return nullptr;
  CasNode* first = CasFirstArg(node);
  if (node->count >= 2) CasFreeArgCells(CasRestCells(node));
  CasFree(node);
  return first;
}

// f(a, b, c) becomes f(b, c), f(a, b) becomes b itself, and f(a) stays as f with count 0. The
// caller must go on with the returned node, as the old one may be gone.
CasNode* CasDropFirstArg(CasNode* node) {
  if (node == nullptr || node->count == 0) return node;
  CasFreeTree(CasFirstArg(node));
  CasArgCell* second = node->count >= 2 ? CasRestCells(node) : nullptr;
  if (second == nullptr) {
    node->first = 0;
    node->count = 0;
    return node;
  }
  node->first = second->item;
  node->rest = second->next;
  CasFree(second);
  if (--node->count == 1) return CasUnwrapFirstArg(node);
  return node;
}

// Only one cell is released, so node may have at most two arguments; with a single one *b is null.
void CasSplitBinary(CasNode* node, CasNode** a, CasNode** b) {
  *a = CasFirstArg(node);
  CasArgCell* cell = CasRestCells(node);
  *b = cell != nullptr ? CasCellItem(cell) : nullptr;
  if (cell != nullptr) CasFree(cell);
  CasFree(node);
}

CasNode* CasVariableKernels(const CasNode* expression) {
  CasNode* kernels = CasCollectKernels(expression);
  CasNode* list = CasNewNode(kOpList, 0);
  if (!CasHasArgs(kernels)) {
    CasFreeTree(kernels);
    return list;
  }
  // Turning the node into a uniform chain lets the first kernel be treated like the rest. Each
  // kernel either moves into list or is freed: of x, ln(2) and sin(x), the first and last stay.
  for (CasArgCell* c = CasArgsToCells(kernels); c != nullptr; c = CasFreeCell(c)) {
    CasNode* k = CasCellItem(c);
    if (CasTreeHasOpcode(k, kOpVariable))
      CasAppendArg(list, k);
    else
      CasFreeTree(k);
  }
  return list;
}
