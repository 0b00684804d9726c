// Stand-in for the ordered insertion of the argument-list operations, until
// they arrive: the canonical order of CasCompareTrees, duplicates freed (the
// ordering of equations by their right sides is not done here).
#include "algebra/core/expression_node.h"
#include "algebra/core/ordered_set.h"
#include "algebra/core/tree_compare.h"

CasNode* CasInsertOrdered(CasNode* node, CasNode* item) {
  if (node->count == 0) return CasAppendArg(node, item);
  int r = CasCompareTrees(item, CasFirstArg(node));
  if (r == 0) {
    CasFreeTree(item);
    return node;
  }
  if (r < 0) return CasPrependArg(node, item);
  CasArgCell* prev = nullptr;
  CasArgCell* at = CasRestCells(node);
  for (; at != nullptr; prev = at, at = CasCellNext(at)) {
    r = CasCompareTrees(item, CasCellItem(at));
    if (r == 0) {
      CasFreeTree(item);
      return node;
    }
    if (r < 0) break;
  }
  CasArgCell* cell = CasNewCell(item, at);
  if (prev != nullptr)
    prev->next = CasRefOf(cell);
  else
    CasSetRestCells(node, cell);
  ++node->count;
  return node;
}
