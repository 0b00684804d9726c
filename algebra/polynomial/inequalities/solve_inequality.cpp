// Solving one inequality in one variable. With one variable: a sign chart
// over the zeros of the difference, the poles, the points where the
// numerator is undefined and the ends of the domain conditions; the
// inequality is tested once on every ray and gap between neighbouring
// points. With several variables: the variable is isolated when its
// coefficient is a number.
#include "algebra/polynomial/inequalities/solve_inequality.h"

#include <vector>

#include "algebra/calculus/services/kernel_services.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/layer_nesting.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/expressions/collect_variables.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/numbers/exact/kernel_real.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/inequalities/inequality_families.h"
#include "algebra/polynomial/inequalities/inequality_points.h"
#include "algebra/polynomial/terms/integer_constants.h"
#include "algebra/polynomial/gcd/normal_forms.h"
#include "algebra/polynomial/solve/solve.h"
#include "algebra/polynomial/solve/solve_lists.h"
#include "algebra/polynomial/solve/solve_methods.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {

const CasNode* Arg(const CasNode* n, uint32_t i) { return CasGetArg(const_cast<CasNode*>(n), i); }
// Leaves ≠ out, so the relations tested here have one of four operators; HoldsAt relies on this
// when it treats whatever is not < or ≤ as asking for a positive difference.
bool IsInequality(const CasNode* n) { return CasIsInequalityOpcode(n->opcode) && n->opcode != kOpNotEqual; }
bool IsClosedOp(uint8_t op) { return op == kOpLessEqual || op == kOpGreaterEqual; }

// 1 when the relation d op 0 (read) holds at variable = value, −1 when d is
// zero there, 0 otherwise (also when d is not a real number there).
int HoldsAt(const CasNode* relation, const CasNode* variable, OBCD value) {
  // The variable is replaced in a copy of the difference, since the same relation is tested again
  // at other values.
  CasNode* d = CasCopyTree(Arg(relation, 0));
  CasNode* v = CasNewReal(value);
  CasReplaceSubtree(&d, variable, v);
  CasFreeTree(v);
  d = CasEvaluate(d);
  d = CasEvaluate(CasApproximateTree(d));
  // A difference that still holds an integer constant is judged by its approximation at k = 0;
  // otherwise d stays as it is and the return value is not needed.
  CasConstnPointBase(&d);
  int answer = 0;
  const uint8_t op = relation->opcode;
  const bool wantsNegative = op == kOpLess || op == kOpLessEqual;
  if (d->opcode == kOpReal || d->opcode == kOpInteger) {
    OBCD r;
    if (d->opcode == kOpReal) {
      r = CasRealValue(d);
    } else {
      CasNode* a = CasApproximateTree(CasCopyTree(d));
      r = a->opcode == kOpReal ? CasRealValue(a) : OBCD{};
      const bool real = a->opcode == kOpReal;
      CasFreeTree(a);
      if (!real) {
        CasFreeTree(d);
        return CasIsZero(d) ? -1 : 0;
      }
    }
    const int s = CasRealSignum(r);
    // Zero is reported as −1 whatever the operator, and the caller decides whether that counts.
    // With d = −2, < gives 1 and > gives 0; with d = 0 both < and ≤ give −1.
    answer = s == 0 ? -1 : ((s < 0) == wantsNegative ? 1 : 0);
  } else if (CasIsPlusInfinity(d)) {
    answer = wantsNegative ? 0 : 1;
  } else if (CasIsMinusInfinity(d)) {
    answer = wantsNegative ? 1 : 0;
  }
  CasFreeTree(d);
  return answer;
}

OBCD Approx(const CasNode* point) { return CasRealValue(Arg(point, 1)); }
// The third argument exists only on marked points; a plain point has two and takes its open or
// closed end from the operator of the relation.
bool HasMark(const CasNode* point) { return point->count == 3; }
bool IsClosedMark(const CasNode* point) { return HasMark(point) && CasIsZero(Arg(point, 2)); }
// Equal approximations alone are not enough: two exact values that merely round alike stay
// separate points.
bool SamePoint(const CasNode* p, const CasNode* q) {
  return CasTreesEqual(Arg(p, 0), Arg(q, 0)) && CasRealEqual(Approx(p), Approx(q));
}

