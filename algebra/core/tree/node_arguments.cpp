// Argument lists: the first argument in the node, the others in a chain of cells.
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/runtime/heap_alloc.h"

CasNode* CasAppendArg(CasNode* node, CasNode* arg) {
  if (node->count == 0)
    CasSetFirstArg(node, arg);
  else if (node->count == 1 || node->rest == 0)
    CasSetRestCells(node, CasNewCell(arg, nullptr));
  else
    CasLastCell(node)->next = CasRefOf(CasNewCell(arg, nullptr));
  ++node->count;
  return node;
}

CasNode* CasPrependArg(CasNode* node, CasNode* arg) {
  if (node->count != 0) node->rest = CasRefOf(CasNewCell(CasFirstArg(node), CasRestCells(node)));
  CasSetFirstArg(node, arg);
  ++node->count;
  return node;
}

void CasSetSecondArg(CasNode* node, CasNode* arg) { CasSetRestCells(node, CasNewCell(arg, nullptr)); }

CasNode* CasRecountArgs(CasNode* node) {
  uint16_t count = 1;
  for (const CasArgCell* c = CasRestCells(node); c != nullptr; c = CasCellNext(c)) ++count;
  node->count = count;
  return node;
}

CasArgCell* CasLastCell(const CasNode* node) {
  if (node == nullptr) return nullptr;
  CasArgCell* c = CasRestCells(node);
  while (c != nullptr && c->next != 0) c = CasCellNext(c);
  return c;
}

CasNode* CasLastArg(const CasNode* node) {
  CasArgCell* last = node->count > 1 ? CasLastCell(node) : nullptr;
  return last != nullptr ? CasCellItem(last) : CasFirstArg(node);
}

CasArgCell* CasArgsToCells(CasNode* node) {
  CasArgCell* cell = CasNewCell(CasFirstArg(node), CasRestCells(node));
  CasFreeNodeBlock(node);
  return cell;
}

CasNode* CasArgTailView(const CasNode* node) {
  CasNode* head = CasNewNode(node->opcode, static_cast<uint16_t>(node->count > 0 ? node->count - 1 : 0));
  if (const CasArgCell* second = CasRestCells(node)) {
    head->first = second->item;
    head->rest = second->next;
  }
  const CasNode* first = CasFirstArg(head);
  head->flags = first != nullptr && (first->flags & kCasConstant) != 0 ? kCasConstant : 0;
  return head;
}

CasNode* CasFlattenSameOpcode(CasNode* node) {
  if (node == nullptr || node->opcode < kCasFirstOperator || node->opcode == kOpPower || node->count == 0) return node;
  // With no argument of the node's opcode the walk below changes nothing:
  // the node is returned without making and freeing its temporary cell.
  bool nested = CasFirstArg(node) != nullptr && CasFirstArg(node)->opcode == node->opcode;
  for (const CasArgCell* c = CasRestCells(node); c != nullptr && !nested; c = CasCellNext(c))
    nested = CasCellItem(c) != nullptr && CasCellItem(c)->opcode == node->opcode;
  if (!nested) return node;
  // Walk a uniform chain that starts with a temporary cell for the first argument.
  CasArgCell* head = CasNewCell(CasFirstArg(node), CasRestCells(node));
  CasArgCell* prev = nullptr;
  CasArgCell* cur = head;
  int count = node->count;
  while (cur != nullptr) {
    CasNode* arg = CasCellItem(cur);
    if (arg == nullptr || arg->opcode != node->opcode) {
      prev = cur;
      cur = CasCellNext(cur);
      continue;
    }
    if (arg->count > 0) {
      // Its first argument takes its place and its chain is spliced in after it;
      // the merged-in arguments are not examined again.
      CasArgCell* chain = CasRestCells(arg);
      CasArgCell* last = cur;
      cur->item = arg->first;
      if (chain != nullptr) {
        last = chain;
        while (last->next != 0) last = CasCellNext(last);
        last->next = cur->next;
        cur->next = CasRefOf(chain);
      }
      count += arg->count - 1;
      CasFree(arg);
      prev = last;
      cur = CasCellNext(last);
    } else {
      CasArgCell* next = CasCellNext(cur);
      if (prev != nullptr)
        prev->next = CasRefOf(next);
      else
        head = next;
      CasFree(arg);
      CasFree(cur);
      --count;
      cur = next;
    }
  }
  node->first = head != nullptr ? head->item : 0;
  node->rest = head != nullptr ? head->next : 0;
  node->count = static_cast<uint16_t>(count);
  CasFree(head);
  return node;
}

void CasFreeArgCells(CasArgCell* cells) {
  while (cells != nullptr) {
    CasFreeTree(CasCellItem(cells));
    cells = CasFreeCell(cells);
  }
}
