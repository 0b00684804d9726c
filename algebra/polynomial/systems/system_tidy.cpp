// Preparing a system for its back-end (numerators, unknowns set aside, the
// kernel test) and tidying the solution sets that come back (11-digit
// rounding, order by left sides, duplicates and covered sets, auxiliary
// equations).
#include <vector>

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/expressions/collect_variables.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/terms/kernels.h"
#include "algebra/polynomial/systems/linear_systems.h"
#include "algebra/polynomial/terms/polynomial_terms.h"
#include "algebra/polynomial/solve/solve.h"
#include "algebra/polynomial/systems/systems.h"
#include "numbers/rounding.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {


bool Holds(const CasNode* list, const CasNode* item) {
  for (const CasNode* a : CasArgVector(list))
    if (CasTreesEqual(a, item)) return true;
  return false;
}

bool IsFreeEquation(const CasNode* e) {
  return e->opcode == kOpEqual && e->count == 2 && CasTreesEqual(CasFirstArg(e), CasGetArg(const_cast<CasNode*>(e), 1));
}

// The left side of a set member: the first argument of a relation or of a
// conjunction whose first member is one.
const CasNode* LeftSide(const CasNode* e) {
  // For a conjunction such as x > 1 and x < 3 this yields x. Members without arguments, or with an
  // opcode below kOpFraction, stand for themselves, so the sort has a key for them too.
  if (e->opcode == kOpAnd && e->count) return LeftSide(CasFirstArg(e));
  return e->count && e->opcode >= kOpFraction ? CasFirstArg(e) : e;
}

// The highest degree of the term list of e in u, or +∞ when e is not a
// polynomial in u (or its leading degree holds an infinity).
CasNode* DegreeScore(const CasNode* e, const CasNode* u) {
  CasNode* terms = CasPolynomialTerms(CasCopyTree(e), u);
  CasNode* score = nullptr;
  // A u left inside the terms means that a coefficient still depends on it, as with sin(x) for the
  // unknown x, so no finite degree describes e.
  if (terms->opcode != kOpList || CasTreeContains(u, terms)) {
    score = CasPlusInfinity();
  } else if (terms->count == 0) {
    score = CasIntZero();
  } else {
    CasNode* degree = CasFirstArg(CasFirstArg(terms));
    score = CasTreeHasOpcode(degree, kOpInfinity) ? CasPlusInfinity() : CasCopyTree(degree);
  }
  CasFreeTree(terms);
  return score;
}

}  // namespace

CasNode* CasNumeratorsOf(CasNode* equations, CasNode** denominators) {
  CasNode* numerators = NewList();
  *denominators = NewList();
  for (const CasNode* e : CasArgVector(equations)) {
    CasNode* c = CasCombine(CasCopyTree(e));
    // An equation that combines to a result word is left out of both lists, so numerator i and
    // denominator i keep belonging together.
    if (c->opcode == kOpResultWord) {
      CasFreeTree(c);
      continue;
    }
    // The strict flag is shared state: it is set only around the split, and its earlier value is
    // put back afterwards.
    const uint32_t strict = CasStrictDenominatorFlag();
    CasSetStrictDenominatorFlag(1);
    CasNode* n = nullptr;
    CasNode* d = nullptr;
    CasSplitFraction(c, &n, &d);
    CasSetStrictDenominatorFlag(strict);
    CasAppendArg(numerators, n);
    CasAppendArg(*denominators, d);
  }
  CasFreeTree(equations);
  return numerators;
}

int CasKernelsFreeOf(const CasNode* numerators, const CasNode* unknowns) {
  int free = 1;
  for (const CasNode* n : CasArgVector(numerators)) {
    CasNode* kernels = CasCollectKernels(n);
    for (const CasNode* k : CasArgVector(kernels)) {
      // A kernel that is itself an unknown is fine. With unknown x, the kernel sin(x) makes the
      // result 0, while a parameter a does not.
      if (Holds(unknowns, k)) continue;
      for (const CasNode* u : CasArgVector(unknowns))
        if (CasTreeContains(u, k)) free = 0;
    }
    CasFreeTree(kernels);
    if (!free) break;
  }
  return free;
}

