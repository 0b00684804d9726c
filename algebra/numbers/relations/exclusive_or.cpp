// Exclusive or: the five term lists, cancelling, grouping by left side, the
// rewrite rules and the pass loop with its parity.
#include "algebra/numbers/relations/exclusive_or.h"

#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/numbers/relations/logical_operators.h"
#include "algebra/numbers/relations/relation_forms.h"
#include "algebra/numbers/relations/relation_forms.h"
#include "algebra/numbers/relations/relations.h"

namespace {

using List = std::vector<CasNode*>;

// The pass budget of the xor loop.
constexpr int kXorPasses = 50;

// The child returned still belongs to its parent. Code that hands it to a consuming function must
// copy it first, or put the result back in its place as SplitChainHalves does.
CasNode* Arg(const CasNode* n, uint32_t i) { return CasGetArg(const_cast<CasNode*>(n), i); }
bool IsBinary(const CasNode* n, uint8_t op) { return n->opcode == op && n->count == 2; }
bool IsNotNode(const CasNode* n) { return n->opcode == kOpNot && n->count == 1; }
bool IsRelation2(const CasNode* n) { return CasIsRelation(n) && n->count == 2; }
// Equality here is CasConditionsEquivalent, which also accepts swapped operands and equivalent
// relations, not only identical trees.
bool Same(const CasNode* a, const CasNode* b) { return CasConditionsEquivalent(a, b) != 0; }
bool SameRelation(const CasNode* r, const CasNode* x) { return IsRelation2(x) && CasRelationsEquivalent(r, x); }

// ¬x the same as t.
bool NegationSame(const CasNode* x, const CasNode* t) {
  // The negation is built on a copy, so x stays intact in its list; the copy lives only for this
  // comparison.
  CasNode* n = CasNegatedCopy(x);
  bool same = Same(n, t);
  CasFreeTree(n);
  return same;
}

// Removes the entry without freeing it, so the caller owns the node from here on. Later entries
// move down by one, which is why callers holding two indexes of one list take the higher one
// first.
CasNode* Take(List* list, size_t i) {
  CasNode* n = (*list)[i];
  list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
  return n;
}

// The source is emptied after the move so that no tree is owned by two lists.
void Append(List* to, List* from) {
  to->insert(to->end(), from->begin(), from->end());
  from->clear();
}

void FreeList(List* list) {
  for (CasNode* n : *list) CasFreeTree(n);
  list->clear();
}

bool AllEmpty(const CasXorTerms& t) {
  return t.relations.empty() && t.chains.empty() && t.ands.empty() && t.ors.empty() && t.rest.empty();
}

// The sum of three parities, so 0 to 3; callers add it to their own parity. Relations and chains
// are left out because CasXorGroupByVariable folds those by left side.
int CancelCompounds(CasXorTerms* t) {
  return CasCancelComplementPairs(&t->ands) + CasCancelComplementPairs(&t->ors) + CasCancelComplementPairs(&t->rest);
}

// The two standardised halves of a chained inequality as an and node.
CasNode* SplitChainHalves(CasNode* chain) {
  CasNode* both = CasSplitChainedInequality(chain);
  // The halves are standardised in place only when the split really gave an and node; another
  // result is handed back as it is.
  if (IsBinary(both, kOpAnd)) {
    CasSetArg(both, 0, CasRelationToStandardForm(Arg(both, 0)));
    CasSetArg(both, 1, CasRelationToStandardForm(Arg(both, 1)));
  }
  return both;
}

int Parity(int count) { return count % 2; }

}  // namespace

void CasFreeXorTerms(CasXorTerms* t) {
  FreeList(&t->relations);
  FreeList(&t->chains);
  FreeList(&t->ands);
  FreeList(&t->ors);
  FreeList(&t->rest);
}