// Tests the ray beyond an outermost point, to the left when below is 1 and to the right when it is
// 0. Returns 1 when the relation holds at the sample, which may be so without a ray being
// appended, and 0 otherwise.
int EndTest(CasNode* result, const CasNode* point, const CasNode* relation, const CasNode* variable, int below) {
  // A mark outranks the operator: a strict point stays open under ≤, and a closed mark closes the
  // end even under <.
  const bool closed = (!CasIsStrictPoint(point) && IsClosedOp(relation->opcode)) || IsClosedMark(point);
  OBCD ten;
  CasRealFromInt16(10, &ten);
  // Mode 0 steps by the full size of the point: left of 3 the sample is 3 − 3 = 0, right of it 6,
  // and beside 0 it is −1 or 1.
  CasSetTestPointMode(0);
  int h = HoldsAt(relation, variable, CasTestPointBetween(Approx(point), ten, below));
  // The sample itself hit a zero of the difference, which says nothing about the ray. Mode 2 tries
  // once more close to the point, at 2.97 for the point 3; a second zero counts as failure.
  if (h == -1) {
    CasSetTestPointMode(2);
    h = HoldsAt(relation, variable, CasTestPointBetween(Approx(point), ten, below));
  }
  if (h != 1) return 0;
  // A family's point repeats with the period: the ray is only kept when the
  // relation also holds just on the other side of the point.
  if (CasTreeHasOpcode(Arg(point, 0), kOpConstn)) {
    CasSetTestPointMode(0);
    // Returning 1 without a ray still tells Intervals that this side holds, so the point is not
    // tested as an isolated solution.
    if (HoldsAt(relation, variable, CasTestPointBetween(Approx(point), ten, !below)) != 1) return 1;
  }
  CasAppendArg(result, CasMakeBoundRelation(CasCopyTree(Arg(point, 0)), variable, below, closed));
  return 1;
}

// Judges the whole gap by its midpoint, which is enough because neighbouring points have no known
// sign change between them. For x² − 4 < 0 with the points −2 and 2 the midpoint 0 gives −4, so −2
// < x < 2 is appended.
int GapTest(CasNode* result, const CasNode* a, const CasNode* b, const CasNode* relation, const CasNode* variable) {
  const bool closedOp = IsClosedOp(relation->opcode);
  const bool closedA = HasMark(a) ? IsClosedMark(a) : closedOp;
  const bool closedB = HasMark(b) ? IsClosedMark(b) : closedOp;
  uint32_t status = 0;
  OBCD sum;
  OBCD half;
  OBCD two;
  CasRealFromInt16(2, &two);
  CasRealAddChecked(&sum, Approx(a), Approx(b), &status);
  if (status == 0) CasRealDivideChecked(&half, sum, two, &status);
  // An arithmetic failure in the midpoint drops the gap, and so does a difference of exactly zero
  // there, since only the answer 1 counts.
  if (status != 0 || HoldsAt(relation, variable, half) != 1) return 0;
  CasAppendArg(result, CasMakeIntervalRelation(CasCopyTree(Arg(a, 0)), CasCopyTree(Arg(b, 0)), variable, closedA,
                                                closedB));
  return 1;
}

// x = p appended when the relation holds at the point itself.
void IsolatedPoint(CasNode* result, const CasNode* point, const CasNode* relation, const CasNode* variable) {
  // Both 1 and −1 pass, so a zero of the difference is accepted. That is right only for ≤ and ≥,
  // which is why the callers check for a closed operator first.
  if (HoldsAt(relation, variable, Approx(point)) == 0) return;
  CasAppendArg(result, CasNewBinaryRaw(kOpEqual, CasCopyTree(variable), CasCopyTree(Arg(point, 0))));
}

