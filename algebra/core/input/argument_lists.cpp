/*
 * Edits argument lists by relinking cells, with separate handling for argument 0 because it has no
 * cell of its own. When argument 0 leaves, the head cell's item takes its place and that cell is
 * freed. Popped arguments pass to the caller, while CasDropFirstArgShift and CasRemoveCell free
 * theirs.
 */
#include "algebra/core/input/argument_lists.h"

#include "algebra/core/tree/expression_node.h"
#include "algebra/core/runtime/heap_alloc.h"

namespace {
// The cell that holds argument i (i >= 1), or null.
CasArgCell* CellOf(const CasNode* node, uint32_t i) {
  CasArgCell* c = CasRestCells(node);
  // Argument 1 is in the head cell, so argument i is i - 1 steps along.
  for (uint32_t k = 1; k < i && c != nullptr; ++k) c = CasCellNext(c);
  return c;
}
}  // namespace

CasNode* CasGetArg(CasNode* node, uint32_t i) {
  if (i >= node->count) return node;
  if (i == 0) return CasFirstArg(node);
  CasArgCell* c = CellOf(node, i);
  return c != nullptr ? CasCellItem(c) : node;
}

// The argument that was there is not freed; a caller that still needs it must fetch it first.
void CasSetArg(CasNode* node, uint32_t i, CasNode* item) {
  if (i >= node->count) return;
  if (i == 0) {
    CasSetFirstArg(node, item);
    return;
  }
  if (CasArgCell* c = CellOf(node, i)) c->item = CasRefOf(item);
}

CasNode* CasPopFirstArg(CasNode* node) {
  if (node->count == 0) return nullptr;
  CasNode* first = CasFirstArg(node);
  CasArgCell* chain = CasRestCells(node);
  if (chain != nullptr) {
    // From (a, b, c), b moves into the first word, c stays as the chain, and b's old cell is
    // freed.
    node->first = chain->item;
    node->rest = chain->next;
    CasFree(chain);
  } else {
    node->first = 0;
    node->rest = 0;
  }
  --node->count;
  return first;
}

CasNode* CasPopLastArg(CasNode* node) {
  if (node->count == 0) return nullptr;
  if (node->count == 1 || node->rest == 0) {
    CasNode* only = CasFirstArg(node);
    node->first = 0;
    node->rest = 0;
    node->count = 0;
    return only;
  }
  CasArgCell* prev = nullptr;
  CasArgCell* last = CasRestCells(node);
  while (last->next != 0) {
    prev = last;
    last = CasCellNext(last);
  }
  CasNode* item = CasCellItem(last);
  // prev is still null when the chain had a single cell; the node's own link is cleared then.
  if (prev != nullptr)
    prev->next = 0;
  else
    node->rest = 0;
  CasFree(last);
  --node->count;
  return item;
}

CasArgCell* CasDropFirstArgShift(CasNode* node) {
  CasFreeTree(CasPopFirstArg(node));
  return CasRestCells(node);
}

CasArgCell* CasRemoveCell(CasNode* node, CasArgCell* c) {
  // Read before c is freed, so a loop can remove cells and go on from the answer.
  CasArgCell* next = CasCellNext(c);
  CasArgCell* prev = nullptr;
  for (CasArgCell* at = CasRestCells(node); at != nullptr && at != c; at = CasCellNext(at)) prev = at;
  if (prev != nullptr)
    prev->next = c->next;
  else
    node->rest = c->next;
  CasFreeTree(CasCellItem(c));
  CasFree(c);
  --node->count;
  return next;
}

CasArgCell* CasSplitFirstArg(CasNode* node, CasNode** first) {
  *first = CasFirstArg(node);
  return CasRestCells(node);
}

CasArgCell* CasCellNext(CasArgCell* cell, CasNode** item) {
  if (cell == nullptr) return nullptr;
  *item = CasCellItem(cell);
  return CasCellNext(static_cast<const CasArgCell*>(cell));
}

void CasSetArgAt(CasNode* node, CasArgCell* at, CasNode* item) {
  if (at == nullptr)
    CasSetFirstArg(node, item);
  else
    at->item = CasRefOf(item);
}

// Argument 0 is never displaced: with after null the item becomes argument 1. The node should
// therefore already have an argument 0, or the count would include an empty first word.
CasArgCell* CasInsertArgAfter(CasNode* node, CasArgCell* after, CasNode* item) {
  CasArgCell* cell;
  if (after == nullptr) {
    cell = CasNewCell(item, CasRestCells(node));
    CasSetRestCells(node, cell);
  } else {
    cell = CasNewCell(item, CasCellNext(static_cast<const CasArgCell*>(after)));
    after->next = CasRefOf(cell);
  }
  ++node->count;
  return cell;
}

void CasFreeNodeShell(CasNode* node) {
  if (node == nullptr) return;
  // Nodes below kCasFirstOperator are not treated as having cells, so only the node itself is
  // freed.
  if (node->opcode >= kCasFirstOperator) {
    CasArgCell* c = CasRestCells(node);
    while (c != nullptr) c = CasFreeCell(c);
  }
  CasFree(node);
}

CasNode* CasCopyFirstArgs(const CasNode* node, uint16_t k) {
  CasNode* list = CasNewNode(kOpList, 0);
  if (k == 0 || node->count == 0) return list;
  CasAppendArg(list, CasCopyTree(CasFirstArg(node)));
  for (const CasArgCell* c = CasRestCells(node); c != nullptr && list->count < k; c = CasCellNext(c))
    CasAppendArg(list, CasCopyTree(CasCellItem(c)));
  return list;
}

// Either a or b may be the node that survives, so the caller must go on with the returned pointer.
CasNode* CasConcatArgs(CasNode* a, CasNode* b) {
  if (a->count == 0) {
    CasFreeNodeShell(a);
    return b;
  }
  if (b->count == 0) {
    CasFreeNodeShell(b);
    return a;
  }
  // b's first argument has no cell, so it gets one in front of b's chain. For (a, b) and (c, d),
  // the new cell for c leads to d's cell and is hung after b's, giving count 4.
  CasArgCell* moved = CasNewCell(CasFirstArg(b), CasRestCells(b));
  if (CasArgCell* last = CasLastCell(a); last != nullptr && a->count > 1)
    last->next = CasRefOf(moved);
  else
    CasSetRestCells(a, moved);
  a->count = static_cast<uint16_t>(a->count + b->count);
  // Only the node is freed, since its cells now belong to a.
  CasFree(b);
  return a;
}