// Each call consumes node: it ends up in a list, is taken apart, or is freed. The count is not
// reduced modulo 2. For not (x xor not y) the outer not gives 1 and the inner not gives 1, so the
// answer is 2 and the lists hold x and y: the two negations cancel.
int CasClassifyLogicalTerms(CasNode* node, CasXorTerms* t) {
  CasDepthGuard guard;
  uint8_t op = node->opcode;
  if ((op == kOpEqual || op == kOpNotEqual) && node->count == 2) {
    t->relations.push_back(CasRelationToStandardForm(node));
    return 0;
  }
  if (CasIsInequalityOpcode(op) && node->count == 2) {
    // A chained inequality such as 1 < x < 3 is an inequality with another inequality as one
    // operand, on either side. It becomes an and of two relations and so belongs with the chains.
    bool chained = CasIsInequalityOpcode(Arg(node, 0)->opcode) || CasIsInequalityOpcode(Arg(node, 1)->opcode);
    if (chained) CasInsertRelation(&t->chains, SplitChainHalves(node));
    else CasInsertRelation(&t->relations, CasRelationToStandardForm(node));
    return 0;
  }
  if (IsBinary(node, kOpAnd) || IsBinary(node, kOpOr)) {
    // An and / or tree that already describes an interval on one left side is kept whole, so that
    // the grouping can combine it with relations on that side.
    if (CasIsSimpleIntervalChain(node)) t->chains.push_back(node);
    else (op == kOpAnd ? t->ands : t->ors).push_back(node);
    return 0;
  }
  if (IsNotNode(node) || IsBinary(node, kOpXor)) {
    // Nested terms are gathered in lists of their own and then appended, so they stand behind the
    // terms that were already there.
    CasXorTerms fresh;
    // not y is y xor true, so the not itself counts as one true and only y is sorted further.
    int count = IsNotNode(node) ? 1 : 0;
    if (IsNotNode(node)) {
      count += CasClassifyLogicalTerms(CasUnwrapFirstArg(node), &fresh);
    } else {
      CasNode* a;
      CasNode* b;
      CasSplitBinary(node, &a, &b);
      count += CasClassifyLogicalTerms(a, &fresh);
      count += CasClassifyLogicalTerms(b, &fresh);
    }
    Append(&t->relations, &fresh.relations);
    Append(&t->chains, &fresh.chains);
    Append(&t->ands, &fresh.ands);
    Append(&t->ors, &fresh.ors);
    Append(&t->rest, &fresh.rest);
    return count;
  }
  // A true value is counted once (not kept as a term as well); a false one drops out.
  if (CasIsTrueValue(node)) {
    CasFreeTree(node);
    return 1;
  }
  if (CasIsFalseValue(node)) {
    CasFreeTree(node);
    return 0;
  }
  t->rest.push_back(node);
  return 0;
}

// p xor p is false and simply vanishes, while p xor not p is true and must be remembered by the
// caller. From p, p, p one p is left with answer 0; from p, not p, q only q is left with answer 1.
int CasCancelComplementPairs(List* list) {
  int count = 0;
  bool removed = true;
  // Each removal changes the indexes, so the scan starts afresh; every round that removes
  // something shortens the list by two, which ends the loop.
  while (removed && list->size() >= 2) {
    removed = false;
    for (size_t i = 0; i < list->size() && !removed; ++i) {
      for (size_t j = i + 1; j < list->size() && !removed; ++j) {
        CasBreakCheck();
        bool equal = Same((*list)[i], (*list)[j]);
        // The negation is only built when the two are not already equal, since it costs a copy of
        // the tree.
        bool complement = !equal && NegationSame((*list)[j], (*list)[i]);
        if (!equal && !complement) continue;
        // j is greater than i, so it goes first; taking i first would shift the entry at j.
        CasFreeTree(Take(list, j));
        CasFreeTree(Take(list, i));
        if (complement) ++count;
        removed = true;
      }
    }
  }
  return Parity(count);
}