// Walks the sorted, merged points from left to right: left ray, gaps, right ray. Consumes the
// points and returns the pieces as a list, empty when nothing holds. In the loop, before records
// whether the piece just left of p holds.
CasNode* Intervals(CasNode* points, const CasNode* relation, const CasNode* variable) {
  CasNode* result = NewList();
  const bool closedOp = IsClosedOp(relation->opcode);
  // With no points there is nowhere to change sign, so the answer is everything or nothing. The
  // relation must hold strictly at 0, 1E-6 and 1E-18 (1E-6 divided twice by a million); variable =
  // variable then stands for all values.
  if (points->count == 0) {
    OBCD zero;
    OBCD micro;
    OBCD tiny;
    OBCD million;
    uint32_t status = 0;
    CasRealFromInt16(0, &zero);
    CasRealFromText(&micro, "1E-6");
    CasRealFromInt16(1000, &million);
    CasRealMultiplyChecked(&million, million, million, &status);
    CasRealDivideChecked(&tiny, micro, million, &status);
    CasRealDivideChecked(&tiny, tiny, million, &status);
    if (HoldsAt(relation, variable, zero) == 1 && HoldsAt(relation, variable, micro) == 1 &&
        HoldsAt(relation, variable, tiny) == 1)
      CasAppendArg(result, CasNewBinaryRaw(kOpEqual, CasCopyTree(variable), CasCopyTree(variable)));
    CasFreeTree(points);
    return result;
  }
  // These pointers lead into points, which therefore must not be freed before the last test.
  std::vector<const CasNode*> list;
  for (uint32_t i = 0; i < points->count; ++i) list.push_back(Arg(points, i));
  const CasNode* p = list[0];
  int before = EndTest(result, p, relation, variable, 1);
  for (size_t i = 1; i < list.size(); ++i) {
    CasBreakCheck();
    const CasNode* q = list[i];
    // A strict point followed by its plain twin absorbs it, so the end stays open. In the opposite
    // case below, a closed mark gives way to the plain twin, and the operator decides again.
    if (CasIsStrictPoint(p) && !HasMark(q) && SamePoint(p, q)) continue;
    if (IsClosedMark(p) && !HasMark(q) && SamePoint(p, q)) {
      p = q;
      continue;
    }
    const int gap = GapTest(result, p, q, relation, variable);
    // A point between two failing pieces can still solve ≤ or ≥. For x²·(x − 1) ≥ 0 the samples −1
    // and 0.5 give −2 and −0.125, so x = 0 is added alone, before x ≥ 1.
    if (closedOp && !before && !gap && !CasIsStrictPoint(p)) IsolatedPoint(result, p, relation, variable);
    before = gap;
    p = q;
  }
  const int after = EndTest(result, p, relation, variable, 0);
  // The last point has no gap after it, so the right ray takes that role. For x² ≤ 0 both rays
  // fail at −1 and 1 and x = 0 remains. Marked points and families are left out here.
  if (closedOp && !before && !after && !HasMark(p) && !CasTreeHasOpcode(Arg(p, 0), kOpConstn))
    IsolatedPoint(result, p, relation, variable);
  CasFreeTree(points);
  return result;
}

CasNode* Join(CasNode* a, CasNode* b) {
  while (b->count > 0) CasAppendArg(a, CasPopFirstArg(b));
  CasFreeTree(b);
  return a;
}

// Symbolic constants and integer constants count as variables too, so a tree that passes has none
// of these three kinds of symbol left.
bool FreeOfVariables(const CasNode* t) {
  return !CasTreeHasOpcode(t, kOpVariable) && !CasTreeHasOpcode(t, kOpConst) && !CasTreeHasOpcode(t, kOpConstn);
}

// The solution set (consumed) as the list the solver answers.
CasNode* AsList(CasNode* s, const CasNode* variable) {
  if (s->opcode == kOpOr) return CasOrderAlternatives(s);
  CasNode* out = NewList();
  if (s->opcode == kOpTrue || CasResultWordHasCode(s, kCasResultTrue)) {
    CasFreeTree(s);
    CasAppendArg(out, CasNewBinaryRaw(kOpEqual, CasCopyTree(variable), CasCopyTree(variable)));
    return out;
  }
  if (s->opcode == kOpResultWord || s->opcode == kOpFalse) {
    CasFreeTree(s);
    return out;
  }
  CasAppendArg(out, s);
  return out;
}

// Leaves the solve-inequality flag at 1, so the caller must save and restore it. Resetting the
// counter makes successive solves number their integer constants from the same start.
CasNode* SolveFor(CasNode* expression, const CasNode* variable, int16_t counter) {
  CasSetSolveInequalityFlag(1);
  CasNode* z = CasSolve(expression, variable);
  CasSetConstnCounter(counter);
  return z;
}

// The poles of the difference as given, before combining cancels a factor
// common to its numerator and denominator: the difference is undefined
// there even where the combined form is not. The solutions of the
// denominator, or an empty list; *irregular set when they are not found.
CasNode* GivenPoles(const CasNode* d, const CasNode* variable, int16_t counter, int* irregular) {
  CasNode* n = nullptr;
  CasNode* den = nullptr;
  CasSplitNumDen(CasCopyTree(d), &n, &den);
  if (n != nullptr) CasFreeTree(n);
  if (!CasTreeContains(variable, den)) {
    CasFreeTree(den);
    return NewList();
  }
  // The flag is put back before returning because SignChart reads it afterwards as its own outer
  // value.
  const uint32_t outerFlag = CasGetSolveInequalityFlag();
  CasNode* z = SolveFor(den, variable, counter);
  CasSetSolveInequalityFlag(outerFlag);
  if (z->opcode == kOpResultWord) {
    CasFreeTree(z);
    *irregular = 1;
    return NewList();
  }
  return z;
}

