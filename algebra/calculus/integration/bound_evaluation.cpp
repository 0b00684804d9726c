// The value of a definite integral from its antiderivative: F taken at the
// bounds, with one-sided limits where F has no value there, and across the
// interior points where F may jump (left and right limits at each); a
// remainder c·abs(u) integrated piece by piece between the sign changes of
// u; and the driver's entry that chooses between the two.
#include <algorithm>
#include <vector>

#include "algebra/calculus/integration/definite_bounds.h"
#include "algebra/calculus/integration/integration.h"
#include "algebra/calculus/integration/integration_rules.h"
#include "algebra/calculus/integration/method_support.h"
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/calculus/limits/limit.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/numeric_tree.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/complex/complex_expansion.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/terms/held_atoms.h"
#include "algebra/polynomial/terms/kernels.h"
#include "algebra/polynomial/solve/solve.h"
#include "algebra/calculus/integration/engine_mode_one.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {

// Which side a step function is approached from: 1 from the right (lower bounds), 2 from the left
// (upper bounds), 0 outside such a computation. It is module state read through
// CasStepInversionWord, and the by-parts state snapshot includes it.
uint32_t g_stepInversion = 0;


// The step-inversion word set for one substitution or limit and reset to 0
// on every way out.
class StepInversion {
 public:
  // Expressions without kOpHeaviside leave the word untouched, and on_ remembers that, so the
  // destructor does not clear a value this scope never set.
  StepInversion(const CasNode* f, uint32_t value) : on_(CasTreeHasOpcode(f, kOpHeaviside) != 0) {
    if (on_) g_stepInversion = value;
  }
  ~StepInversion() {
    if (on_) g_stepInversion = 0;
  }
  // A copy would run the destructor a second time and reset the word while the original scope
  // still needs it.
  StepInversion(const StepInversion&) = delete;
  StepInversion& operator=(const StepInversion&) = delete;

 private:
  bool on_;
};

bool HoldsResultWord(const CasNode* t) { return CasTreeHasOpcode(t, kOpResultWord) != 0; }

// A bound value the antiderivative cannot be trusted with.
bool Unusable(const CasNode* v, bool errorsInside) {
  // An infinity or undefined value cannot enter the difference F(b) − F(a). A result word nested
  // deeper inside v is rejected just when errorsInside is set, which ValueAtBound does for the
  // jump-crossing path.
  if (CasIsUnsignedInfinity(v) || Op(v) == kOpResultWord || Op(v) == kOpUndefined) return true;
  if (CasHoldsInfinity(v)) return true;
  return errorsInside && HoldsResultWord(v);
}

// The limit of F at p from one side (direction 1 from the right), or null
// when none is found.
CasNode* SidedLimit(const CasNode* F, const CasNode* x, const CasNode* p, int32_t direction, bool errorWordFails) {
  // The word must stay set while CasLimInternal runs, so the guard is declared first and lives to
  // the end of the function.
  StepInversion word(F, direction == 1 ? 1 : 2);
  CasNode* lim = CasNewNode(kOpLim, 0);
  CasAppendArg(lim, CasCopyTree(F));
  CasAppendArg(lim, CasCopyTree(x));
  CasAppendArg(lim, CasCopyTree(p));
  CasAppendArg(lim, CasNewIntegerFromInt32(direction));
  CasNode* r = CasLimInternal(lim);
  // A kOpLim that comes back means the limit stayed unevaluated. With errorWordFails false, a
  // result word is handed back as the value instead of being turned into null.
  if (Op(r) == kOpLim || Op(r) == kOpMarker || (errorWordFails && Op(r) == kOpResultWord)) {
    CasFreeTree(r);
    return nullptr;
  }
  return r;
}

// The approximation in engine mode 1 replaces v when that is an error word.
CasNode* PreferErrorApproximation(CasNode* v, bool modeOne, bool wider) {
  // The approximation is a probe: it runs on a copy, and the exact v is kept unless the probe
  // fails. wider also counts infinities, undefined values and nested result words as failures.
  // Consumes v and returns a tree the caller owns.
  CasNode* r;
  if (modeOne) {
    EngineModeOne mode;
    r = CasApproximateTree(CasCopyTree(v));
  } else {
    r = CasApproximateTree(CasCopyTree(v));
  }
  const bool take = Op(r) == kOpResultWord || (wider && (CasIsUnsignedInfinity(r) || Op(r) == kOpUndefined ||
                                                         HoldsResultWord(r) || CasHoldsInfinity(r)));
  if (take) {
    CasFreeTree(v);
    return r;
  }
  CasFreeTree(r);
  return v;
}

