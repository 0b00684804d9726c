// The placeholder of a family's constant and the integer range of the
// constant between two bounds.
#include "algebra/numbers/extrema/extremum_candidates.h"

#include <utility>

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/polynomial/gcd/square_free.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {


// Replaces the first constn node met depth first under *slot by a copy of
// replacement; the node is handed to *out when out is set, else freed.
bool ReplaceIn(CasRef* slot, const CasNode* replacement, CasNode** out) {
  CasDepthGuard guard;
  CasNode* n = CasNodeAt(*slot);
  if (n == nullptr) return false;
  if (n->opcode == kOpConstn) {
    if (out != nullptr)
      *out = n;
    else
      CasFreeTree(n);
    *slot = CasRefOf(CasCopyTree(replacement));
    return true;
  }
  if (n->opcode < kOpFraction) return false;
  // The address of the link is passed down, not the node, so the copy is written straight into the
  // parent's first or item field. The first success ends the walk at every level, which limits the
  // change to one node.
  if (ReplaceIn(&n->first, replacement, out)) return true;
  for (CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c))
    if (ReplaceIn(&c->item, replacement, out)) return true;
  return false;
}

// 0 when a constn node under t differs from *first (set by the first one met).
bool AllConstnEqual(const CasNode* t, const CasNode** first) {
  CasDepthGuard guard;
  if (t == nullptr) return true;
  if (t->opcode == kOpConstn) {
    // The first constn met becomes the reference for the whole walk; *first points into the tree
    // and is not a copy.
    if (*first == nullptr) *first = t;
    return CasTreesEqual(*first, t) != 0;
  }
  if (t->opcode < kOpFraction) return true;
  if (!AllConstnEqual(CasFirstArg(t), first)) return false;
  for (CasArgCell* c = CasRestCells(t); c != nullptr; c = CasCellNext(c))
    if (!AllConstnEqual(CasCellItem(c), first)) return false;
  return true;
}

// k of the list {m = k}, made exact; nullptr for any other form.
CasNode* BoundOf(const CasNode* list) {
  if (Op(list) != kOpList || list->count != 1) return nullptr;
  const CasNode* equation = CasFirstArg(list);
  if (Op(equation) != kOpEqual || Op(CasFirstArg(equation)) != kOpVariable) return nullptr;
  // Exact fractions keep the later floor and comparison free of rounding: a bound 2.5 is handled
  // as 5/2.
  return CasRealsToFractions(CasCopyTree(CasLastArg(equation)));
}

CasNode* Floor(CasNode* x) { return CasApplyOperator(CasNewUnary(kOpIntg, x)); }

}  // namespace

int CasReplaceFirstConstn(CasNode** tree, const CasNode* replacement) {
  // The root has no parent link, so a local slot takes its place. *tree is read back afterwards
  // because the root itself may have been the constn that was replaced.
  CasRef slot = CasRefOf(*tree);
  bool replaced = ReplaceIn(&slot, replacement, nullptr);
  *tree = CasNodeAt(slot);
  return replaced ? 1 : 0;
}

int CasTakeFirstConstn(CasNode** tree, CasNode** out, const CasNode* replacement) {
  CasRef slot = CasRefOf(*tree);
  bool replaced = ReplaceIn(&slot, replacement, out);
  *tree = CasNodeAt(slot);
  return replaced ? 1 : 0;
}

int CasHasSingleConstn(const CasNode* tree) {
  const CasNode* first = nullptr;
  // A tree without constn also passes AllConstnEqual, so first must have been set as well.
  return AllConstnEqual(tree, &first) && first != nullptr ? 1 : 0;
}

// Works on exact copies of the two bounds, so both arguments can be freed at once. With bounds 1/2
// and 7/2 the low end is 1, the high end 3, the span 2, and the list {1, 2, 3}.
CasNode* CasIntegerRangeBetween(CasNode* first, CasNode* second) {
  CasNode* k1 = BoundOf(first);
  CasNode* k2 = BoundOf(second);
  CasFreeTree(first);
  CasFreeTree(second);
  CasNode* result = CasNewNode(kOpList, 0);
  if (k1 == nullptr || k2 == nullptr) {
    CasFreeTree(k1);
    CasFreeTree(k2);
    return result;
  }
  int order = CasCompareExpressions(k1, k2);
  // An undecided order gives the integer 0 and not the empty list, so a caller can tell "unknown"
  // from "no integer".
  if (order == 3) {
    CasFreeTree(k1);
    CasFreeTree(k2);
    CasFreeTree(result);
    return CasIntZero();
  }
  if (order == 0) {
    CasNode* whole = Floor(k1);
    // Equal bounds hold one integer or none: 3 and 3 give {3}, while 5/2 and 5/2 give the empty
    // list because k2 is not an integer node.
    if (Op(k2) == kOpInteger && CasCompareExpressions(whole, k2) == 0)
      CasAppendArg(result, whole);
    else
      CasFreeTree(whole);
    CasFreeTree(k2);
    return result;
  }
  if (order == 1) std::swap(k1, k2);
  // The ceiling is computed as -floor(-k1): for 1/2 the floor of -1/2 is -1, which gives 1. The
  // swap above makes k1 the smaller bound, as this step requires.
  CasNode* low = CasMul(CasIntMinusOne(), Floor(CasMul(CasIntMinusOne(), k1)));
  CasNode* high = Floor(k2);
  // No integer lies between the bounds: 1/3 and 2/3 give low 1 and high 0.
  if (CasCompareExpressions(low, high) == 1) {
    CasFreeTree(low);
    CasFreeTree(high);
    return result;
  }
  CasNode* span = CasSub(CasCopyTree(high), CasCopyTree(low));
  // A span of 98 still passes and yields 99 integers. The integer test comes first, since the
  // value of span may be read only from an integer node.
  bool tooMany = Op(span) != kOpInteger || BigIntCompareInt32(CasIntegerValue(span), 98) == 1 ||
                 Op(low) != kOpInteger;
  if (tooMany) {
    CasFreeTree(span);
    CasFreeTree(low);
    CasFreeTree(high);
    CasFreeTree(result);
    return nullptr;
  }
  int32_t count = BigIntToInt32(CasIntegerValue(span)) + 1;
  CasFreeTree(span);
  CasFreeTree(high);
  for (int32_t i = 0; i < count; ++i) CasAppendArg(result, CasAdd(CasCopyTree(low), CasNewIntegerFromInt32(i)));
  CasFreeTree(low);
  return result;
}