// Consumes d and logCondition. Returns the list of alternatives, or the combined relation d op 0
// unsolved when a solve fails or a solution is not a usable point.
CasNode* SignChart(CasNode* d, uint8_t op, const CasNode* variable, CasNode* logCondition) {
  int givenIrregular = 0;
  // Must run before d is combined. For (x² − 1)/(x − 1) ≥ 0 the combined form x + 1 has no pole,
  // but the strict point 1 found here splits the answer into −1 ≤ x < 1 or x > 1.
  CasNode* givenPoles = GivenPoles(d, variable, CasGetConstnCounter(), &givenIrregular);
  d = CasCombine(d);
  // Built from a copy before the next line uses d up; it serves both as the relation tested at
  // every sample and as the fallback answer.
  CasNode* r0 = CasNewBinaryRaw(op, CasCopyTree(d), CasIntZero());
  CasNode* e = CasCombine(CasTanToSinCos(d));
  CasNode* n = nullptr;
  CasNode* den = nullptr;
  CasSplitNumDen(e, &n, &den);
  if (n == nullptr) n = CasIntZero();
  CasNode* domain = NewList();
  CasDomainConditions(n, variable, &domain);
  const uint32_t outerFlag = CasGetSolveInequalityFlag();
  const int16_t counter = CasGetConstnCounter();
  // The zeros of 1/n are the places where the numerator itself grows without bound, which solving
  // n = 0 would not show.
  CasNode* z1 = SolveFor(CasDiv(CasIntOne(), CasCopyTree(n)), variable, counter);
  CasNode* z2 = SolveFor(n, variable, counter);
  CasNode* z3 = SolveFor(den, variable, counter);
  CasSetSolveInequalityFlag(outerFlag);
  // Captures the lists by reference, so they must hold their current trees when it is called. It
  // does not free givenPoles; each caller does that first.
  auto giveUp = [&]() {
    CasFreeTree(z1);
    CasFreeTree(z2);
    CasFreeTree(z3);
    CasFreeTree(domain);
    if (logCondition != nullptr) CasFreeTree(logCondition);
    return r0;
  };
  if (z1->opcode == kOpResultWord || z2->opcode == kOpResultWord || z3->opcode == kOpResultWord || givenIrregular) {
    CasFreeTree(givenPoles);
    return giveUp();
  }
  // Families from the separate solves share one constant and one period.
  CasNode* lists[5] = {z2, z1, z3, domain, givenPoles};
  if (CasAlignFamilies(lists, 5, variable, Arg(r0, 0))) {
    CasFreeTree(lists[4]);
    z1 = lists[1];
    z2 = lists[0];
    z3 = lists[2];
    domain = lists[3];
    return giveUp();
  }
  z2 = lists[0];
  z1 = lists[1];
  z3 = lists[2];
  domain = lists[3];
  givenPoles = lists[4];
  int irregular = 0;
  // Zeros stay unmarked and follow the operator, while poles and undefined points are marked
  // strict and stay open. Each list is consumed on either path: after an irregular solution the
  // remaining ones are freed unread.
  CasNode* points = CasSolutionPoints(z2, variable, &irregular);
  z2 = nullptr;
  if (!irregular) points = Join(points, CasMarkPointsStrict(CasSolutionPoints(z1, variable, &irregular)));
  else CasFreeTree(z1);
  z1 = nullptr;
  if (!irregular) points = Join(points, CasMarkPointsStrict(CasSolutionPoints(z3, variable, &irregular)));
  else CasFreeTree(z3);
  z3 = nullptr;
  if (!irregular) points = Join(points, CasSolutionPointsWithStrictness(domain, variable, &irregular));
  else CasFreeTree(domain);
  domain = nullptr;
  if (!irregular) points = Join(points, CasMarkPointsStrict(CasSolutionPoints(givenPoles, variable, &irregular)));
  else CasFreeTree(givenPoles);
  if (irregular) {
    CasFreeTree(points);
    if (logCondition != nullptr) CasFreeTree(logCondition);
    return r0;
  }
  points = CasMergePoints(CasSortPoints(points));
  CasNode* pieces = CasRoundConstnBounds(Intervals(points, r0, variable), variable);
  CasFreeTree(r0);
  if (pieces->count == 0) {
    if (logCondition != nullptr) CasFreeTree(logCondition);
    return pieces;
  }
  // The pieces are joined by or before the logarithm condition is applied by and, so the condition
  // restricts every alternative.
  CasNode* s = CasPopFirstArg(pieces);
  while (pieces->count > 0) s = CasSolveConditionsOr(s, CasPopFirstArg(pieces));
  CasFreeTree(pieces);
  if (logCondition != nullptr) s = CasSolveConditionsAnd(s, logCondition);
  return AsList(s, variable);
}