CasNode* CasOrderSystemEquations(CasNode** unknowns, const CasNode* equations, int mode) {
  CasNode* set = NewList();
  CasNode* u = *unknowns;
  const uint32_t e = equations->count;
  if (mode == 1) {
    CasNode* v = CasCollectVariables(equations);
    CasNode* kept = NewList();
    // Listed unknowns that occur in no equation go straight to the set-aside list; the others are
    // kept in their order.
    for (const CasNode* x : CasArgVector(u)) CasAppendArg(Holds(v, x) ? kept : set, CasCopyTree(x));
    // Once a listed unknown is missing from the equations, the working list becomes all variables
    // that occur in them.
    if (set->count) {
      CasFreeTree(kept);
      CasFreeTree(u);
      u = v;
    } else if (u->count == e) {
      CasFreeTree(kept);
      CasFreeTree(v);
      return set;
    } else {
      for (const CasNode* x : CasArgVector(v))
        if (!Holds(kept, x)) CasAppendArg(kept, CasCopyTree(x));
      CasFreeTree(v);
      CasFreeTree(u);
      u = kept;
    }
  } else {
    CasNode* v = CasCollectVariables(equations);
    if (CasIsLinearSystem(equations, v)) {
      CasNode* kept = NewList();
      for (const CasNode* x : CasArgVector(u)) CasAppendArg(Holds(v, x) ? kept : set, CasCopyTree(x));
      for (const CasNode* x : CasArgVector(v)) {
        // Other variables fill up the list only until it is as long as the equations. With two
        // equations in x, y, z and x listed, one more variable joins x.
        if (kept->count >= e) break;
        if (!Holds(kept, x)) CasAppendArg(kept, CasCopyTree(x));
      }
      CasFreeTree(u);
      u = kept;
    }
    CasFreeTree(v);
  }
  // While there are more unknowns than equations, one is set aside per round. An unknown that
  // occurs in no equation goes first; only when there is none do the summed degree scores decide.
  while (u->count && u->count > e) {
    bool moved = false;
    for (uint32_t i = 0; i < u->count && !moved; ++i) {
      if (CasTreeContains(CasGetArg(u, i), equations)) continue;
      CasAppendArg(set, CasCopyTree(CasGetArg(u, i)));
      // CasRemoveAt may return a new list and frees the element, so u is reassigned and the copy
      // is taken beforehand.
      u = CasRemoveAt(u, i);
      moved = true;
    }
    if (moved) continue;
    uint32_t best = 0;
    CasNode* bestScore = nullptr;
    for (uint32_t i = 0; i < u->count; ++i) {
      CasNode* score = CasIntZero();
      for (const CasNode* eq : CasArgVector(equations)) score = CasAdd(score, DegreeScore(eq, CasGetArg(u, i)));
      if (bestScore == nullptr || CasCompareExpressions(bestScore, score) == 2) {
        if (bestScore != nullptr) CasFreeTree(bestScore);
        bestScore = score;
        best = i;
      } else {
        CasFreeTree(score);
      }
    }
    CasFreeTree(bestScore);
    CasAppendArg(set, CasCopyTree(CasGetArg(u, best)));
    u = CasRemoveAt(u, best);
  }
  *unknowns = u;
  return set;
}

CasNode* CasRemoveAt(CasNode* list, uint32_t i) {
  // An index past the end leaves the list as it is.
  if (i >= list->count) return list;
  if (i == 0) {
    CasFreeTree(CasPopFirstArg(list));
    return list;
  }
  // Removing a later element rebuilds the list and frees the old node, so callers must go on with
  // the returned pointer.
  CasNode* out = NewList();
  uint32_t k = 0;
  while (list->count) {
    CasNode* item = CasPopFirstArg(list);
    if (k++ == i) CasFreeTree(item);
    else CasAppendArg(out, item);
  }
  CasFreeTree(list);
  return out;
}