// Each round picks the left side of the first remaining term, collects all terms sharing it and
// folds them into one condition. Relations supply the key as long as there are some, then the
// chains.
void CasXorGroupByVariable(CasXorTerms* t, int* parity) {
  List aside;
  while (!t->relations.empty() || !t->chains.empty()) {
    CasBreakCheck();
    const CasNode* key = !t->relations.empty() ? Arg(t->relations[0], 0) : CasFirstRelationLeft(t->chains[0]);
    // A chain without a usable left side cannot be grouped. It is set aside unchanged, which also
    // lets the loop move on to the next one.
    if (key == nullptr) {
      aside.push_back(Take(&t->chains, 0));
      continue;
    }
    CasNode* keyCopy = CasCopyTree(key);
    List group;
    // The index only advances when nothing is taken, because the next entry slides into the freed
    // place.
    for (size_t i = 0; i < t->relations.size();) {
      if (CasTreesEqual(Arg(t->relations[i], 0), keyCopy)) group.push_back(Take(&t->relations, i));
      else ++i;
    }
    for (size_t i = 0; i < t->chains.size();) {
      const CasNode* left = CasFirstRelationLeft(t->chains[i]);
      if (left != nullptr && CasTreesEqual(left, keyCopy)) group.push_back(Take(&t->chains, i));
      else ++i;
    }
    CasFreeTree(keyCopy);
    // The group has at least one member, since the term that supplied the key matches its own left
    // side.
    CasNode* acc = group[0];
    for (size_t i = 1; i < group.size(); ++i) {
      // acc xor g = (not acc and g) or (acc and not g).
      CasNode* g = group[i];
      // This line works on copies because acc and g are both needed again; the next line consumes
      // the originals. For x < 3 xor x < 5 the left part is x >= 3 and x < 5, the right part x < 3
      // and x >= 5 is empty, and the interval from 3 up to 5 remains.
      CasNode* left = CasLogicalAnd(CasNegatedCopy(acc), CasCopyTree(g));
      CasNode* right = CasLogicalAnd(acc, CasNegateLogical(g));
      acc = CasLogicalOr(left, right);
    }
    aside.push_back(acc);
  }
  // The folded conditions return to the lists only now. Put back inside the loop they would be
  // picked as a key again and the loop would not end.
  for (CasNode* r : aside) {
    // A fold can decide the whole group: x < 3 xor x >= 3 is true and adds one to the parity,
    // while a false fold changes nothing.
    if (CasIsTrueValue(r)) {
      ++*parity;
      CasFreeTree(r);
    } else if (CasIsFalseValue(r)) {
      CasFreeTree(r);
    } else if (IsRelation2(r)) {
      t->relations.push_back(r);
    } else {
      t->chains.push_back(r);
    }
  }
}

namespace {

// Classifies a rewritten term back; its trues go to the parity, since the
// lists keep no true term.
void ClassifyBack(CasNode* n, CasXorTerms* t, int* parity) { *parity += CasClassifyLogicalTerms(n, t); }

}  // namespace

// At most one rewrite is made per call. The rewrite takes entries out and may add new ones to the
// lists being scanned, so the function returns at once and the pass loop calls it again.
int CasXorCompoundsStep(CasXorTerms* t, int* parity) {
  List& A = t->ands;
  List& O = t->ors;
  List& T = t->rest;
  // 1. (a1 and a2) xor (a1 or a2) is a1 xor a2; with the negated pair, true.
  for (size_t i = 0; i < A.size(); ++i) {
    for (size_t j = 0; j < O.size(); ++j) {
      CasBreakCheck();
      const CasNode* a = A[i];
      const CasNode* o = O[j];
      // Both operand orders are tried, as and and or are commutative.
      bool samePair = (Same(Arg(a, 0), Arg(o, 0)) && Same(Arg(a, 1), Arg(o, 1))) ||
                      (Same(Arg(a, 0), Arg(o, 1)) && Same(Arg(a, 1), Arg(o, 0)));
      if (samePair) {
        CasFreeTree(Take(&O, j));
        CasNode* a1;
        CasNode* a2;
        // The or node is freed and the operands of the and node are reused as the two new terms.
        // They are classified separately, because they stay joined by xor.
        CasSplitBinary(Take(&A, i), &a1, &a2);
        ClassifyBack(a1, t, parity);
        ClassifyBack(a2, t, parity);
        return 1;
      }
      // not p or not q is the negation of p and q, so the two terms differ for every value and
      // together give one true.
      bool negatedPair = (NegationSame(Arg(o, 0), Arg(a, 0)) && NegationSame(Arg(o, 1), Arg(a, 1))) ||
                         (NegationSame(Arg(o, 1), Arg(a, 0)) && NegationSame(Arg(o, 0), Arg(a, 1)));
      if (negatedPair) {
        CasFreeTree(Take(&O, j));
        CasFreeTree(Take(&A, i));
        ++*parity;
        return 1;
      }
    }
  }
  // 2. An and-term against a rest term.
  for (size_t i = 0; i < A.size(); ++i) {
    for (size_t j = 0; j < T.size(); ++j) {
      CasBreakCheck();
      const CasNode* a = A[i];
      const CasNode* x = T[j];
      // The rules, with x the rest term: (x and p) xor x is not p and x; (not x and p) xor x is p
      // or x. In the second, a true x makes the and false and the whole true, and a false x leaves
      // p.
      CasNode* result = nullptr;
      if (Same(Arg(a, 0), x)) result = CasLogicalAnd(CasNegatedCopy(Arg(a, 1)), CasCopyTree(x));
      else if (Same(Arg(a, 1), x)) result = CasLogicalAnd(CasNegatedCopy(Arg(a, 0)), CasCopyTree(x));
      else if (NegationSame(Arg(a, 0), x)) result = CasLogicalOr(CasCopyTree(Arg(a, 1)), CasCopyTree(x));
      else if (NegationSame(Arg(a, 1), x)) result = CasLogicalOr(CasCopyTree(Arg(a, 0)), CasCopyTree(x));
      if (result == nullptr) continue;
      // The result was built from copies, so the two source terms can be freed now and not before.
      CasFreeTree(Take(&T, j));
      CasFreeTree(Take(&A, i));
      ClassifyBack(result, t, parity);
      return 1;
    }
  }
  // 3. An or-term against a rest term.
  for (size_t i = 0; i < O.size(); ++i) {
    for (size_t j = 0; j < T.size(); ++j) {
      CasBreakCheck();
      const CasNode* o = O[i];
      const CasNode* x = T[j];
      // The rules here: (x or p) xor x is p and not x; (not x or p) xor x is not (p and x). In the
      // second, a true x leaves p xor true, and a false x makes the or true.
      CasNode* result = nullptr;
      if (Same(Arg(o, 0), x)) result = CasLogicalAnd(CasCopyTree(Arg(o, 1)), CasNegatedCopy(x));
      else if (Same(Arg(o, 1), x)) result = CasLogicalAnd(CasCopyTree(Arg(o, 0)), CasNegatedCopy(x));
      else if (NegationSame(Arg(o, 0), x)) result = CasNegateLogical(CasLogicalAnd(CasCopyTree(Arg(o, 1)), CasCopyTree(x)));
      else if (NegationSame(Arg(o, 1), x)) result = CasNegateLogical(CasLogicalAnd(CasCopyTree(Arg(o, 0)), CasCopyTree(x)));
      if (result == nullptr) continue;
      CasFreeTree(Take(&T, j));
      CasFreeTree(Take(&O, i));
      ClassifyBack(result, t, parity);
      return 1;
    }
  }
  return 0;
}