// Several variables: the terms free of the variable go to the right side
// and a numeric factor is divided out.
CasNode* Isolate(CasNode* d, uint8_t op, const CasNode* variable) {
  CasNode* e = d;
  CasNode* c = CasIntZero();
  if (e->opcode == kOpSum) {
    CasNode* kept = CasIntZero();
    for (const CasNode* term : CasArgVector(e)) {
      if (CasTreeContains(variable, term))
        kept = CasAdd(kept, CasCopyTree(term));
      else
        c = CasSub(c, CasCopyTree(term));
    }
    CasFreeTree(e);
    e = kept;
  }
  if (e->opcode == kOpProduct) {
    CasNode* k = CasIntOne();
    for (const CasNode* f : CasArgVector(e))
      if (FreeOfVariables(f)) k = CasMul(k, CasCopyTree(f));
    if (!CasIsOne(k)) {
      if (CasSign(k) == 2) op = CasMirrorInequalityOpcode(op);
      e = CasDiv(e, CasCopyTree(k));
      c = CasDiv(c, CasCopyTree(k));
    }
    CasFreeTree(k);
  }
  CasNode* out = NewList();
  CasNode* q = CasNormalizeQuotient(CasDiv(CasCopyTree(e), CasCopyTree(variable)));
  // Here 1 and 2 stand for a positive and a negative coefficient, and 3 for one that still has
  // symbols. In the last case, as for x·y < 3, the direction cannot be decided and the relation is
  // returned without dividing.
  const int sign = FreeOfVariables(q) ? CasSign(q) : 3;
  if (!CasTreesEqual(e, variable) && (sign == 1 || sign == 2)) {
    if (sign == 2) op = CasMirrorInequalityOpcode(op);
    CasFreeTree(e);
    CasAppendArg(out, CasNewBinaryRaw(op, CasCopyTree(variable), CasDiv(c, q)));
    return out;
  }
  CasFreeTree(q);
  CasAppendArg(out, CasNewBinaryRaw(op, e, c));
  return out;
}

}  // namespace

// Consumes the inequality. Input that cannot be handled comes back unchanged, so a caller must be
// ready to receive the relation itself instead of a list.
CasNode* CasSolveInequality(CasNode* inequality, const CasNode* variable) {
  CasDepthGuard guard;
  // Inequalities and solve call each other (domain conditions, sign charts):
  // both count against one nesting bound.
  CasLayerNesting nesting;
  if (CasTreeHasOpcode(inequality, kOpInfinity)) return CasFreeAndResultWord(inequality, kCasResultUndefined);
  if (!IsInequality(inequality) || inequality->count != 2 || IsInequality(Arg(inequality, 0)) ||
      IsInequality(Arg(inequality, 1)))
    return inequality;
  if (CasGetKernelComplexFlag() == 1 && CasGetKernelFlag37() == 0 && CasTreeHasOpcode(inequality, kOpVariable))
    return inequality;
  const uint8_t op = inequality->opcode;
  // The sides are copied because the original may still be returned when the logarithm conditions
  // cannot be combined.
  CasNode* d = CasSub(CasCopyTree(Arg(inequality, 0)), CasCopyTree(Arg(inequality, 1)));
  CasNode* conditions = NewList();
  CasLogDomainConditions(d, &conditions);
  CasNode* logCondition = nullptr;
  if (conditions->count > 0) {
    if (CasCombineConditions(&conditions, variable)) {
      CasFreeTree(conditions);
      CasFreeTree(d);
      return inequality;
    }
    logCondition = CasPopFirstArg(conditions);
  }
  CasFreeTree(conditions);
  // Both sides are identical: < and > have no solution, while ≤ and ≥ hold wherever the logarithm
  // condition does, or everywhere without one.
  if (d->opcode == kOpInteger && CasIsZero(d)) {
    CasFreeTree(d);
    CasFreeTree(inequality);
    if (!IsClosedOp(op)) {
      if (logCondition != nullptr) CasFreeTree(logCondition);
      return NewList();
    }
    return AsList(logCondition != nullptr ? logCondition : CasNewResultWord(kCasResultTrue), variable);
  }
  CasFreeTree(inequality);
  CasNode* vars = CasCollectVariables(d);
  const bool single = vars->count <= 1;
  CasFreeTree(vars);
  if (single) return SignChart(d, op, variable, logCondition);
  if (logCondition != nullptr) CasFreeTree(logCondition);
  return Isolate(d, op, variable);
}
