// Tidying candidate solutions: integers among reals made real, periodic
// families merged, the list put in canonical order, integer constants
// renumbered from 1; and the negation of solutions for not-equal problems.
#include <vector>

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/ordered_sets.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/expressions/collect_variables.h"
#include "algebra/polynomial/terms/integer_constants.h"
#include "algebra/polynomial/solve/solutions.h"
#include "algebra/polynomial/solve/solve.h"
#include "algebra/polynomial/solve/solve_lists.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {


int HoldsConstn(const CasNode* tree) { return CasTreeHasOpcode(tree, kOpConstn); }

int32_t ConstnIndex(const CasNode* c) { return BigIntToInt32(CasIntegerValue(CasFirstArg(c))); }

// The tree with the constant c replaced by the replacement (read), evaluated
// again; the tree itself when c does not occur.
CasNode* Substitute(CasNode* tree, const CasNode* c, const CasNode* replacement) {
  CasNode* old = Copy(c);
  CasReplaceAndReevaluate(&tree, old, replacement);
  CasFreeTree(old);
  return tree;
}

// An equation with its right side expanded.
CasNode* ExpandSides(CasNode* tree) {
  if (tree->opcode != kOpEqual) return CasEvaluateExpanded(tree);
  CasSetArg(tree, 1, CasEvaluateExpanded(CasGetArg(tree, 1)));
  return tree;
}

// Every constn node's index mapped through the table (indices first met get
// the next number), walking the tree in argument order.
void Renumber(CasNode* tree, std::vector<int32_t>* from, std::vector<int32_t>* to, int16_t* counter) {
  CasDepthGuard guard;
  if (tree->opcode == kOpConstn && tree->count == 1 && CasFirstArg(tree)->opcode == kOpInteger) {
    const int32_t k = ConstnIndex(tree);
    int32_t mapped = 0;
    for (size_t i = 0; i < from->size(); ++i)
      if ((*from)[i] == k) mapped = (*to)[i];
    if (!mapped) {
      CasSetConstnCounter(*counter);
      CasNode* fresh = CasNewConstn(1);
      *counter = CasGetConstnCounter();
      mapped = ConstnIndex(fresh);
      CasFreeTree(fresh);
      from->push_back(k);
      to->push_back(mapped);
    }
    CasNode* old = CasPopFirstArg(tree);
    CasFreeTree(old);
    CasAppendArg(tree, CasNewIntegerFromInt32(mapped));
    return;
  }
  if (tree->opcode < kOpFraction) return;
  for (CasNode* arg : CasArgVector(tree)) Renumber(arg, from, to, counter);
}

// The constants of a solution in the order of their indices.
std::vector<int32_t> ConstnIndices(const CasNode* tree) {
  std::vector<int32_t> out;
  CasNode* copy = Copy(tree);
  for (;;) {
    const CasNode* c = CasLowestConstn(copy);
    if (!c) break;
    out.push_back(ConstnIndex(c));
    CasNode* old = Copy(c);
    CasNode* zero = CasIntZero();
    CasReplaceSubtree(&copy, old, zero);
    CasFreeTree(old);
    CasFreeTree(zero);
  }
  CasFreeTree(copy);
  return out;
}

CasNode* ShiftedFamily(const CasNode* s, const CasNode* c, CasNode* replacement) {
  CasNode* shifted = ExpandSides(Substitute(Copy(s), c, replacement));
  CasFreeTree(replacement);
  return shifted;
}

}  // namespace

int CasMergeFamily(CasNode** list, CasNode** s) {
  if (!HoldsConstn(*s) || (*s)->opcode == kOpAnd) return 0;
  for (uint32_t i = 0; i < (*list)->count; ++i) {
    // A constant the lowest-constant search does not reach (one inside a
    // held power, as in x = ±(ⅇ^(90+360·n))^(1/2)) leaves no family to
    // compare: such a solution is kept as it is.
    if (CasLowestConstn(*s) == nullptr) return 0;
    CasNode* t = CasGetArg(*list, i);
    if (!HoldsConstn(t) || CasLowestConstn(t) == nullptr) continue;
    CasNode* ct = Copy(CasLowestConstn(t));
    CasNode* cs = Copy(CasLowestConstn(*s));
    if (ConstnIndex(ct) < ConstnIndex(cs)) {
      *s = Substitute(*s, cs, ct);
    } else if (ConstnIndex(cs) < ConstnIndex(ct)) {
      t = Substitute(t, ct, cs);
      CasSetArg(*list, i, t);
    }
    CasFreeTree(ct);
    const CasNode* c = cs;
    if (ConstnIndex(cs) > ConstnIndex(CasLowestConstn(*s))) c = CasLowestConstn(*s);
    CasNode* k = Copy(c);
    CasFreeTree(cs);
    // s at −k or at 2·k is t: s is the larger family and takes t's place.
    CasNode* negated = ShiftedFamily(*s, k, CasMul(CasIntMinusOne(), Copy(k)));
    CasNode* doubled = ShiftedFamily(*s, k, CasMul(CasIntTwo(), Copy(k)));
    const int sCoversT = CasTreesEqual(negated, t) || CasTreesEqual(doubled, t);
    CasFreeTree(negated);
    CasFreeTree(doubled);
    if (sCoversT) {
      CasFreeTree(k);
      CasFreeTree(t);
      CasSetArg(*list, i, *s);
      *s = nullptr;
      return 1;
    }
    // t at 2·k is s: the new family lies inside t and is dropped. So is a
    // new family that is t shifted by one whole period (s at k ± 1 is t).
    CasNode* tDoubled = ShiftedFamily(t, k, CasMul(CasIntTwo(), Copy(k)));
    int tCoversS = CasTreesEqual(tDoubled, *s);
    CasFreeTree(tDoubled);
    for (int step = 0; step < 2 && !tCoversS; ++step) {
      CasNode* shifted = ShiftedFamily(*s, k, CasAdd(Copy(k), step == 0 ? CasIntOne() : CasIntMinusOne()));
      tCoversS = CasTreesEqual(shifted, t);
      CasFreeTree(shifted);
    }
    CasFreeTree(k);
    if (tCoversS) {
      CasFreeTree(*s);
      *s = nullptr;
      return 1;
    }
  }
  return 0;
}