// F at a bound: substituted (retried in engine mode 1 on overflow), the
// arctangent test, and the one-sided limit when the value is unusable.
// direction 1 at the lower bound, -1 at the upper. Null when no limit.
CasNode* ValueAtBound(const CasNode* F, const CasNode* x, const CasNode* p, int32_t direction, bool across) {
  CasNode* v;
  {
    // The braces end this guard before SidedLimit below sets up its own. The overflow retry stays
    // inside them, so it sees the same step word as the first substitution.
    StepInversion word(F, direction == 1 ? 1 : 2);
    v = CasSubstituteValue(CasCopyTree(F), x, CasCopyTree(p));
    if (CasFirstErrorCode(v) == kCasErrOverflow) {
      CasFreeTree(v);
      EngineModeOne mode;
      v = CasSubstituteValue(CasCopyTree(F), x, CasCopyTree(p));
    }
  }
  // An exact arctangent value can look usable although its numeric value fails; swapping in the
  // failing approximation lets the next test see it when it is unusable and fall through to the
  // limit.
  if (CasTreeHasOpcode2(v, kOpArcTan, kOpArcTanh)) v = PreferErrorApproximation(v, !across, across);
  if (!Unusable(v, across)) return v;
  CasFreeTree(v);
  return SidedLimit(F, x, p, direction, false);
}

// The complex-normalised form of v when it is smaller.
CasNode* SmallerComplexForm(CasNode* v) {
  if (!CasTreeHasOpcode(v, kOpComplex) || CasContainsSpecialFunction(v)) return v;
  CasNode* c = CasEvaluateExpanded(CasComplexNormalizeTree(CasCopyTree(v)));
  // Tree size must drop strictly; on a tie the existing form stays, as it does when the expansion
  // ends in a result word.
  if (Op(c) != kOpResultWord && CasTreeSize(c) < CasTreeSize(v)) {
    CasFreeTree(v);
    return c;
  }
  CasFreeTree(c);
  return v;
}

// The bounds in order and made exact; swapped when a > b.
struct Bounds {
  // lo and hi are new trees the holder must free. When swapped is set, the final value has to be
  // negated once, after the extra term has been added.
  CasNode* lo;
  CasNode* hi;
  bool swapped;
};

Bounds OrderedExactBounds(const CasNode* node) {
  const CasNode* a = CasArgOf(node, 2);
  const CasNode* b = CasArgOf(node, 3);
  // A comparison result of 1 means a > b. Bounds 3 and 0.5 become lo = 1/2, hi = 3 with swapped
  // true, so the lower end is approached from the right and the upper from the left in either
  // case.
  const bool swapped = CasCompareExpressions(a, b) == 1;
  if (swapped) std::swap(a, b);
  return {CasRealsToFractions(CasCopyTree(a)), CasRealsToFractions(CasCopyTree(b)), swapped};
}

CasNode* Negated(CasNode* v) { return CasExpandProduct(CasIntMinusOne(), v); }

}  // namespace

uint32_t CasStepInversionWord() { return g_stepInversion; }
void CasSetStepInversionWord(uint32_t value) { g_stepInversion = value; }

// Returns F(hi) − F(lo) + extra; for F = x²/2 between 1 and 3 that is 9/2 − 1/2 = 4 with extra 0.
// F and extra are consumed on every path. On failure node itself comes back unevaluated, so a
// caller recognises failure by the kOpIntegral opcode.
CasNode* CasEvaluateAtBounds(CasNode* node, CasNode* F, CasNode* extra) {
  const CasNode* x = CasArgOf(node, 1);
  Bounds bounds = OrderedExactBounds(node);
  CasNode* fa = ValueAtBound(F, x, bounds.lo, 1, false);
  CasNode* fb = fa == nullptr ? nullptr : ValueAtBound(F, x, bounds.hi, -1, false);
  CasFreeTree(bounds.lo);
  CasFreeTree(bounds.hi);
  CasFreeTree(F);
  if (fb == nullptr) {
    if (fa != nullptr) CasFreeTree(fa);
    CasFreeTree(extra);
    return node;
  }
  CasNode* v = CasAdd(CasEvaluate(CasAdd(fb, CasMul(CasIntMinusOne(), fa))), extra);
  v = SmallerComplexForm(v);
  // The negation covers extra as well, so extra must be given for the interval in ascending order.
  if (bounds.swapped) v = Negated(v);
  CasFreeTree(node);
  return v;
}