namespace {

// {m = k} for the family c meeting the bound, or the solver's answer.
CasNode* SolveConstant(const CasNode* c, const CasNode* m, const CasNode* bound) {
  // Two substitutions are enough for a linear family c0 + c1·m: c0 is its value at m = 0 and c1
  // the value at m = 1 less c0. For 2m + 1 and the bound 7, c0 = 1, c1 = 3 - 1 = 2 and k = (7 -
  // 1)/2 = 3.
  if (!CasTreeHasOpcode2(c, kOpConst, kOpConstn) && CasDegree(c, m) == 1) {
    CasNode* zero = CasIntZero();
    CasNode* one = CasIntOne();
    CasNode* c0 = CasSubstituteExact(CasCopyTree(c), m, zero);
    CasNode* c1 = CasSub(CasSubstituteExact(CasCopyTree(c), m, one), CasCopyTree(c0));
    CasFreeTree(zero);
    CasFreeTree(one);
    CasNode* k = CasDiv(CasSub(CasCopyTree(bound), c0), c1);
    return CasNewUnary(kOpList, CasNewBinary(kOpEqual, CasCopyTree(m), k));
  }
  // The other families are solved as c - bound = 0. The filter runs on lists only; a result word
  // passes through for ConstantOf to classify.
  CasNode* answer = CasSolveForExtremum(CasSub(CasCopyTree(c), CasCopyTree(bound)), m);
  if (Op(answer) == kOpList) CasFilterSolutions(&answer, m);
  return answer;
}

// 1 and *k from {m = k}; -2 for a failed solve, -1 for any other answer.
int32_t ConstantOf(CasNode* answer, const CasNode* m, CasNode** k) {
  int32_t status = -1;
  if (Op(answer) == kOpResultWord) {
    status = CasIsUnsolved(answer) ? -1 : -2;
  } else if (Op(answer) == kOpList && answer->count == 1) {
    const CasNode* e = CasFirstArg(answer);
    // The right side must be free of m, otherwise the equation does not determine the constant. *k
    // receives its own copy because the answer is freed below.
    if (Op(e) == kOpEqual && CasTreesEqual(CasFirstArg(e), m) && !CasTreeContains(m, CasLastArg(e))) {
      *k = CasCopyTree(CasLastArg(e));
      status = 1;
    }
  }
  CasFreeTree(answer);
  return status;
}

}  // namespace

int32_t CasConstantAtBounds(const CasNode* c, const CasNode* m, const CasNode* lower, const CasNode* upper,
                            CasNode** k1, CasNode** k2) {
  *k1 = nullptr;
  *k2 = nullptr;
  int32_t s1 = ConstantOf(SolveConstant(c, m, lower), m, k1);
  // The upper bound is solved only after the lower one succeeded; otherwise s2 takes over the
  // failure and the second solve is spared.
  int32_t s2 = s1 == 1 ? ConstantOf(SolveConstant(c, m, upper), m, k2) : s1;
  if (s1 == 1 && s2 == 1) return 1;
  // One constant alone is of no use, so a k1 already found is released when the upper bound fails
  // and both outputs go back to null.
  CasFreeTree(*k1);
  CasFreeTree(*k2);
  *k1 = nullptr;
  *k2 = nullptr;
  return s1 == -2 || s2 == -2 ? -2 : -1;
}

int32_t CasIntegerCount(const CasNode* first, const CasNode* last) {
  constexpr int32_t kMany = 1 << 20;
  if (Op(first) != kOpInteger || Op(last) != kOpInteger) return kMany;
  CasNode* span = CasSub(CasCopyTree(last), CasCopyTree(first));
  int32_t count = kMany;
  if (Op(span) == kOpInteger) {
    // A negative span counts as 0: first 5 and last 4 give -1. First 2 and last 5 give a span of 3
    // and the count 4. Spans from 1 << 19 upward keep kMany, so the conversion to int32 and the
    // added 1 cannot overflow.
    if (BigIntCompareInt32(CasIntegerValue(span), 0) == 2)
      count = 0;
    else if (BigIntCompareInt32(CasIntegerValue(span), 1 << 19) == 2)
      count = BigIntToInt32(CasIntegerValue(span)) + 1;
  }
  CasFreeTree(span);
  return count;
}