CasNode* CasRenameConstn(CasNode* tree, const CasNode* c) {
  if (!CasTreeContains(c, tree)) return tree;
  const int16_t saved = CasGetConstnCounter();
  CasNode* fresh = CasNewConstn(0);
  CasSetConstnCounter(saved);
  tree = Substitute(tree, c, fresh);
  CasFreeTree(fresh);
  return tree;
}

CasNode* CasRenumberConstn(CasNode* list, uint32_t halfperiod) {
  if (CasGetSolveInequalityFlag() || list->opcode == kOpResultWord || !HoldsConstn(list)) return list;
  if (CasGetSolveConditionsFlag()) halfperiod = 0;
  CasSetConstnCounter(1);
  std::vector<CasNode*> items;
  while (list->count) items.push_back(CasPopFirstArg(list));
  if (!halfperiod) {
    int16_t counter = 1;
    for (CasNode*& item : items) {
      std::vector<int32_t> from, to;
      for (int32_t k : ConstnIndices(item)) {
        // the constants of each solution in the order of their indices
        bool known = false;
        for (int32_t f : from) known = known || f == k;
        if (!known) {
          from.push_back(k);
          to.push_back(counter);
          counter = static_cast<int16_t>(counter + 1);
        }
      }
      int16_t unused = counter;
      Renumber(item, &from, &to, &unused);
      item = CasEvaluate(item);
    }
    CasSetConstnCounter(counter);
    for (CasNode* item : items) CasAppendArg(list, item);
    return list;
  }
  CasNode* one = CasNewConstn(0);
  for (CasNode*& item : items) {
    std::vector<int32_t> from, to;
    for (int32_t k : ConstnIndices(item)) {
      from.push_back(k);
      to.push_back(1);
    }
    int16_t unused = 1;
    Renumber(item, &from, &to, &unused);
    item = CasEvaluate(item);
  }
  std::vector<CasNode*> kept;
  std::vector<bool> removed(items.size(), false);
  for (size_t i = 0; i < items.size(); ++i) {
    if (removed[i]) continue;
    CasNode* s = items[i];
    CasNode* merged = nullptr;
    if (HoldsConstn(s)) {
      for (int sign : {1, -1}) {
        CasNode* shifted = ShiftedFamily(s, one, CasAdd(Copy(one), sign > 0 ? CasHalf() : CasMinusHalf()));
        for (size_t j = i + 1; j < items.size() && !merged; ++j) {
          if (removed[j] || !CasTreesEqual(shifted, items[j])) continue;
          removed[j] = true;
          CasNode* smaller = CasTreeSize(shifted) < CasTreeSize(s) ? Copy(shifted) : Copy(s);
          merged = ShiftedFamily(smaller, one, CasDiv(Copy(one), CasIntTwo()));
          CasFreeTree(smaller);
        }
        CasFreeTree(shifted);
        if (merged) break;
      }
    }
    if (merged) {
      CasFreeTree(s);
      kept.push_back(merged);
    } else {
      kept.push_back(s);
    }
  }
  for (size_t i = 0; i < items.size(); ++i)
    if (removed[i]) CasFreeTree(items[i]);
  CasFreeTree(one);
  for (CasNode* item : kept) CasAppendArg(list, item);
  return list;
}

CasNode* CasTidySolutions(CasNode* list) {
  if (list->opcode != kOpList) return list;
  CasLockArctanSimplify();
  const int inputReal = CasTreeHasOpcode(list, kOpReal);
  CasNode* result = CasNewNode(kOpList, 0);
  while (list->count) {
    CasNode* c = CasPopFirstArg(list);
    if (c->opcode == kOpEqual && CasGetArg(c, 1)->opcode == kOpInteger &&
        (inputReal || CasTreeHasOpcode(result, kOpReal))) {
      BigInt* v = CasIntegerValue(CasGetArg(c, 1));
      if (!(v->length <= 2 && BigIntToInt32(v) == 32767) && !(v->length <= 2 && BigIntToInt32(v) == -32767))
        CasSetArg(c, 1, CasApproximateTree(CasGetArg(c, 1)));
    }
    if (CasResultWordHasCode(c, kCasErrNonRealInCalc)) {
      CasFreeTree(c);
      continue;
    }
    if (CasMergeFamily(&result, &c)) continue;
    result = CasSortedInsert(result, c);
  }
  CasFreeTree(list);
  CasUnlockArctanSimplify();
  if (CasGetSolveFinalPassFlag() || result->count == 0) return result;
  CasSetConstnCounter(1);
  return CasRenumberConstn(result, 0);
}

void CasNegateEquations(CasNode** tree) {
  CasDepthGuard guard;
  CasNode* t = *tree;
  if (t->opcode == kOpEqual) {
    if (CasTreesEqual(CasGetArg(t, 0), CasGetArg(t, 1)))
      *tree = CasFailWith(t, kCasResultNoSolution);
    else
      t->opcode = kOpNotEqual;
    return;
  }
  if (t->opcode < kOpFraction) return;
  for (uint32_t i = 0; i < t->count; ++i) {
    CasNode* arg = CasGetArg(t, i);
    CasNegateEquations(&arg);
    CasSetArg(t, i, arg);
  }
}
