// Values of the extremum search: the expression at a candidate point (the
// limit where substitution gives no value), the poles that make it unbounded,
// and periodic families narrowed to the half that reaches the extremum.
#include <utility>

#include "algebra/calculus/limits/limits.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/numbers/extrema/extremum_candidates.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/simplify/simplify.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {

// The largest number of members of a periodic pole family that CasClassifyPole tests one by one.
// The limit is inclusive; a larger family is answered as undecided (2).
constexpr int32_t kInstanceLimit = 101;

bool Has(const CasNode* t, uint8_t op) { return CasTreeHasOpcode(t, op) != 0; }
bool IsInfinite(const CasNode* n) { return CasIsPlusInfinity(n) || CasIsMinusInfinity(n); }

// The infinity the search runs to (minus infinity for a minimum) and the other.
bool IsSearchedInfinity(const CasNode* n, int isMin) {
  return isMin ? CasIsMinusInfinity(n) != 0 : CasIsPlusInfinity(n) != 0;
}
bool IsOtherInfinity(const CasNode* n, int isMin) { return isMin ? CasIsPlusInfinity(n) != 0 : CasIsMinusInfinity(n) != 0; }

// lim(e, var, point [, direction]) evaluated.
CasNode* Limit(CasNode* e, const CasNode* var, const CasNode* point, int32_t direction) {
  return CasLimitValue(CasNewLimNode(e, var, point, direction));
}

// The limit of a copy of e at the point, classified: 1 the searched
// infinity, 3 the other one, 2 a finite or unknown value.
int PoleKind(const CasNode* e, const CasNode* var, const CasNode* point, int isMin) {
  // CasExtremumLimit consumes the tree it is given and leaves the limit in its place, so it works
  // on a copy and e stays usable for the next point.
  CasNode* l = CasCopyTree(e);
  CasExtremumLimit(&l, var, point, isMin);
  int kind = IsSearchedInfinity(l, isMin) ? 1 : IsOtherInfinity(l, isMin) ? 3 : 2;
  CasFreeTree(l);
  return kind;
}

// The value of e (only read) with var replaced by p.
CasNode* Substituted(const CasNode* e, const CasNode* var, const CasNode* p) {
  CasNode* t = CasCopyTree(e);
  CasSubstituteAndReevaluate(&t, var, p);
  return t;
}

// Every constn of the tree replaced by the placeholder.
CasNode* AllConstnTo(CasNode* tree, const CasNode* m) {
  while (CasReplaceFirstConstn(&tree, m)) CasBreakCheck();
  return tree;
}

}  // namespace

// Replaces *expr, which is consumed, by its limit at the point. At a finite point both one-sided
// limits are taken, and where they differ the one that runs to the searched infinity is preferred.
// For 1/x at 0 the sides give minus and plus infinity: a minimum search gets the left one, a
// maximum search the right one.
void CasExtremumLimit(CasNode** expr, const CasNode* var, const CasNode* point, int isMin) {
  CasNode* e = CasRealsToFractions(CasSimplifySmallest(*expr));
  *expr = nullptr;
  // Noted before the limits are taken, because e is handed over to them below. Only a tangent at
  // the root of the simplified tree counts, not one deeper inside.
  bool tangent = Op(e) == kOpTan;
  // An infinite point can be approached from one side only, so a single limit without direction is
  // enough.
  if (IsInfinite(point)) {
    *expr = Limit(e, var, point, 0);
    return;
  }
  CasNode* left = Limit(CasCopyTree(e), var, point, -1);
  CasNode* right = Limit(e, var, point, 1);
  if (CasTreesEqual(left, right)) {
    CasFreeTree(right);
    // A tangent whose two one-sided limits both come back as undefined is taken to reach the
    // searched infinity, since tan runs to both infinities at its poles.
    if (tangent && CasResultWordHasCode(left, kCasResultUndefined)) {
      CasFreeTree(left);
      left = isMin ? CasMinusInfinity() : CasPlusInfinity();
    }
    *expr = left;
    return;
  }
  bool takeLeft = isMin ? CasIsMinusInfinity(left) != 0 : CasIsPlusInfinity(left) != 0;
  *expr = takeLeft ? left : right;
  CasFreeTree(takeLeft ? right : left);
}