namespace {

// A relation (or chain) r against an and-term: nullptr when no rule applies.
CasNode* AgainstAnd(const CasNode* r, const CasNode* a, bool (*same)(const CasNode*, const CasNode*)) {
  // With q the other operand, (r and q) xor r is r and not q, and (not r and q) xor r is r or q.
  // The negated copy serves both comparisons with not r and is freed on every path; r and a are
  // only read.
  CasNode* negated = CasNegatedCopy(r);
  CasNode* result = nullptr;
  if (same(r, Arg(a, 0))) result = CasLogicalAnd(CasCopyTree(Arg(a, 0)), CasNegatedCopy(Arg(a, 1)));
  else if (same(r, Arg(a, 1))) result = CasLogicalAnd(CasNegatedCopy(Arg(a, 0)), CasCopyTree(Arg(a, 1)));
  else if (same(negated, Arg(a, 0))) result = CasLogicalOr(CasCopyTree(r), CasCopyTree(Arg(a, 1)));
  else if (same(negated, Arg(a, 1))) result = CasLogicalOr(CasCopyTree(r), CasCopyTree(Arg(a, 0)));
  CasFreeTree(negated);
  return result;
}

// The counterpart for an or-term: (r or q) xor r is not r and q, and (not r or q) xor r is not r
// or not q. For x < 3 or y against x < 3 that leaves x >= 3 and y.
CasNode* AgainstOr(const CasNode* r, const CasNode* o, bool (*same)(const CasNode*, const CasNode*)) {
  CasNode* negated = CasNegatedCopy(r);
  CasNode* result = nullptr;
  if (same(r, Arg(o, 0))) result = CasLogicalAnd(CasNegatedCopy(Arg(o, 0)), CasCopyTree(Arg(o, 1)));
  else if (same(r, Arg(o, 1))) result = CasLogicalAnd(CasCopyTree(Arg(o, 0)), CasNegatedCopy(Arg(o, 1)));
  else if (same(negated, Arg(o, 0))) result = CasLogicalOr(CasCopyTree(Arg(o, 0)), CasNegatedCopy(Arg(o, 1)));
  else if (same(negated, Arg(o, 1))) result = CasLogicalOr(CasNegatedCopy(Arg(o, 0)), CasCopyTree(Arg(o, 1)));
  CasFreeTree(negated);
  return result;
}

// The test on r matters because this is also called with a negated copy, which need not be a
// relation with two operands.
bool SameRelationFn(const CasNode* r, const CasNode* x) { return IsRelation2(r) && SameRelation(r, x); }
bool SameConditionFn(const CasNode* a, const CasNode* b) { return Same(a, b); }

// The rules of one kind of term (relations or chains) against and- or or-terms.
bool RelationRule(CasXorTerms* t, List* terms, List* compounds, bool andTerms, bool (*same)(const CasNode*, const CasNode*)) {
  for (size_t i = 0; i < terms->size(); ++i) {
    for (size_t j = 0; j < compounds->size(); ++j) {
      CasBreakCheck();
      CasNode* result = andTerms ? AgainstAnd((*terms)[i], (*compounds)[j], same) : AgainstOr((*terms)[i], (*compounds)[j], same);
      if (result == nullptr) continue;
      // terms and compounds are different lists, so the order of these two removals is free; both
      // must follow the building of the result, which copied from them.
      CasFreeTree(Take(compounds, j));
      CasFreeTree(Take(terms, i));
      int unused = 0;
      ClassifyBack(result, t, &unused);
      return true;
    }
  }
  return false;
}

}  // namespace

