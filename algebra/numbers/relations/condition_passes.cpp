// The compounds and relations steps of the and / or simplification.
#include "algebra/numbers/relations/condition_passes.h"

#include "algebra/core/input/argument_lists.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/numbers/relations/relation_forms.h"

namespace {

using List = std::vector<CasNode*>;

CasNode* Arg(const CasNode* n, uint32_t i) { return CasGetArg(const_cast<CasNode*>(n), i); }
bool IsBinary(const CasNode* n, uint8_t op) { return n->opcode == op && n->count == 2; }
bool IsNotNode(const CasNode* n) { return n->opcode == kOpNot && n->count == 1; }
bool Same(const CasNode* a, const CasNode* b) { return CasConditionsEquivalent(a, b) != 0; }
bool In(int code, int a, int b) { return code == a || code == b; }

CasNode* Take(List* list, size_t i) {
  CasNode* n = (*list)[i];
  list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
  return n;
}

void Drop(List* list, size_t i) { CasFreeTree(Take(list, i)); }

// Drops r (index ri of the relations) and a member of another list.
void DropPair(List* relations, size_t ri, List* other, size_t oi) {
  Drop(relations, ri);
  Drop(other, oi);
}

// The relations list replaced by the decided word.
int Decided(CasConditionBuckets* b, CasNode* word) {
  for (CasNode* n : b->relations) CasFreeTree(n);
  b->relations.clear();
  b->relations.push_back(word);
  return 2;
}

// Two members are matching interval chains: both on one left side, the same.
bool MatchingChains(const CasNode* a, const CasNode* b) {
  if (!CasIsSimpleIntervalChain(a) || !CasIsSimpleIntervalChain(b)) return false;
  return CasTreesEqual(CasSimpleIntervalVariable(a), CasSimpleIntervalVariable(b)) != 0;
}

struct Stepper {
  CasConditionBuckets* b;
  uint8_t connective;
  int raw;
  void Classify(CasNode* n) const { CasClassifyCondition(n, b, connective, raw); }
  // The other term at index ti taken out and sorted in again.
  void ClassifyBack(size_t ti) const { Classify(Take(&b->others, ti)); }
};

// The not-rules between a compound / xor (operands p1, p2) and an other
// term t: which operand survives, or -1. With t = not(u): p1 same as u keeps
// p2, p2 same as u keeps p1. Else p1 = not(v) with v same as t keeps p2,
// p2 = not(v) keeps p1.
int NotRule(const CasNode* p1, const CasNode* p2, const CasNode* t) {
  if (IsNotNode(t)) {
    if (Same(p1, CasFirstArg(t))) return 1;
    if (Same(p2, CasFirstArg(t))) return 0;
    return -1;
  }
  if (IsNotNode(p1) && Same(CasFirstArg(p1), t)) return 1;
  if (IsNotNode(p2) && Same(CasFirstArg(p2), t)) return 0;
  return -1;
}

bool SamePair(const CasNode* a, const CasNode* b) {
  return (Same(Arg(a, 0), Arg(b, 0)) && Same(Arg(a, 1), Arg(b, 1))) || (Same(Arg(a, 0), Arg(b, 1)) && Same(Arg(a, 1), Arg(b, 0)));
}

// Phase 1 of the relations steps: r against each compound c (operands c1,
// c2), p1 = pair(r, c1) with code k1, p2 = pair(r, c2) with k2. Both
// decided: the decided word; one decided: the other combination replaces r
// and c; a code 3 or dropsCompound: c goes (it implies r under or, r
// implies it under and); both dropsRelation: r goes.
int RelationAgainstCompounds(const Stepper& s, CasNode* (*pair)(const CasNode*, const CasNode*, int*), int dropsCompound,
                             int dropsRelation) {
  List& R = s.b->relations;
  List& C = s.b->compounds;
  uint8_t compound = s.connective == kOpAnd ? kOpOr : kOpAnd;
  for (size_t i = 0; i < R.size(); ++i) {
    for (size_t j = 0; j < C.size(); ++j) {
      CasBreakCheck();
      const CasNode* c = C[j];
      if (!IsBinary(c, compound)) continue;
      int k1;
      int k2;
      CasNode* p1 = pair(R[i], Arg(c, 0), &k1);
      CasNode* p2 = pair(R[i], Arg(c, 1), &k2);
      if (k1 == 1 && k2 == 1) {
        CasFreeTree(p1);
        return Decided(s.b, p2);
      }
      if (k1 == 1 || k2 == 1) {
        CasFreeTree(k1 == 1 ? p1 : p2);
        DropPair(&R, i, &C, j);
        s.Classify(k1 == 1 ? p2 : p1);
        return 1;
      }
      CasFreeTree(p1);
      CasFreeTree(p2);
      if (In(k1, dropsCompound, 3) || In(k2, dropsCompound, 3)) {
        Drop(&C, j);
        return 1;
      }
      if (k1 == dropsRelation && k2 == dropsRelation) {
        Drop(&R, i);
        return 1;
      }
    }
  }
  return 0;
}

}  // namespace