CasNode* CasRoundTo11Digits(CasNode* tree) {
  // The function calls itself for each argument, and the guard accompanies each level of that
  // recursion.
  CasDepthGuard guard;
  if (tree->opcode == kOpReal) {
    OBCD x = CasRealValue(tree);
    // The value is written back only when the rounding returns 0; otherwise the real stays as it
    // was.
    if (BcdRoundSignificant(&x, 12) == 0) CasSetRealValue(tree, x);  // keeps 11 digits
    return tree;
  }
  if (tree->opcode < kOpFraction || tree->opcode == kOpPi || tree->opcode == kOpEuler) return tree;
  // Nodes are changed in place, so the return value of the inner call can be ignored.
  for (CasNode* a : CasArgVector(tree)) CasRoundTo11Digits(a);
  return tree;
}

CasNode* CasSortEquations(CasNode* r) {
  if (r->opcode == kOpResultWord) return r;
  if (r->opcode != kOpList) return CasNewBinaryRaw(kOpEqual, r, CasIntZero());
  // An insertion sort: each member goes before the first placed one for which the comparison gives
  // 1, else to the end. The emptied list r is then refilled, so the same node is returned.
  std::vector<CasNode*> placed;
  while (r->count) {
    CasNode* e = CasPopFirstArg(r);
    size_t at = placed.size();
    for (size_t i = 0; i < placed.size(); ++i) {
      if (CasCompareTrees(LeftSide(e), LeftSide(placed[i])) == 1) {
        at = i;
        break;
      }
    }
    placed.insert(placed.begin() + static_cast<std::ptrdiff_t>(at), e);
  }
  for (CasNode* e : placed) CasAppendArg(r, e);
  return r;
}

CasNode* CasMergeSolutionVector(CasNode* set, CasNode* kept, CasNode* freeList) {
  for (const CasNode* w0 : CasArgVector(freeList)) {
    // The comparison uses converted copies, so that 0.5 and 1/2 can match; the set that is kept
    // retains its own numbers.
    CasNode* w = CasRealsToFractions(CasCopyTree(w0));
    CasNode* v = CasRealsToFractions(CasZeroTinyReals(CasCopyTree(set)));
    const uint32_t common = w->count < v->count ? w->count : v->count;
    // j is the position of the first free equation of w, or common when there is none. That
    // position is skipped and the others must match: [x = x, y = 2] covers [x = 5, y = 2] but not
    // [x = 5, y = 3].
    uint32_t j = common;
    for (uint32_t i = 0; i < common && j == common; ++i)
      if (IsFreeEquation(CasGetArg(w, i))) j = i;
    bool covered = true;
    for (uint32_t i = 0; i < common && covered; ++i)
      if (i != j && !CasTreesEqual(CasGetArg(w, i), CasGetArg(v, i))) covered = false;
    CasFreeTree(w);
    CasFreeTree(v);
    if (covered) {
      CasFreeTree(set);
      return kept;
    }
  }
  bool hasFree = false;
  for (const CasNode* e : CasArgVector(set))
    if (IsFreeEquation(e)) hasFree = true;
  // The copy in freeList lets this set cover those merged later; the set itself goes to kept.
  if (hasFree) CasAppendArg(freeList, CasCopyTree(set));
  CasPrependArg(kept, set);
  return kept;
}