// Tries substitution first and falls back on the limit when that gives no usable value. *expr is
// consumed and receives a value or a result word; the complex flag is back at its entry value on
// every return.
void CasValueAtPoint(CasNode** expr, const CasNode* var, const CasNode* point, uint32_t complexMode, int isMin) {
  // Substitution consumes the expression, so this copy serves the second substitution in complex
  // mode and the limit at the end.
  CasNode* saved = CasCopyTree(*expr);
  uint32_t flag = CasGetKernelComplexFlag();
  // In complex mode the first substitution runs with the flag off. It serves only to detect a
  // non-real value or a remaining integral; its result is discarded further down.
  if (complexMode) CasSetKernelComplexFlag(0);
  CasNode* v = *expr;
  *expr = nullptr;
  if (CasReplaceSubtree(&v, var, point)) {
    if (CasIsNonReal(v))
      v = CasFreeAndResultWord(v, kCasErrNonRealInCalc);
    else
      v = CasReevaluateChanged(v);
  }
  // Neither case is passed on to the limit: a remaining integral becomes undefined, and the
  // non-real error is returned as it is.
  if (Has(v, kOpIntegral) || CasResultWordHasCode(v, kCasErrNonRealInCalc)) {
    CasSetKernelComplexFlag(flag);
    if (Has(v, kOpIntegral)) v = CasFreeAndResultWord(v, kCasResultUndefined);
    CasFreeTree(saved);
    *expr = v;
    return;
  }
  // The probe found nothing to reject, so the value is computed again from the saved copy under
  // the caller's own flag.
  if (complexMode) {
    CasSetKernelComplexFlag(flag);
    CasFreeTree(v);
    v = Substituted(saved, var, point);
  }
  // Only a copy is approximated, so v keeps its exact form. A result word or an infinity in the
  // approximation means that substitution gave no value here.
  CasNode* test = CasApproximateTree(CasToCommonDenominator(CasCopyTree(v)));
  bool defined = Op(test) != kOpResultWord && !Has(test, kOpInfinity);
  CasFreeTree(test);
  if (defined) {
    // The approximation may have lost an infinity that v still holds. Together with a sine or
    // cosine it gives no definite value.
    if (!complexMode && CasTreeHasOpcode2(v, kOpSin, kOpCos) && Has(v, kOpInfinity))
      v = CasFreeAndResultWord(v, kCasResultUndefined);
    CasFreeTree(saved);
    *expr = v;
    return;
  }
  CasFreeTree(v);
  CasExtremumLimit(&saved, var, point, isMin);
  // A limit left unevaluated is no value either, so it is reported like a failed one.
  if (Op(saved) == kOpLim || Op(saved) == kOpResultWord) saved = CasFreeAndResultWord(saved, kCasResultUndefined);
  *expr = saved;
}

// Answers 1 when the pole reaches the searched infinity, 3 when it does not, 2 when this is
// undecided, and 0 when CasConstantAtBounds answers -2. For a periodic family that answers 1 over
// finite bounds, *point is replaced by the list of the members that reach it.
int CasClassifyPole(const CasNode* expr, const CasNode* var, CasNode** point, const CasNode* lower,
                    const CasNode* upper, int isMin) {
  CasNode* p = *point;
  if (!Has(p, kOpConstn)) {
    // Both ends belong to the interval, so a pole exactly on a bound is examined too.
    bool inside = (CasIsMinusInfinity(lower) || CasCompareValues(p, lower) == 0 || CasCompareValues(p, lower) == 1) &&
                  (CasIsPlusInfinity(upper) || CasCompareValues(p, upper) == 0 || CasCompareValues(p, upper) == 2);
    return inside ? PoleKind(expr, var, p, isMin) : 3;
  }
  CasNode* m = CasNewVariable(kCasPlaceholderName);
  CasNode* c = CasCopyTree(p);
  CasReplaceFirstConstn(&c, m);
  auto done = [&](int kind) {
    CasFreeTree(c);
    CasFreeTree(m);
    return kind;
  };
  // Only one constant was replaced. A second one would leave a family with two parameters, which
  // the single range below cannot enumerate.
  if (Has(c, kOpConstn)) return done(2);
  // Without two finite bounds the members cannot be counted, so the limit is taken for the general
  // member. It decides only if the constant has dropped out of it.
  if (IsInfinite(lower) || IsInfinite(upper)) {
    CasNode* l = CasCopyTree(expr);
    CasExtremumLimit(&l, var, p, isMin);
    int kind = Has(l, kOpConstn) ? 2 : IsSearchedInfinity(l, isMin) ? 1 : IsOtherInfinity(l, isMin) ? 3 : 2;
    CasFreeTree(l);
    return done(kind);
  }
  CasNode* k1 = nullptr;
  CasNode* k2 = nullptr;
  int32_t solved = CasConstantAtBounds(c, m, lower, upper, &k1, &k2);
  if (solved != 1) return done(solved == -2 ? 0 : 2);
  int order = CasCompareExpressions(k1, k2);
  if (order == 3) {
    CasFreeTree(k1);
    CasFreeTree(k2);
    return done(2);
  }
  // A family that decreases as its constant grows meets the upper bound at the smaller constant,
  // so the two are put in increasing order.
  if (order == 1) std::swap(k1, k2);
  // Negating around intg rounds up: for k1 = -1.2 and k2 = 2.7 first is -1 and last is 2, so the
  // constants -1, 0, 1 and 2 are tried.
  CasNode* first = CasMul(CasIntMinusOne(), CasApplyOperator(CasNewUnary(kOpIntg, CasMul(CasIntMinusOne(), k1))));
  CasNode* last = CasApplyOperator(CasNewUnary(kOpIntg, k2));
  int32_t count = CasIntegerCount(first, last);
  int kind = 2;
  if (count <= 0) {
    kind = 3;
  } else if (count <= kInstanceLimit) {
    CasNode* found = CasNewNode(kOpList, 0);
    bool undecided = false;
    for (int32_t i = 0; i < count; ++i) {
      CasBreakCheck();
      CasNode* k = CasAdd(CasCopyTree(first), CasNewIntegerFromInt32(i));
      CasNode* instance = Substituted(c, m, k);
      CasFreeTree(k);
      int pole = PoleKind(expr, var, instance, isMin);
      if (pole == 1)
        CasAppendArg(found, instance);
      else {
        // An undecided member matters only if no other member reaches the searched infinity; one
        // that does settles the answer.
        if (pole == 2) undecided = true;
        CasFreeTree(instance);
      }
    }
    if (found->count == 0) {
      CasFreeTree(found);
      kind = undecided ? 2 : 3;
    } else {
      CasFreeTree(*point);
      *point = found;
      kind = 1;
    }
  }
  CasFreeTree(first);
  CasFreeTree(last);
  return done(kind);
}