int CasAndRelationsStep(CasConditionBuckets* b) {
  Stepper s{b, kOpAnd, 0};
  List& R = b->relations;
  List& O = b->compounds;
  // Phase 1: r against the or-compounds.
  if (int changed = RelationAgainstCompounds(s, CasAndPairStep, 2, 4)) return changed;
  // Phase 2: r and a matching interval chain distributed.
  for (size_t i = 0; i < R.size(); ++i) {
    for (size_t j = 0; j < O.size(); ++j) {
      if (!IsBinary(O[j], kOpOr) || !MatchingChains(R[i], O[j])) continue;
      CasNode* r = Take(&R, i);
      CasNode* o = Take(&O, j);
      CasNode* left = CasLogicalAnd(CasCopyTree(r), CasCopyTree(Arg(o, 0)));
      CasNode* right = CasLogicalAnd(r, CasCopyTree(Arg(o, 1)));
      CasFreeTree(o);
      s.Classify(CasLogicalOr(left, right));
      return 1;
    }
  }
  // Phase 3: r against the xor terms.
  List& X = b->xors;
  for (size_t i = 0; i < R.size(); ++i) {
    for (size_t j = 0; j < X.size(); ++j) {
      CasBreakCheck();
      const CasNode* x = X[j];
      if (!IsBinary(x, kOpXor)) continue;
      int c1;
      int c2;
      CasNode* p1 = CasAndPairStep(R[i], Arg(x, 0), &c1);
      CasNode* p2 = CasAndPairStep(R[i], Arg(x, 1), &c2);
      if (c1 == 1 && c2 == 1) {
        CasFreeTree(p1);
        return Decided(b, p2);
      }
      if (c1 == 1 || c2 == 1) {
        CasFreeTree(c1 == 1 ? p1 : p2);
        DropPair(&R, i, &X, j);
        s.Classify(c1 == 1 ? p2 : p1);
        return 1;
      }
      CasFreeTree(p1);
      CasFreeTree(p2);
      if (In(c1, 2, 3) && In(c2, 2, 3)) return Decided(b, CasNewResultWord(kCasResultFalse));
      if (In(c1, 3, 4) && In(c2, 3, 4)) {
        Drop(&R, i);
        return 1;
      }
      if (In(c1, 2, 3) || In(c2, 2, 3)) {
        CasNode* negated = CasNegatedCopy(Arg(x, In(c1, 2, 3) ? 1 : 0));
        Drop(&X, j);
        s.Classify(negated);
        return 1;
      }
    }
  }
  return 0;
}

int CasOrRelationsStep(CasConditionBuckets* b, int raw) {
  Stepper s{b, kOpOr, raw};
  List& R = b->relations;
  List& C = b->compounds;
  // Phase 1: r against the and-compounds. When r or c1 merges into a new
  // relation and r or c2 does not combine, the pair is left alone: r or
  // (c1 and c2) is (r or c1) and (r or c2), not (r or c1) or c2.
  if (int changed = RelationAgainstCompounds(s, CasOrPairStep, 4, 2)) return changed;
  // Phase 2: r and a matching interval chain, when the disjunctions stay simple.
  for (size_t i = 0; i < R.size(); ++i) {
    for (size_t j = 0; j < C.size(); ++j) {
      if (!IsBinary(C[j], kOpAnd) || !MatchingChains(R[i], C[j])) continue;
      CasNode* q1 = CasLogicalOr(CasCopyTree(R[i]), CasCopyTree(Arg(C[j], 0)));
      CasNode* q2 = CasLogicalOr(CasCopyTree(R[i]), CasCopyTree(Arg(C[j], 1)));
      bool or1 = q1->opcode == kOpOr;
      bool or2 = q2->opcode == kOpOr;
      bool simple = (!or1 && !or2) || (or1 && q2->opcode == kOpResultWord) || (or2 && q1->opcode == kOpResultWord);
      if (!simple) {
        CasFreeTree(q1);
        CasFreeTree(q2);
        continue;
      }
      DropPair(&R, i, &C, j);
      s.Classify(CasLogicalAnd(q1, q2));
      return 1;
    }
  }
  // Phase 3: r against the xor terms.
  List& X = b->xors;
  for (size_t i = 0; i < R.size(); ++i) {
    for (size_t j = 0; j < X.size(); ++j) {
      CasBreakCheck();
      const CasNode* x = X[j];
      if (!IsBinary(x, kOpXor)) continue;
      const CasNode* r = R[i];
      int complementOf = -1;
      for (int k = 0; k < 2 && complementOf < 0; ++k) {
        int a;
        int o;
        CasFreeTree(CasAndPairStep(r, Arg(x, k), &a));
        CasFreeTree(CasOrPairStep(r, Arg(x, k), &o));
        if (a == 1 && o == 1) complementOf = k;
      }
      CasNode* result = nullptr;
      if (complementOf >= 0) {
        // r or (not r xor y) is r or not y.
        CasNode* negated = CasNegatedCopy(Arg(x, 1 - complementOf));
        int code;
        result = CasOrPairStep(r, negated, &code);
        CasFreeTree(negated);
      } else {
        for (int k = 0; k < 2 && result == nullptr; ++k) {
          int code;
          CasNode* p = CasOrPairStep(r, Arg(x, k), &code);
          CasFreeTree(p);
          if (In(code, 3, 4)) result = CasOrPairStep(r, Arg(x, 1 - k), &code);
        }
      }
      if (result == nullptr) continue;
      DropPair(&R, i, &X, j);
      s.Classify(result);
      return 1;
    }
  }
  return 0;
}

