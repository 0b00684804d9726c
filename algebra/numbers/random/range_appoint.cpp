// rangeAppoint: checks of the solutions and bounds, values sorted into the
// range, the undecided and the dropped, families expanded through the
// integer range of their constant, and repeats merged.
#include "algebra/numbers/random/range_appoint.h"

#include <vector>

#include "algebra/core/evaluation/argument_screening.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/numeric_tree.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/variables/variables.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/complex/complex_expansion.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/numbers/extrema/extremum_candidates.h"
#include "algebra/polynomial/gcd/square_free.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {

// Filters a list of solutions, given as bare values or as equations for one variable, down to
// those between two bounds. CasEvalRangeAppoint validates the input, makes the bounds real and
// ordered, and passes each value to SortValue, which drops it or files it in a Sorting record as
// in range or undecided. Families with an integer constant go through ExpandFamily, which adds
// their instances directly. SortedMerged then orders the accepted values and merges repeats, and
// the undecided ones follow at the end. Work is done on copies, so node stays whole for the error
// exits.
constexpr uint16_t kNoSolution = 18;

bool Has(const CasNode* t, uint8_t op) { return CasTreeHasOpcode(t, op) != 0; }
bool IsConstant(const CasNode* n) { return (n->flags & kCasConstant) != 0; }

bool IsUnfitElement(const CasNode* e) {
  return Op(e) == kOpString || Op(e) == kOpNotEqual || CasIsInequalityOpcode(Op(e)) || CasIsLogicOpcode(e) ||
         Op(e) == kOpTrue || Op(e) == kOpFalse;
}

// The pointers are borrowed: the list still owns its elements and must outlive the vector.
std::vector<CasNode*> Elements(const CasNode* list) {
  std::vector<CasNode*> out;
  for (uint16_t i = 0; i < list->count; ++i) out.push_back(CasGetArg(const_cast<CasNode*>(list), i));
  return out;
}

// A bound made real where it can be; nullptr when it is unfit.
CasNode* FitBound(CasNode* bound) {
  // The result is a new tree for the caller to free; the bound itself stays in its node. Complex
  // expansion is tried only on a bound that looks non-real, and the bound is refused if it stays
  // so.
  if (!CasIsNumericTree(bound) || CasContainsSpecialFunction(bound)) return nullptr;
  CasNode* b = CasCopyTree(bound);
  if (CasIsNonReal(b)) b = CasApplyUnary(kOpCExpand, b);
  if (CasIsNonReal(b) || !IsConstant(b)) {
    CasFreeTree(b);
    return nullptr;
  }
  return b;
}

// The bounds are borrowed from the caller, while the two vectors own their trees until these move
// into the result. tooMany tells the caller to abandon the whole command.
struct Sorting {
  const CasNode* lo;
  const CasNode* hi;
  std::vector<CasNode*> inRange;
  std::vector<CasNode*> undecided;
  bool tooMany = false;
};

// The instances of a family with one constn that is linear in it; false when
// the family cannot be expanded (it then stays undecided).
bool ExpandFamily(CasNode* value, Sorting* s) {
  CasNode* m = CasNewVariable(kCasPlaceholderName);
  CasNode* c = CasCopyTree(value);
  CasReplaceFirstConstn(&c, m);
  // One constn has been replaced by m, so any other constn or const left over, or a degree in m
  // other than 1, rules out solving for m. The test runs on a copy, which leaves value intact for
  // the undecided list.
  bool linear = !Has(c, kOpConstn) && !Has(c, kOpConst) && CasDegree(c, m) == 1;
  if (!linear) {
    CasFreeTree(c);
    CasFreeTree(m);
    return false;
  }
  // c = c1·m + c0: the constants where the family meets each bound.
  CasNode* zero = CasNewIntegerFromInt32(0);
  CasNode* one = CasNewIntegerFromInt32(1);
  // c0 is the family at m = 0, and c1 is its value at m = 1 less c0. For 360·m + 30 between 0 and
  // 720, c0 = 30 and c1 = 360, so the bounds are met at m = -1/12 and 23/12. The integers 0 and 1
  // lie between and give 30 and 390.
  CasNode* c0 = CasSubstituteExact(CasCopyTree(c), m, zero);
  CasNode* c1 = CasSub(CasSubstituteExact(CasCopyTree(c), m, one), CasCopyTree(c0));
  CasFreeTree(zero);
  CasFreeTree(one);
  auto meeting = [&](const CasNode* bound) {
    CasNode* k = CasDiv(CasSub(CasCopyTree(bound), CasCopyTree(c0)), CasCopyTree(c1));
    CasNode* list = CasNewNode(kOpList, 0);
    CasAppendArg(list, CasNewBinary(kOpEqual, CasCopyTree(m), k));
    return list;
  };
  CasNode* ks = CasIntegerRangeBetween(meeting(s->lo), meeting(s->hi));
  CasFreeTree(c0);
  CasFreeTree(c1);
  bool expanded = true;
  // A null answer stops the whole command, while one that is not a list only leaves this family
  // undecided. In the null case expanded stays true, so SortValue frees the value instead of
  // storing it.
  if (ks == nullptr) {
    s->tooMany = true;
  } else if (Op(ks) != kOpList) {
    expanded = false;
  } else {
    for (CasNode* k : Elements(ks)) s->inRange.push_back(CasSubstituteExact(CasCopyTree(c), m, k));
  }
  CasFreeTree(ks);
  CasFreeTree(c);
  CasFreeTree(m);
  return expanded;
}

