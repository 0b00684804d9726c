/*
 * Adds to, merges, intersects, truncates and searches list nodes that serve as sets or as
 * ascending lists. The plain set operations compare x with the elements until one is equal and so
 * need no order, while the sorted ones stop early and give right answers only on ascending lists.
 * The walks share one helper that reads the first argument from the node and the others from the
 * cell chain. Operations that consume their input either move a node into the result or free it,
 * so callers must go on with the returned node.
 */
#include "algebra/core/tree/ordered_sets.h"

#include "algebra/core/input/argument_lists.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/term_order.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"

namespace {

// Calls fn on every argument in order; stops when fn answers false.
template <class Fn>
void ForEachArg(const CasNode* node, Fn&& fn) {
  // The count is tested first because an empty list has no first argument to hand to fn.
  if (node->count == 0) return;
  if (!fn(CasFirstArg(node))) return;
  for (const CasArgCell* c = CasRestCells(node); c != nullptr; c = CasCellNext(c))
    if (!fn(CasCellItem(c))) return;
}

CasNode* LeftSide(const CasNode* relation) { return CasFirstArg(relation); }
CasNode* RightSide(const CasNode* relation) { return CasCellItem(CasRestCells(relation)); }

bool IsTwoSided(const CasNode* n) { return n->count == 2 && n->rest != 0; }

// The order of e against item: 1 when e orders after item.
int CompareForInsert(const CasNode* e, const CasNode* item) {
  if (e->opcode == kOpEqual && item->opcode == kOpEqual && IsTwoSided(e) && IsTwoSided(item) &&
      CasTreesEqual(LeftSide(e), LeftSide(item))) {
    const bool itemComplex = CasTreeHasOpcode(RightSide(item), kOpComplex) != 0;
    const bool eComplex = CasTreeHasOpcode(RightSide(e), kOpComplex) != 0;
    // Real solutions go before complex ones: with equal left sides, a real e against a complex
    // item gives -1, and the insertion walks on past e.
    if (itemComplex && !eComplex) return -1;
    if (eComplex && !itemComplex) return 1;
    int r = CasCompareTerms(RightSide(e), RightSide(item));
    // A result of 0 makes the insertion free the item, so a tie in the term order between
    // different right sides is passed to the full tree comparison.
    if (r == 0 && !CasTreesEqual(RightSide(e), RightSide(item))) r = CasCompareTrees(e, item);
    return r;
  }
  return CasCompareTrees(e, item);
}

bool HoldsEqual(const CasNode* list, const CasNode* item) {
  bool found = false;
  ForEachArg(list, [&](const CasNode* e) {
    found = CasTreesEqual(e, item) != 0;
    return !found;
  });
  return found;
}

// item is an equation whose sides order equal to those of the inequality e.
bool CoveredByInequality(const CasNode* e, const CasNode* item) {
  return item->opcode == kOpEqual && (e->opcode == kOpLessEqual || e->opcode == kOpGreaterEqual) &&
         IsTwoSided(e) && IsTwoSided(item) && CasCompareTrees(LeftSide(e), LeftSide(item)) == 0 &&
         CasCompareTrees(RightSide(e), RightSide(item)) == 0;
}

}  // namespace

CasNode* CasSetAdd(CasNode* set, CasNode* x) {
  bool present = false;
  ForEachArg(set, [&](const CasNode* e) {
    present = CasCompareTrees(e, x) == 0;
    return !present;
  });
  if (present) {
    CasFreeTree(x);
    return set;
  }
  return CasAppendArg(set, x);
}

CasNode* CasSetUnion(CasNode* set, CasNode* other) {
  if (set->count == 0) {
    CasFreeNodeShell(set);
    // other is handed back as it is, so duplicates already inside it stay.
    return other;
  }
  while (other->count > 0) set = CasSetAdd(set, CasPopFirstArg(other));
  // The arguments have been popped and now belong to set or were freed as duplicates, so only the
  // shell is left to release.
  CasFreeNodeShell(other);
  return set;
}

int CasSortedContains(const CasNode* list, const CasNode* x) {
  int found = 0;
  ForEachArg(list, [&](const CasNode* e) {
    int r = CasCompareTrees(e, x);
    if (r == 0) found = 1;
    // Goes on only while elements order before x. In 1, 3, 5 the search for 2 ends at 3, and on an
    // unsorted list a later match would be missed.
    return r < 0;
  });
  return found;
}

CasNode* CasSortedFirstCommon(const CasNode* a, const CasNode* b) {
  CasNode* common = nullptr;
  ForEachArg(a, [&](const CasNode* e) {
    // The walk ends as soon as common is set, so no more than one copy is made.
    if (CasSortedContains(b, e)) common = CasCopyTree(e);
    return common == nullptr;
  });
  return common;
}

CasNode* CasSortedIntersect(CasNode* a, CasNode* b) {
  if (a->count == 0) {
    CasFreeTree(b);
    return a;
  }
  if (b->count == 0) {
    CasFreeTree(a);
    return b;
  }
  CasNode* out = CasNewNode(kOpList, 0);
  ForEachArg(a, [&](const CasNode* e) {
    // Elements are copied because a and b are both freed whole below.
    if (CasSortedContains(b, e)) CasAppendArg(out, CasCopyTree(e));
    return true;
  });
  CasFreeTree(a);
  CasFreeTree(b);
  return out;
}

CasNode* CasSortedTruncate(CasNode* list, CasNode* bound) {
  // The walk only counts, and the removal follows from the end of the list. For 1, 3, 5 with bound
  // 4, keep is 2 and the 5 is popped.
  uint16_t keep = 0;
  ForEachArg(list, [&](const CasNode* e) {
    if (CasCompareTrees(e, bound) > 0) return false;
    ++keep;
    return true;
  });
  CasFreeTree(bound);
  while (list->count > keep) CasFreeTree(CasPopLastArg(list));
  return list;
}

CasNode* CasSortedInsert(CasNode* list, CasNode* item) {
  if (list->count == 0) return CasAppendArg(list, item);
  CasArgCell* prev = nullptr;  // the cell before e; null while e is argument 0
  CasArgCell* at = nullptr;    // e's cell; null for argument 0
  CasNode* e = CasFirstArg(list);
  while (true) {
    int r = CompareForInsert(e, item);
    if (r == 0) {
      CasFreeTree(item);
      return list;
    }
    if (r > 0) {
      // Here e is the first element found to order after item. An equal element may still stand
      // elsewhere under this order, so the whole list is searched, while coverage is tested
      // against e alone: x = 3 is dropped when it would go right before x <= 3.
      if (HoldsEqual(list, item) || CoveredByInequality(e, item)) {
        CasFreeTree(item);
        return list;
      }
      if (at == nullptr) return CasPrependArg(list, item);
      // prev is null here when e sits in the first cell; the item then belongs directly after
      // argument 0, which has no cell of its own.
      CasInsertArgAfter(list, prev, item);
      return list;
    }
    prev = at;
    // Argument 0 has no cell, so the step from it leads to the head of the chain.
    at = at == nullptr ? CasRestCells(list) : CasCellNext(static_cast<const CasArgCell*>(at));
    if (at == nullptr) break;
    e = CasCellItem(at);
  }
  // Every element ordered before item, so it goes to the end.
  return CasAppendArg(list, item);
}