namespace {

// The not-rule of the compounds steps of and and or (not u and (u or y) is
// not u and y; not u or (u and y) is not u or y): the first compound with an
// operand that an other term negates keeps its other operand; true when one
// applied.
bool NotRulesOfCompounds(const Stepper& s, uint8_t compound) {
  List& P = s.b->compounds;
  List& T = s.b->others;
  for (size_t i = 0; i < P.size(); ++i) {
    if (!IsBinary(P[i], compound)) continue;
    for (size_t j = 0; j < T.size(); ++j) {
      CasBreakCheck();
      int keep = NotRule(Arg(P[i], 0), Arg(P[i], 1), T[j]);
      if (keep < 0) continue;
      CasNode* kept = CasCopyTree(Arg(P[i], keep));
      Drop(&P, i);
      s.Classify(kept);
      s.ClassifyBack(j);
      return true;
    }
  }
  return false;
}

// Absorption: the first compound with an operand the same as an other term
// is dropped; true when one was.
bool AbsorbedByOthers(List* compounds, const List& others, uint8_t compound) {
  for (size_t i = 0; i < compounds->size(); ++i) {
    const CasNode* c = (*compounds)[i];
    if (!IsBinary(c, compound)) continue;
    for (const CasNode* t : others) {
      if (Same(Arg(c, 0), t) || Same(Arg(c, 1), t)) {
        Drop(compounds, i);
        return true;
      }
    }
  }
  return false;
}

}  // namespace

int CasAndCompoundsStep(CasConditionBuckets* b) {
  Stepper s{b, kOpAnd, 0};
  List& O = b->compounds;
  List& X = b->xors;
  List& T = b->others;
  // 1. The xor of the same pair implies the or.
  for (size_t i = 0; i < O.size(); ++i) {
    if (!IsBinary(O[i], kOpOr)) continue;
    for (const CasNode* x : X) {
      if (IsBinary(x, kOpXor) && SamePair(O[i], x)) {
        Drop(&O, i);
        return 1;
      }
    }
  }
  // 2. Absorption: t and (t or y) is t.
  if (AbsorbedByOthers(&O, T, kOpOr)) return 1;
  // 3. not u and (u or y) is not u and y.
  if (NotRulesOfCompounds(s, kOpOr)) return 1;
  // 4. The xor terms against the other terms.
  for (size_t i = 0; i < X.size(); ++i) {
    const CasNode* x = X[i];
    if (!IsBinary(x, kOpXor)) continue;
    for (size_t j = 0; j < T.size(); ++j) {
      CasBreakCheck();
      const CasNode* t = T[j];
      CasNode* add = nullptr;
      bool termFirst = true;
      if (Same(Arg(x, 0), t)) add = CasNegatedCopy(Arg(x, 1));  // t and (t xor y): t and not y
      else if (Same(Arg(x, 1), t)) add = CasNegatedCopy(Arg(x, 0));
      else {
        int keep = NotRule(Arg(x, 0), Arg(x, 1), t);  // not u and (u xor y): y and not u
        if (keep >= 0) add = CasCopyTree(Arg(x, keep));
        termFirst = false;
      }
      if (add == nullptr) continue;
      Drop(&X, i);
      if (termFirst) {
        s.ClassifyBack(j);
        s.Classify(add);
      } else {
        s.Classify(add);
        s.ClassifyBack(j);
      }
      return 1;
    }
  }
  // 5. Two or-compounds on one left side distributed.
  for (size_t i = 0; i < O.size(); ++i) {
    for (size_t j = i + 1; j < O.size(); ++j) {
      if (!IsBinary(O[i], kOpOr) || !IsBinary(O[j], kOpOr) || !MatchingChains(O[i], O[j])) continue;
      CasNode* p = Take(&O, j);
      CasNode* o = Take(&O, i);
      auto both = [&](int a, int c) { return CasLogicalAnd(CasCopyTree(Arg(o, a)), CasCopyTree(Arg(p, c))); };
      CasNode* q = CasLogicalOr(both(0, 0), both(1, 0));
      q = CasLogicalOr(q, both(0, 1));
      q = CasLogicalOr(q, both(1, 1));
      CasFreeTree(o);
      CasFreeTree(p);
      s.Classify(q);
      return 1;
    }
  }
  return 0;
}

