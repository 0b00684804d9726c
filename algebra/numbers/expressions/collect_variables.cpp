/*
 * Walks expression trees recursively under a depth guard, for two separate purposes. One walk
 * threads a sorted list through every argument and inserts a copy of each variable met. The other
 * compares the indices of constn nodes and hands back a pointer into the tree, which stays valid
 * only as long as that tree does.
 */
#include "algebra/numbers/expressions/collect_variables.h"

#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/ordered_sets.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/tree_predicates.h"

namespace {

const CasNode* IndexOf(const CasNode* constn) { return CasHasArgs(constn) ? CasFirstArg(constn) : nullptr; }

// Held and grouping nodes are not entered, so the answer can be null even though a constn sits
// inside one of them.
const CasNode* Lowest(const CasNode* tree) {
  if (tree == nullptr) return nullptr;
  if (tree->opcode == kOpConstn) return tree;
  if (!CasHasArgs(tree) || tree->opcode == kOpHeld || tree->opcode == kOpGrouping) return nullptr;
  CasDepthGuard guard;
  const CasNode* best = nullptr;
  auto consider = [&best](const CasNode* found) {
    // The strict comparison keeps the first node found when two carry equal indices.
    if (found != nullptr && (best == nullptr || CasCompareTrees(IndexOf(found), IndexOf(best)) < 0)) best = found;
  };
  consider(Lowest(CasFirstArg(tree)));
  for (const CasArgCell* c = CasRestCells(tree); c != nullptr; c = CasCellNext(c)) consider(Lowest(CasCellItem(c)));
  return best;
}

}  // namespace

// Each call consumes the list it is given, so only the returned list may be used afterwards.
CasNode* CasCollectVariablesInto(const CasNode* tree, CasNode* list) {
  if (tree == nullptr) return list;
  switch (tree->opcode) {
    case kOpInteger:
    case kOpReal:
    case kOpString:
    case kOpFraction:
    case kOpComplex:
    case kOpPi:
    case kOpEuler:
      return list;
    case kOpVariable:
      return CasSortedInsert(list, CasCopyTree(tree));
    default:
      break;
  }
  if (!CasHasArgs(tree)) return list;
  CasDepthGuard guard;
  list = CasCollectVariablesInto(CasFirstArg(tree), list);
  for (const CasArgCell* c = CasRestCells(tree); c != nullptr; c = CasCellNext(c))
    list = CasCollectVariablesInto(CasCellItem(c), list);
  return list;
}

CasNode* CasCollectVariables(const CasNode* tree) { return CasCollectVariablesInto(tree, CasNewNode(kOpList, 0)); }

const CasNode* CasLowestConstn(const CasNode* tree) {
  // The search for the opcode first spares trees without any constn the index comparisons.
  if (tree == nullptr || !CasTreeHasOpcode(tree, kOpConstn)) return nullptr;
  return Lowest(tree);
}
