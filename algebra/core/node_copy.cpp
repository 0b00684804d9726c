// Deep copy and free of expression trees.
#include <cstring>

#include "algebra/core/expression_node.h"
#include "algebra/core/heap_alloc.h"
#include "algebra/numbers/bigint.h"

// Copies opcode, count and flags only. The new node already claims node->count arguments, so the
// caller has to fill them in before the node is walked or freed.
CasNode* CasCloneHead(const CasNode* node) {
  if (node == nullptr) return nullptr;
  CasNode* n = CasNewNode(node->opcode, node->count);
  n->flags = node->flags;
  return n;
}

CasArgCell* CasCopyArgCells(const CasArgCell* cells) {
  CasArgCell* head = nullptr;
  CasArgCell* tail = nullptr;
  // Cells are linked at the tail, which keeps the argument order, and the list is followed by a
  // loop, so recursion goes only as deep as the tree and not as far as the list is long.
  for (; cells != nullptr; cells = CasCellNext(cells)) {
    CasArgCell* c = CasNewCell(nullptr, nullptr);
    if (tail != nullptr)
      tail->next = CasRefOf(c);
    else
      head = c;
    tail = c;
    c->item = CasRefOf(CasCopyTree(CasCellItem(cells)));
  }
  return head;
}

CasNode* CasCopyTree(const CasNode* node) {
  if (node == nullptr) return nullptr;
  CasNode* n = CasCloneHead(node);
  switch (node->opcode) {
    case kOpInteger:
      n->first = CasRefOf(BigIntCopy(CasIntegerValue(node)));
      break;
    case kOpReal:
    case kOpVariable:
      // Reals and variables hold their value inside the node, in the twelve bytes from offset 4,
      // and own no other memory; CasFreeTree accordingly frees just the node for them.
      std::memcpy(reinterpret_cast<uint8_t*>(n) + 4, reinterpret_cast<const uint8_t*>(node) + 4, 12);
      break;
    case kOpString:
      n->first = CasRefOf(CasStrDup(CasStringText(node)));
      break;
    default:
      // A node without arguments works here as well, since copying null gives null and an empty
      // cell list copies to an empty one.
      n->first = CasRefOf(CasCopyTree(CasFirstArg(node)));
      n->rest = CasRefOf(CasCopyArgCells(CasRestCells(node)));
      break;
  }
  return n;
}

void CasFreeTree(CasNode* node) {
  if (node == nullptr) return;
  switch (node->opcode) {
    case kOpInteger:
      BigIntFree(CasIntegerValue(node));
      break;
    case kOpReal:
    case kOpVariable:
    case 88:
    case kOpFalse:
    case kOpTrue:
      break;
    case kOpString:
      CasFree(CasStringText(node));
      break;
    default:
      // The arguments go before the node, because their references are stored in it.
      CasFreeTree(CasFirstArg(node));
      CasFreeArgCells(CasRestCells(node));
      break;
  }
  CasFree(node);
}