// The and-terms are tried before the or-terms, and relations before chains. The first rule that
// applies ends the step, so one call makes at most one rewrite.
int CasXorRelationsStep(CasXorTerms* t) {
  if (RelationRule(t, &t->relations, &t->ands, true, SameRelationFn)) return 1;
  if (RelationRule(t, &t->chains, &t->ands, true, SameConditionFn)) return 1;
  if (RelationRule(t, &t->relations, &t->ors, false, SameRelationFn)) return 1;
  if (RelationRule(t, &t->chains, &t->ors, false, SameConditionFn)) return 1;
  return 0;
}

CasNode* CasXorAbsorbTrue(CasXorTerms* t) {
  // Terms with a not operand come first, because negating them removes a not: the negation of not
  // p and q is p or not q.
  for (size_t i = 0; i < t->ands.size(); ++i) {
    const CasNode* a = t->ands[i];
    if (IsNotNode(Arg(a, 0)) || IsNotNode(Arg(a, 1))) {
      // not(p and q) with one not operand, written as an or.
      bool first = IsNotNode(Arg(a, 0));
      // The not operand gives its inner condition and the other one is negated. When both are not
      // nodes, the first is unwrapped and the second goes through CasNegatedCopy.
      CasNode* p = first ? CasCopyTree(CasFirstArg(Arg(a, 0))) : CasNegatedCopy(Arg(a, 0));
      CasNode* q = first ? CasNegatedCopy(Arg(a, 1)) : CasCopyTree(CasFirstArg(Arg(a, 1)));
      CasFreeTree(Take(&t->ands, i));
      return CasLogicalOr(p, q);
    }
  }
  for (size_t i = 0; i < t->ors.size(); ++i) {
    const CasNode* o = t->ors[i];
    if (IsNotNode(Arg(o, 0)) || IsNotNode(Arg(o, 1))) {
      // The same by De Morgan for an or: the negation of not p or q is p and not q.
      bool first = IsNotNode(Arg(o, 0));
      CasNode* p = first ? CasCopyTree(CasFirstArg(Arg(o, 0))) : CasNegatedCopy(Arg(o, 0));
      CasNode* q = first ? CasNegatedCopy(Arg(o, 1)) : CasCopyTree(CasFirstArg(Arg(o, 1)));
      CasFreeTree(Take(&t->ors, i));
      return CasLogicalAnd(p, q);
    }
  }
  if (!t->relations.empty()) {
    // The negated relation goes straight back to its list and nullptr tells the caller that the
    // true is spent.
    t->relations.push_back(CasNegateLogical(Take(&t->relations, 0)));
    return nullptr;
  }
  // A negated chain may change its shape, so it is returned for a new classification instead of
  // being put back here.
  if (!t->chains.empty()) return CasNegateLogical(Take(&t->chains, 0));
  if (!t->rest.empty()) {
    // The term must not be classified again: a resulting not y would be unwrapped, and the true
    // just absorbed would be counted once more.
    t->rest.push_back(CasNegateLogical(Take(&t->rest, 0)));
    return nullptr;
  }
  if (!t->ands.empty()) return CasNegateLogical(Take(&t->ands, 0));
  if (!t->ors.empty()) return CasNegateLogical(Take(&t->ors, 0));
  t->rest.push_back(CasNewResultWord(kCasResultTrue));
  return nullptr;
}