int CasOrCompoundsStep(CasConditionBuckets* b, int raw) {
  Stepper s{b, kOpOr, raw};
  List& C = b->compounds;
  List& X = b->xors;
  List& T = b->others;
  // 1. (a and b) or (a xor b) is a or b.
  for (size_t i = 0; i < C.size(); ++i) {
    if (!IsBinary(C[i], kOpAnd)) continue;
    for (size_t j = 0; j < X.size(); ++j) {
      if (!IsBinary(X[j], kOpXor) || !SamePair(C[i], X[j])) continue;
      Drop(&X, j);
      CasNode* c = Take(&C, i);
      CasNode* c1;
      CasNode* c2;
      CasSplitBinary(c, &c1, &c2);
      s.Classify(c1);
      s.Classify(c2);
      return 1;
    }
  }
  // 2. Absorption: t or (t and y) is t.
  if (AbsorbedByOthers(&C, T, kOpAnd)) return 1;
  // 3. not u or (u and y) is not u or y.
  if (NotRulesOfCompounds(s, kOpAnd)) return 1;
  // 4. The xor terms against the other terms.
  for (size_t i = 0; i < X.size(); ++i) {
    const CasNode* x = X[i];
    if (!IsBinary(x, kOpXor)) continue;
    for (size_t j = 0; j < T.size(); ++j) {
      CasBreakCheck();
      const CasNode* t = T[j];
      if (Same(Arg(x, 0), t) || Same(Arg(x, 1), t)) {
        // t or (t xor y) is t or y.
        CasNode* xor_ = Take(&X, i);
        Drop(&T, j);
        CasNode* x1;
        CasNode* x2;
        CasSplitBinary(xor_, &x1, &x2);
        s.Classify(x2);
        s.Classify(x1);
        return 1;
      }
      // not u or (u xor y) is not u or not y; t or (not t xor y) is t or not y.
      int keep = NotRule(Arg(x, 0), Arg(x, 1), t);
      if (keep < 0) continue;
      CasNode* add = CasNegatedCopy(Arg(x, keep));
      Drop(&X, i);
      s.ClassifyBack(j);
      s.Classify(add);
      return 1;
    }
  }
  // 5. Two and-compounds on one left side, when the pairwise disjunctions stay simple.
  for (size_t i = 0; i < C.size(); ++i) {
    for (size_t j = i + 1; j < C.size(); ++j) {
      if (!IsBinary(C[i], kOpAnd) || !IsBinary(C[j], kOpAnd) || !MatchingChains(C[i], C[j])) continue;
      const CasNode* c = C[i];
      const CasNode* d = C[j];
      CasNode* q[4] = {};
      int ors = 0;
      int merged = 0;
      bool fails = false;
      const int pairs[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
      int k = 0;
      for (; k < 4 && !fails; ++k) {
        q[k] = CasLogicalOr(CasCopyTree(Arg(c, pairs[k][0])), CasCopyTree(Arg(d, pairs[k][1])));
        if (q[k]->opcode == kOpOr) ++ors;
        else if (q[k]->opcode != kOpResultWord) ++merged;
        fails = ors >= 2 || (ors == 1 && merged >= 1);
      }
      if (fails) {
        for (int m = 0; m < k; ++m) CasFreeTree(q[m]);
        continue;
      }
      Drop(&C, j);
      Drop(&C, i);
      s.Classify(CasLogicalAnd(CasLogicalAnd(CasLogicalAnd(q[0], q[1]), q[2]), q[3]));
      return 1;
    }
  }
  return 0;
}
