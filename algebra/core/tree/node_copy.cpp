// Deep copy and free of expression trees. The copy recurses under the
// kernel's depth bound; the free walks without recursion, so that a tree of
// any depth can be released, also while a calculation is abandoned.
#include <cstring>

#include "algebra/core/tree/expression_node.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/numbers/integers/bigint.h"

CasNode* CasCloneHead(const CasNode* node) {
  if (node == nullptr) return nullptr;
  CasNode* n = CasNewNode(node->opcode, node->count);
  n->flags = node->flags;
  return n;
}

CasArgCell* CasCopyArgCells(const CasArgCell* cells) {
  CasArgCell* head = nullptr;
  CasArgCell* tail = nullptr;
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
  CasDepthGuard guard;
  CasNode* n = CasCloneHead(node);
  switch (node->opcode) {
    case kOpInteger:
      n->first = CasRefOf(BigIntCopy(CasIntegerValue(node)));
      break;
    case kOpReal:
    case kOpVariable:
      std::memcpy(reinterpret_cast<uint8_t*>(n) + 4, reinterpret_cast<const uint8_t*>(node) + 4, 12);
      break;
    case kOpString:
      n->first = CasRefOf(CasStrDup(CasStringText(node)));
      break;
    default:
      n->first = CasRefOf(CasCopyTree(CasFirstArg(node)));
      n->rest = CasRefOf(CasCopyArgCells(CasRestCells(node)));
      break;
  }
  return n;
}

void CasFreeTree(CasNode* node) {
  // Nodes waiting to be freed form a stack linked through their spare word,
  // which no node needs any more once it is on its way out.
  CasNode* pending = nullptr;
  auto push = [&pending](CasNode* n) {
    if (n == nullptr) return;
    n->spare = CasRefOf(pending);
    pending = n;
  };
  push(node);
  while (pending != nullptr) {
    CasNode* n = pending;
    pending = CasNodeAt(n->spare);
    switch (n->opcode) {
      case kOpInteger:
        BigIntFree(CasIntegerValue(n));
        break;
      case kOpReal:
      case kOpVariable:
      case kOpMarker:
      case kOpFalse:
      case kOpTrue:
        break;
      case kOpString:
        CasFree(CasStringText(n));
        break;
      default:
        push(CasFirstArg(n));
        for (CasArgCell* c = CasRestCells(n); c != nullptr; c = CasFreeCell(c)) push(CasCellItem(c));
        break;
    }
    CasFreeNodeBlock(n);
  }
}