// Sorts one value into the range, the undecided list or away.
void SortValue(CasNode* value, Sorting* s) {
  // SortValue takes over value: each path stores it in a list or frees it. Infinite values are
  // dropped before any comparison.
  if (Has(value, kOpInfinity)) return CasFreeTree(value);
  // A value without constn must be a constant free of const to be compared with the bounds. One
  // with constn passes on, to be expanded below.
  if (!Has(value, kOpConstn) && (!IsConstant(value) || Has(value, kOpConst))) return s->undecided.push_back(value);
  // Expansion may show that a value that looks complex is real, and it then continues to the range
  // test. If it is still non-real it is dropped, as it has no place in the order.
  if (CasIsNonReal(value)) {
    value = CasApplyUnary(kOpCExpand, value);
    if (!IsConstant(value)) return s->undecided.push_back(value);
    if (CasIsNonReal(value)) return CasFreeTree(value);
  }
  if (Has(value, kOpConstn)) {
    if (ExpandFamily(value, s))
      CasFreeTree(value);
    else
      s->undecided.push_back(value);
    return;
  }
  int below = CasCompareExpressions(value, s->lo);
  int above = CasCompareExpressions(value, s->hi);
  // Being surely outside one bound is enough to drop the value, even if the other comparison is
  // undecided, so this test must come before the one for 3. Equality falls through, which makes
  // both bounds inclusive: between 0 and 10, 10 is kept and 11 dropped.
  if (below == 2 || above == 1) return CasFreeTree(value);
  if (below == 3 || above == 3) return s->undecided.push_back(value);
  s->inRange.push_back(value);
}

// 0 equal, 1 first greater, 2 first less, 3 undecided (decided by the
// approximations where the exact comparison cannot).
int CompareApproximated(const CasNode* a, const CasNode* b) {
  int order = CasCompareExpressions(a, b);
  if (order != 3) return order;
  CasNode* x = CasApproximateTree(CasCopyTree(a));
  CasNode* y = CasApproximateTree(CasCopyTree(b));
  // Approximations settle the order only if both come out as plain numbers; otherwise it remains
  // undecided.
  order = CasIsNumber(x) && CasIsNumber(y) ? CasCompareValues(x, y) : 3;
  CasFreeTree(x);
  CasFreeTree(y);
  return order;
}

// Ascending order (each value placed after every value not above it), then
// neighbours of equal value merged, the exact one kept.
std::vector<CasNode*> SortedMerged(std::vector<CasNode*> values) {
  std::vector<CasNode*> sorted;
  for (CasNode* v : values) {
    size_t at = sorted.size();
    // Only a definite "greater" stops the search, so equal values keep their input order and
    // undecided comparisons are passed over.
    for (size_t i = 0; i < sorted.size(); ++i)
      if (CasCompareExpressions(sorted[i], v) == 1) {
        at = i;
        break;
      }
    sorted.insert(sorted.begin() + static_cast<std::ptrdiff_t>(at), v);
  }
  std::vector<CasNode*> merged;
  for (CasNode* v : sorted) {
    if (!merged.empty() && CompareApproximated(merged.back(), v) == 0) {
      // If the kept value is a decimal and the new one is not, they change places, so the decimal
      // is what gets freed: 0.5 followed by 1/2 leaves 1/2.
      if (Op(merged.back()) == kOpReal && Op(v) != kOpReal) std::swap(merged.back(), v);
      CasFreeTree(v);
      continue;
    }
    merged.push_back(v);
  }
  return merged;
}

}  // namespace