// Sums −F(lo) + Σ(F(p−) − F(p+)) + F(hi), which removes each jump of F. For F = arctan(1/x) from
// −1 to 1 with a jump at 0: π/4 + (−π/2 − π/2) + π/4 = −π/2, the integral of −1/(1 + x²); without
// the jump term the result would be π/2.
CasNode* CasEvaluateAcrossJumps(CasNode* node, CasNode* F, CasNode* points, CasNode* extra) {
  const CasNode* x = CasArgOf(node, 1);
  Bounds bounds = OrderedExactBounds(node);
  // Frees all inputs except node, which is returned as the unevaluated integral. It must not be
  // called once extra has been added into v, since it would free extra again.
  auto fail = [&](CasNode* partial) {
    if (partial != nullptr) CasFreeTree(partial);
    CasFreeTree(bounds.lo);
    CasFreeTree(bounds.hi);
    CasFreeTree(F);
    CasFreeTree(points);
    CasFreeTree(extra);
    return node;
  };
  CasNode* sum = ValueAtBound(F, x, bounds.lo, 1, true);
  if (sum == nullptr) return fail(nullptr);
  sum = CasMul(CasIntMinusOne(), sum);
  // Here a result word counts as no limit, unlike in ValueAtBound.
  auto sided = [&](const CasNode* p, int32_t direction) {
    CasNode* r = SidedLimit(F, x, p, direction, true);
    if (r != nullptr && CasTreeHasOpcode3(r, kOpArcSin, kOpArcCos, kOpArcTan)) r = PreferErrorApproximation(r, true, false);
    return r;
  };
  // Each point contributes on its own, so their order does not matter, but a point listed twice
  // would have its jump removed twice.
  for (uint32_t i = 0; i < points->count; ++i) {
    CasBreakCheck();
    const CasNode* p = CasArgOf(points, i);
    CasNode* left = sided(p, -1);
    if (left == nullptr) return fail(sum);
    CasNode* right = sided(p, 1);
    if (right == nullptr) {
      // fail knows nothing of left, so it is released here.
      CasFreeTree(left);
      return fail(sum);
    }
    sum = CasAdd(CasAdd(sum, left), CasMul(CasIntMinusOne(), right));
  }
  CasNode* fb = ValueAtBound(F, x, bounds.hi, -1, true);
  if (fb == nullptr) return fail(sum);
  CasNode* v = CasAdd(CasAdd(sum, fb), extra);
  v = CasSimplify(v);
  v = CasReleaseHeldOperators(CasMarkType89Nodes(v));
  v = SmallerComplexForm(v);
  if (bounds.swapped) v = Negated(v);
  CasFreeTree(bounds.lo);
  CasFreeTree(bounds.hi);
  CasFreeTree(F);
  CasFreeTree(points);
  CasFreeTree(node);
  return v;
}

// Takes ownership of all three trees. A result word from the jump search becomes the result, an
// undecided search leaves the integral unevaluated, a list goes to the jump-crossing sum, and
// anything else to the plain difference. An empty list also works: its sum has no jump terms.
CasNode* CasEvaluateDefinite(CasNode* node, CasNode* antiderivative, CasNode* extraTerm) {
  if (extraTerm == nullptr) extraTerm = CasIntZero();
  int undecided = 0;
  CasNode* jumps = CasFindJumpPoints(node, antiderivative, &undecided);
  if (Op(jumps) == kOpResultWord) {
    CasFreeTree(antiderivative);
    CasFreeTree(extraTerm);
    CasFreeTree(node);
    return jumps;
  }
  if (undecided != 0) {
    if (jumps != nullptr) CasFreeTree(jumps);
    CasFreeTree(antiderivative);
    CasFreeTree(extraTerm);
    return node;
  }
  if (Op(jumps) == kOpList) return CasEvaluateAcrossJumps(node, antiderivative, jumps, extraTerm);
  return CasEvaluateAtBounds(node, antiderivative, extraTerm);
}