CasNode* CasDedupSystemSolutions(CasNode* list) {
  if (list->opcode != kOpList || list->count == 0) return list;
  if (list->count == 1 && !CasTreeHasOpcode(list, kOpResultWord)) return list;
  const CasNode* first = CasFirstArg(list);
  if (first->opcode != kOpList || first->count == 0) return list;
  std::vector<CasNode*> sets;
  while (list->count) sets.push_back(CasPopFirstArg(list));
  CasFreeTree(list);
  CasNode* freeList = NewList();
  CasNode* kept = NewList();
  // Walking backwards while the merge puts sets in front keeps the input order.
  for (size_t i = sets.size(); i-- > 0;) {
    if (CasTreeHasOpcode(sets[i], kOpResultWord)) {
      CasFreeTree(sets[i]);
      continue;
    }
    kept = CasMergeSolutionVector(sets[i], kept, freeList);
  }
  std::vector<CasNode*> again;
  while (kept->count) again.push_back(CasPopFirstArg(kept));
  CasNode* kept2 = kept;
  // The second pass tests against the complete free list. For [[x = x, y = 2], [x = 5, y = 2]] the
  // second set is merged first, when freeList is still empty, and is dropped only now. The free
  // set is also covered by its own copy here.
  for (size_t i = again.size(); i-- > 0;) kept2 = CasMergeSolutionVector(again[i], kept2, freeList);
  // The free sets go back in front from their copies, since the pass above removed the ones
  // covered by them.
  for (size_t i = freeList->count; i-- > 0;) CasPrependArg(kept2, CasCopyTree(CasGetArg(freeList, static_cast<uint32_t>(i))));
  CasFreeTree(freeList);
  // With the numeric flag on, sets made only of variable = value are preferred; if there are none,
  // all sets stay.
  if (CasGetNumericSolutionFlag() && kept2->count >= 2) {
    CasNode* plain = NewList();
    for (const CasNode* s : CasArgVector(kept2)) {
      bool ok = s->opcode == kOpList;
      if (ok)
        for (const CasNode* e : CasArgVector(s))
          if (e->opcode != kOpEqual || CasFirstArg(e)->opcode != kOpVariable) ok = false;
      if (ok) CasAppendArg(plain, CasCopyTree(s));
    }
    if (plain->count) {
      CasFreeTree(kept2);
      return plain;
    }
    CasFreeTree(plain);
  }
  return kept2;
}

CasNode* CasDropAuxiliaryEquations(CasNode* list, const CasNode* unknowns) {
  if (list == nullptr || list->opcode != kOpList || list->count == 0) return list;
  CasNode* freeUnknowns = NewList();
  CasNode* left = NewList();
  // Free unknowns are gathered from all sets before any equation is dropped, because the test
  // below needs the complete list.
  while (list->count) {
    CasNode* s = CasPopFirstArg(list);
    if (s->opcode != kOpList) {
      CasAppendArg(left, s);
      continue;
    }
    if (CasTreeHasOpcode(s, kOpResultWord)) {
      CasFreeTree(s);
      continue;
    }
    for (const CasNode* e : CasArgVector(s))
      if (IsFreeEquation(e)) CasAppendArg(freeUnknowns, CasCopyTree(CasFirstArg(e)));
    CasAppendArg(left, s);
  }
  CasFreeTree(list);
  for (CasNode* s : CasArgVector(left)) {
    if (s->opcode != kOpList) continue;
    CasNode* kept = NewList();
    while (s->count) {
      CasNode* e = CasPopFirstArg(s);
      bool auxiliary = e->opcode == kOpEqual && e->count == 2 && CasFirstArg(e)->opcode == kOpVariable &&
                       !Holds(unknowns, CasFirstArg(e));
      // An auxiliary equation stays when its value depends on a free unknown. With unknowns x and
      // y, t = 2 is dropped, but t = y + 1 is kept if some set holds y = y.
      if (auxiliary)
        for (const CasNode* g : CasArgVector(freeUnknowns))
          if (CasTreeContains(g, CasGetArg(e, 1))) auxiliary = false;
      if (auxiliary) CasFreeTree(e);
      else CasAppendArg(kept, e);
    }
    while (kept->count) CasAppendArg(s, CasPopFirstArg(kept));
    CasFreeTree(kept);
  }
  CasFreeTree(freeUnknowns);
  return left;
}