CasNode* CasEvalRangeAppoint(CasNode* node) {
  if (node->count != 3) return node;
  CasNode* solutions = CasFirstArg(node);
  CasNode* a = CasGetArg(node, 1);
  CasNode* b = CasLastArg(node);
  uint8_t op = Op(solutions);
  if (op == kOpString || op == kOpNotEqual || op == kOpMatrix || CasIsNestedAggregate(solutions) ||
      CasIsInequalityOpcode(op) || CasIsLogicOpcode(solutions) || !IsConstant(a) || !IsConstant(b))
    return CasFailWith(node, kCasErrWrongArgumentType);
  // A single solution is wrapped so that the rest deals with lists alone.
  CasNode* list = op == kOpList ? CasCopyTree(solutions) : CasNewUnary(kOpList, CasCopyTree(solutions));
  std::vector<CasNode*> items = Elements(list);
  const CasNode* variable = nullptr;
  // The first element sets the form for the whole list; mixing equations with bare values is a
  // type error.
  bool equations = !items.empty() && Op(items[0]) == kOpEqual;
  bool sameVariable = equations && Op(CasFirstArg(items[0])) == kOpVariable;
  for (CasNode* e : items) {
    bool bad = IsUnfitElement(e) || (Op(e) == kOpEqual) != equations;
    if (bad) {
      CasFreeTree(list);
      return CasFailWith(node, kCasErrWrongArgumentType);
    }
    if (sameVariable && CasCompareTrees(CasFirstArg(e), CasFirstArg(items[0])) != 0) sameVariable = false;
  }
  if (sameVariable) variable = CasFirstArg(items[0]);
  CasNode* lo = FitBound(a);
  CasNode* hi = FitBound(b);
  // An unfit bound is treated like a pair that cannot be ordered, since both leave no usable
  // range.
  int order = lo != nullptr && hi != nullptr ? CasCompareExpressions(lo, hi) : 3;
  if (order == 3) {
    CasFreeTree(lo);
    CasFreeTree(hi);
    CasFreeTree(list);
    return CasFailWith(node, kCasErrWrongArgumentType);
  }
  // Tested after the bounds, so bad bounds with an empty list give the type error, not the
  // no-solution one.
  if (items.empty()) {
    CasFreeTree(lo);
    CasFreeTree(hi);
    CasFreeTree(list);
    return CasFailWith(node, kNoSolution);
  }
  // Equations whose left sides differ or are not a variable are returned unfiltered.
  if (equations && !sameVariable) {
    CasFreeTree(lo);
    CasFreeTree(hi);
    CasFreeTree(node);
    return list;
  }
  // Bounds may be given in either order; 10 and 0 select the same range as 0 and 10.
  if (order == 1) std::swap(lo, hi);
  Sorting s{lo, hi, {}, {}, false};
  for (CasNode* e : items) {
    if (variable == nullptr) {
      SortValue(CasCopyTree(e), &s);
    } else {
      SortValue(CasCopyTree(CasLastArg(e)), &s);
    }
    if (s.tooMany) break;
  }
  // SortedMerged takes over the trees in s.inRange. After tooMany it is not called, because the
  // vectors are then freed directly.
  std::vector<CasNode*> result = s.tooMany ? std::vector<CasNode*>{} : SortedMerged(s.inRange);
  if (s.tooMany) {
    for (CasNode* v : s.inRange) CasFreeTree(v);
    for (CasNode* v : s.undecided) CasFreeTree(v);
    CasFreeTree(lo);
    CasFreeTree(hi);
    CasFreeTree(list);
    return CasFailWith(node, kCasErrInsufficientMemory);
  }
  // Undecided values come after the sorted ones, in input order and without merging.
  result.insert(result.end(), s.undecided.begin(), s.undecided.end());
  CasNode* out = CasNewNode(kOpList, 0);
  // The values move into the result, but variable still points into list and is copied each time,
  // so list may only be freed after this loop.
  for (CasNode* v : result)
    CasAppendArg(out, variable != nullptr ? CasNewBinary(kOpEqual, CasCopyTree(variable), v) : v);
  CasFreeTree(lo);
  CasFreeTree(hi);
  CasFreeTree(list);
  CasFreeTree(node);
  // Everything was dropped. node is already freed, so the empty result list is passed to the
  // failure call in its place.
  if (out->count == 0) return CasFailWith(out, kNoSolution);
  return out;
}