namespace {

// The abs remainder c·abs(u): the abs factor and the numeric rest c (null
// when R is abs(u) itself); false when R has another shape.
bool ReadAbsRemainder(const CasNode* r, const CasNode** absNode, CasNode** c) {
  *c = nullptr;
  // *absNode points into r and lives no longer than r, while *c is a new tree the caller frees.
  if (Op(r) == kOpAbs && r->count == 1) {
    *absNode = r;
    return true;
  }
  if (Op(r) != kOpProduct) return false;
  for (uint32_t i = 0; i < r->count; ++i) {
    const CasNode* factor = CasArgOf(r, i);
    if (Op(factor) != kOpAbs || factor->count != 1) continue;
    CasNode* rest = CasCopyTree(r);
    CasNode* old = CasGetArg(rest, i);
    // Putting 1 in place of the abs factor leaves the rest of the product: 3·abs(x − 1) gives c =
    // 3. For x·abs(x) the rest is x, which is not numeric, so the remainder is refused.
    CasSetArg(rest, i, CasIntOne());
    CasFreeTree(old);
    rest = CasEvaluate(rest);
    if (!CasIsNumericTree(rest)) {
      CasFreeTree(rest);
      return false;
    }
    *absNode = factor;
    *c = rest;
    return true;
  }
  return false;
}

// At most one kernel each in numerator and denominator, the same when both
// have one, and that kernel x or u itself.
bool SingleKernel(const CasNode* u, const CasNode* x) {
  // Without any kernel on either side k stays null and the answer is true. A denominator kernel on
  // its own gets the same test against x and u as a numerator kernel.
  CasNode* numerator = nullptr;
  CasNode* denominator = nullptr;
  CasSplitFraction(CasToCommonDenominator(CasCopyTree(u)), &numerator, &denominator);
  CasNode* kn = CasCollectKernels(numerator);
  CasNode* kd = CasCollectKernels(denominator);
  CasFreeTree(numerator);
  CasFreeTree(denominator);
  bool ok = Op(kn) == kOpList && Op(kd) == kOpList && kn->count <= 1 && kd->count <= 1;
  const CasNode* k = nullptr;
  if (ok && kn->count == 1) k = CasArgOf(kn, 0);
  if (ok && kd->count == 1) {
    if (k != nullptr && !CasTreesEqual(k, CasArgOf(kd, 0))) ok = false;
    k = CasArgOf(kd, 0);
  }
  if (ok && k != nullptr) ok = CasTreesEqual(k, x) || CasTreesEqual(k, u);
  CasFreeTree(kn);
  CasFreeTree(kd);
  return ok;
}

bool IsDecimalRealConstant(const CasNode* t) {
  // Symbolic constants pass when their approximation collapses to a single real or integer, which
  // the sign tests at the midpoints rely on.
  if (!CasIsRealConstant(t)) return false;
  CasNode* r = CasApproximateTree(CasCopyTree(t));
  const bool ok = Op(r) == kOpReal || Op(r) == kOpInteger;
  CasFreeTree(r);
  return ok;
}

}  // namespace