CasNode* CasAssembleXorBuckets(CasXorTerms* t) {
  List* lists[] = {&t->relations, &t->chains, &t->ands, &t->ors, &t->rest};
  CasNode* result = nullptr;
  for (List* list : lists) {
    CasNode* folded;
    // The return value can be ignored, since under xor no truth value decides a whole list. folded
    // is nullptr for a list with nothing left.
    CasFoldConditionList(list, kOpXor, &folded);
    if (folded == nullptr) continue;
    result = result == nullptr ? folded : CasNewBinaryRaw(kOpXor, result, folded);
  }
  return result != nullptr ? result : CasNewResultWord(kCasResultUndefined);
}

// Simple cases are settled on the prepared operands first. Otherwise both are sorted into the
// lists, the passes run until nothing changes or the budget is spent, and an odd parity is then
// worked into one of the terms.
CasNode* CasLogicalXor(CasNode* a, CasNode* b) {
  a = CasPrepareCondition(a);
  b = CasPrepareCondition(b);
  // Errors are tested before the truth values, so an error xor true stays that error; with two
  // errors the one of a is kept.
  if (CasIsErrorValue(a)) {
    CasFreeTree(b);
    return a;
  }
  if (CasIsErrorValue(b)) {
    CasFreeTree(a);
    return b;
  }
  if (CasIsTrueValue(a)) {
    CasFreeTree(a);
    return CasNegateLogical(b);
  }
  if (CasIsTrueValue(b)) {
    CasFreeTree(b);
    return CasNegateLogical(a);
  }
  if (CasIsFalseValue(a)) {
    CasFreeTree(a);
    return b;
  }
  if (CasIsFalseValue(b)) {
    CasFreeTree(b);
    return a;
  }
  if (Same(a, b)) return CasFreeTwoAndResultWord(a, b, kCasResultFalse);
  if ((IsNotNode(a) && Same(CasFirstArg(a), b)) || (IsNotNode(b) && Same(CasFirstArg(b), a)))
    return CasFreeTwoAndResultWord(a, b, kCasResultTrue);

  CasXorTerms t;
  int parity = CasClassifyLogicalTerms(a, &t);
  parity += CasClassifyLogicalTerms(b, &t);
  parity += CancelCompounds(&t);
  // The budget covers the whole call. It is not refilled when a negated term sends the outer loop
  // round again.
  int passes = kXorPasses;
  for (;;) {
    while (passes > 0) {
      --passes;
      CasBreakCheck();
      CasXorGroupByVariable(&t, &parity);
      int compounds = CasXorCompoundsStep(&t, &parity);
      // A rewrite may have produced a term that cancels against one already present, so the pairs
      // are looked for again, and the new trues join the parity.
      if (compounds) parity += CancelCompounds(&t);
      int relations = CasXorRelationsStep(&t);
      if (relations) parity += CancelCompounds(&t);
      if (compounds || relations) CasXorGroupByVariable(&t, &parity);
      else break;
    }
    // With no terms left the parity alone is the result: odd is true, even is false. This has to
    // precede the assembly, which answers Undefined for empty lists.
    if (AllEmpty(t)) return CasNewResultWord(Parity(parity) ? kCasResultTrue : kCasResultFalse);
    if (Parity(parity) == 0) return CasAssembleXorBuckets(&t);
    CasNode* term = CasXorAbsorbTrue(&t);
    if (term == nullptr) return CasAssembleXorBuckets(&t);
    // The parity is set and not added to: the old odd count was used up by the negation, so only
    // trues found inside the negated term count now.
    parity = CasClassifyLogicalTerms(term, &t);
    if (passes == 0) {
      // The budget is spent: the chain as assembled, which holds the
      // negated term already; only a true its classification still owes
      // negates it once more.
      CasNode* chain = CasAssembleXorBuckets(&t);
      return Parity(parity) ? CasNegateLogical(chain) : chain;
    }
  }
}