// Puts the value of *expr at the candidate into *expr and answers 0, or answers 1 and leaves both
// trees as they were. A family whose value depends on its constant is split once into even and odd
// members, and the better half is kept.
int CasCandidateValue(CasNode** expr, const CasNode* var, CasNode** point, int isMin, int split) {
  CasDepthGuard guard;
  if (!Has(*point, kOpConstn)) {
    CasValueAtPoint(expr, var, *point, CasGetKernelComplexFlag(), isMin);
    if (Op(*expr) == kOpResultWord) {
      // No location can be reported for an undefined value, so the point becomes an empty list.
      CasFreeTree(*point);
      *point = CasNewNode(kOpList, 0);
    }
    return 0;
  }
  CasNode* value = Substituted(*expr, var, *point);
  // The constant has dropped out, so the whole family shares this value and *point stays as it is.
  if (!Has(value, kOpConstn)) {
    CasFreeTree(*expr);
    *expr = value;
    return 0;
  }
  CasFreeTree(value);
  if (!split) return 1;
  CasNode* m = CasNewVariable(kCasPlaceholderName);
  // One placeholder stands for every constant of the point, so they all become even or odd
  // together.
  CasNode* q = AllConstnTo(CasCopyTree(*point), m);
  CasNode* n = CasNewUnary(kOpConstn, CasIntOne());
  n->flags |= kCasFinal;
  CasNode* twice = CasMul(CasIntTwo(), n);
  CasNode* evenPoint = Substituted(q, m, twice);
  // CasAdd takes over twice, so the even point has to be built before this line.
  CasNode* odd = CasEvaluate(CasAdd(twice, CasIntOne()));
  CasNode* oddPoint = Substituted(q, m, odd);
  CasFreeTree(odd);
  CasFreeTree(q);
  CasFreeTree(m);
  CasNode* evenValue = CasCopyTree(*expr);
  CasNode* oddValue = CasCopyTree(*expr);
  // The halves are evaluated with split 0, so a half that still depends on its constant is
  // undecided instead of being split again.
  int undecided = CasCandidateValue(&evenValue, var, &evenPoint, isMin, 0);
  if (!undecided) undecided = CasCandidateValue(&oddValue, var, &oddPoint, isMin, 0);
  bool evenWord = Op(evenValue) == kOpResultWord;
  bool oddWord = Op(oddValue) == kOpResultWord;
  int order = 3;
  if (!undecided) {
    if (evenWord && oddWord)
      undecided = 1;
    else if (evenWord)
      order = isMin ? 1 : 2;  // the odd half wins
    else if (oddWord)
      order = isMin ? 2 : 1;  // the even half wins
    else
      order = CasCompareExpressions(evenValue, oddValue);
    if (order == 3) undecided = 1;
  }
  if (undecided) {
    CasFreeTree(evenValue);
    CasFreeTree(oddValue);
    CasFreeTree(evenPoint);
    CasFreeTree(oddPoint);
    return 1;
  }
  // For cos(x) at the multiples of pi the even half gives 1 and the odd half -1, so order is 1: a
  // maximum keeps the even half, a minimum the odd one.
  bool keepEven = order == 0 || (isMin ? order == 2 : order == 1);
  CasFreeTree(*expr);
  // With equal values both halves reach the extremum, so the original, unsplit family remains the
  // location.
  if (order == 0) {
    *expr = evenValue;
    CasFreeTree(evenPoint);
    CasFreeTree(oddPoint);
    CasFreeTree(oddValue);
    return 0;
  }
  CasFreeTree(*point);
  *expr = keepEven ? evenValue : oddValue;
  *point = keepEven ? evenPoint : oddPoint;
  CasFreeTree(keepEven ? oddValue : evenValue);
  CasFreeTree(keepEven ? oddPoint : evenPoint);
  return 0;
}