// Integrates the remainder part of pair over the bounds of node; the antiderivative part of pair
// is not used, so its contribution is left to the caller. pair is consumed on every path and node
// is only read. Null means the method does not apply, while a result word from the solver is
// passed on.
CasNode* CasIntegrateAbsRemainder(CasNode* node, CasNode* pair) {
  const CasNode* r = Op(pair) == kOpList && pair->count == 2 ? CasArgOf(pair, 1) : nullptr;
  const CasNode* x = CasArgOf(node, 1);
  const CasNode* absNode = nullptr;
  CasNode* c = nullptr;
  // r, absNode and u point into pair, so none of them may be used after this has run.
  auto none = [&]() -> CasNode* {
    if (c != nullptr) CasFreeTree(c);
    CasFreeTree(pair);
    return nullptr;
  };
  if (r == nullptr || !IsDecimalRealConstant(CasArgOf(node, 2)) || !IsDecimalRealConstant(CasArgOf(node, 3)))
    return none();
  if (!ReadAbsRemainder(r, &absNode, &c)) return none();
  const CasNode* u = CasArgOf(absNode, 0);
  if (!SingleKernel(u, x)) return none();
  CasNode* zeros = CasSolve(CasCopyTree(u), x);
  if (Op(zeros) == kOpResultWord) {
    none();
    return zeros;
  }
  // u can also change sign through a pole, as 1/x does at 0, so the zeros of 1/u are needed beside
  // those of u.
  CasNode* poles = CasSolve(CasPow(CasCopyTree(u), CasIntMinusOne()), x);
  if (Op(poles) == kOpResultWord) {
    CasFreeTree(zeros);
    none();
    return poles;
  }
  // Accepts a list of equations x = value, including an empty one. A solution holding kOpConstn,
  // or of another shape, gives no definite point to cut at and ends the method.
  auto allPlain = [&](const CasNode* s) {
    if (Op(s) != kOpList) return false;
    for (uint32_t i = 0; i < s->count; ++i) {
      const CasNode* e = CasArgOf(s, i);
      if (Op(e) != kOpEqual || !CasTreesEqual(CasArgOf(e, 0), x) || CasTreeHasOpcode(e, kOpConstn)) return false;
    }
    return true;
  };
  if (!allPlain(zeros) || !allPlain(poles)) {
    CasFreeTree(zeros);
    CasFreeTree(poles);
    return none();
  }
  const CasNode* a = CasArgOf(node, 2);
  const CasNode* b = CasArgOf(node, 3);
  const bool swapped = CasCompareExpressions(a, b) == 1;
  // Just the local pointers change places; node keeps its bounds, and the sign is corrected at the
  // end.
  if (swapped) std::swap(a, b);
  // The sign changes of u strictly inside (a, b), in order.
  while (poles->count > 0) CasAppendArg(zeros, CasPopFirstArg(poles));
  CasFreeTree(poles);
  CasNode* inside = CasSolutionsInRange(zeros, a, b, 0, nullptr);
  if (Op(inside) == kOpResultWord) {
    none();
    return inside;
  }
  // Null means no cut inside the interval. Appending b makes the last piece end there: for u = x −
  // 1 from 0 to 3 the ends are 1 and 3, giving the pieces 0..1 and 1..3.
  CasNode* ends = inside != nullptr ? inside : CasNewNode(kOpList, 0);
  CasAppendArg(ends, CasCopyTree(b));
  CasNode* total = CasIntZero();
  CasNode* t0 = CasCopyTree(a);
  bool ok = true;
  while (ok && ends->count > 0) {
    CasBreakCheck();
    CasNode* t = CasPopFirstArg(ends);
    // u keeps one sign within a piece, so its midpoint decides for the whole piece. In the example
    // u(1/2) = −1/2 selects −u, contributing 1/2, and u(2) = 1 selects u, contributing 2, so the
    // total is 5/2.
    CasNode* m = CasEvaluate(CasDiv(CasAdd(CasCopyTree(t0), CasCopyTree(t)), CasIntTwo()));
    CasNode* s = CasSubstituteValue(CasCopyTree(u), x, m);
    ok = IsDecimalRealConstant(s);
    CasNode* piece = nullptr;
    // A sign of 2 is the negative case; the other outcomes integrate u as it stands.
    if (ok) piece = CasSign(s) == 2 ? CasMul(CasIntMinusOne(), CasCopyTree(u)) : CasCopyTree(u);
    CasFreeTree(s);
    if (ok) {
      CasNode* integrated = CasIntegratePart(CasCopyTree(piece), CasCopyTree(x));
      CasNode* G = CasPopFirstArg(integrated);
      CasNode* rest = CasPopFirstArg(integrated);
      CasFreeTree(integrated);
      // A piece whose antiderivative leaves a remainder cannot be valued at the ends, and one such
      // piece gives up the whole sum.
      ok = CasIsIntegerEqual(rest, 0) != 0;
      CasFreeTree(rest);
      if (ok) {
        CasNode* one = CasNewNode(kOpIntegral, 0);
        CasAppendArg(one, piece);
        // The new integral node owns piece now; clearing the pointer keeps the cleanup below from
        // freeing it twice.
        piece = nullptr;
        CasAppendArg(one, CasCopyTree(x));
        CasAppendArg(one, CasCopyTree(t0));
        CasAppendArg(one, CasCopyTree(t));
        // t0 and t are already ascending, so this call does not flip the sign itself. An integral
        // coming back means a bound had no value.
        CasNode* value = CasEvaluateAtBounds(one, G, CasIntZero());
        if (Op(value) == kOpIntegral) {
          CasFreeTree(value);
          ok = false;
        } else {
          total = CasAdd(total, value);
        }
      } else {
        CasFreeTree(G);
      }
    }
    if (piece != nullptr) CasFreeTree(piece);
    CasFreeTree(t0);
    // The end of this piece becomes the start of the next, and ownership of t moves along with it.
    t0 = t;
  }
  CasFreeTree(t0);
  CasFreeTree(ends);
  if (!ok) {
    CasFreeTree(total);
    return none();
  }
  if (c != nullptr) {
    total = CasMul(c, total);
    c = nullptr;
  }
  if (swapped) total = Negated(total);
  CasFreeTree(pair);
  return CasEvaluate(total);
}
