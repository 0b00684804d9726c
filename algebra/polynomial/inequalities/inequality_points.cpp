// The sign-chart helpers of the inequality solver: points, test values,
// ray and interval relations, domain conditions and the ordering of the
// solution alternatives.
#include "algebra/polynomial/inequalities/inequality_points.h"

#include <algorithm>
#include <vector>

#include "algebra/calculus/services/kernel_services.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/kernel_flags.h"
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
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/expressions/collect_variables.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/numbers/exact/kernel_real.h"
#include "algebra/numbers/relations/logical_operators.h"
#include "algebra/polynomial/inequalities/solve_inequality.h"
#include "algebra/polynomial/solve/solve_methods.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {

// Shared by all calls of CasTestPointBetween, which raises it; the raised value stays for later
// calls until CasSetTestPointMode replaces it.
uint8_t gTestPointMode = 0;

const CasNode* Arg(const CasNode* n, uint32_t i) { return CasGetArg(const_cast<CasNode*>(n), i); }

// The approximation of a solution value (read) as a real node, or nullptr
// when it is not a real number. A family's value is taken at k = 0;
// *family is then set.
CasNode* Approximation(const CasNode* value, int* family) {
  CasNode* a = CasEvaluate(CasCopyTree(value));
  a = CasZeroTinyReals(CasApproximateTree(a));
  a = CasEvaluate(a);
  // Callers read the result with CasRealValue, so an integer zero is turned into a real zero
  // before the opcode test below.
  if (a->opcode == kOpInteger && CasIsZero(a)) {
    CasFreeTree(a);
    a = CasRealZero();
  }
  *family = CasConstnPointBase(&a);
  // A value still holding an integer constant, because CasConstnPointBase could not evaluate it,
  // also ends here as nullptr.
  if (a->opcode != kOpReal) {
    CasFreeTree(a);
    return nullptr;
  }
  return a;
}

// The approximation of a copy of v (read) with the integer constant c
// replaced by k (consumed), or nullptr when it is not a real.
CasNode* RealAt(const CasNode* v, const CasNode* c, CasNode* k) {
  CasNode* t = CasCopyTree(v);
  CasReplaceSubtree(&t, c, k);
  // The replacement is only read by CasReplaceSubtree, so k is freed here.
  CasFreeTree(k);
  t = CasEvaluate(CasApproximateTree(CasEvaluate(t)));
  if (t->opcode != kOpReal) {
    CasFreeTree(t);
    return nullptr;
  }
  return t;
}

// The walk shared by the two point builders; mark −1 leaves points plain.
CasNode* PointsOf(CasNode* solutions, const CasNode* variable, int* irregular, bool marked) {
  *irregular = 0;
  CasNode* points = NewList();
  // Anything but a list gives no points and sets *irregular; solutions is consumed on this path
  // too.
  if (solutions->opcode != kOpList) {
    *irregular = 1;
    CasFreeTree(solutions);
    return points;
  }
  for (const CasNode* s : CasArgVector(solutions)) {
    if (*irregular) break;
    CasBreakCheck();
    const bool twoSides = s->count == 2;
    if (CasIsRelation(s) && twoSides && CasTreesEqual(Arg(s, 0), variable)) {
      const CasNode* value = Arg(s, 1);
      CasNode* approx = CasApproximateTree(CasCopyTree(value));
      // Values with a result word, another variable or the imaginary unit are not approximated
      // further; they go on to the irregular test at the end of the loop.
      const bool usable = approx->opcode != kOpResultWord && !CasTreeHasOpcode(approx, kOpVariable) &&
                          !CasTreeHasOpcode(approx, kOpImaginaryUnit);
      CasFreeTree(approx);
      if (usable) {
        int family = 0;
        CasNode* real = Approximation(value, &family);
        if (real == nullptr) continue;  // complex or symbolic: no point
        // A family of solutions also gives its point one period on, so the
        // chart sees a whole period on each side of the k = 0 points.
        if (family) {
          // For x = 180·k − 90 this adds the point at 90 beside the one at −90. Such a point has
          // two items even in a marked list, so CasIsStrictPoint reads it as not strict.
          CasNode* next = CasConstnNextPoint(value);
          if (next != nullptr) CasAppendArg(points, next);
        }
        // A point is a list of the exact value, its real approximation and, when marked, 1 for a
        // strict relation or 0 for a closed one. Sorting and merging use the second item only.
        CasNode* point = NewList();
        CasAppendArg(point, CasCopyTree(value));
        CasAppendArg(point, real);
        if (marked) {
          const bool strict = s->opcode == kOpLess || s->opcode == kOpGreater || s->opcode == kOpNotEqual;
          CasAppendArg(point, strict ? CasIntOne() : CasIntZero());
        }
        CasAppendArg(points, point);
        continue;
      }
    }
    if (!marked && !twoSides) continue;
    // An identity such as x = x and a complex value are passed over without a point. Any other
    // two-sided member, for example x = y + 1, sets *irregular, and the walk stops before the next
    // member.
    if (twoSides && !CasTreesEqual(Arg(s, 0), Arg(s, 1)) && !CasTreeHasOpcode(Arg(s, 1), kOpComplex))
      *irregular = 1;
  }
  CasFreeTree(solutions);
  return points;
}

// Cuts each point back to value and approximation before adding the mark, so marking a list again
// replaces the old mark instead of adding a fourth item.
CasNode* MarkAll(CasNode* points, int mark) {
  for (uint32_t i = 0; i < points->count; ++i) {
    CasNode* p = CasGetArg(points, i);
    while (p->count > 2) CasFreeTree(CasPopLastArg(p));
    CasAppendArg(p, mark ? CasIntOne() : CasIntZero());
  }
  return points;
}

OBCD Approx(const CasNode* point) { return CasRealValue(Arg(point, 1)); }

bool HasVariablePart(const CasNode* t) {
  return CasTreeHasOpcode(t, kOpVariable) || CasTreeHasOpcode(t, kOpConst) || CasTreeHasOpcode(t, kOpConstn);
}

// CasCompareExpressions of two bounds (read), settled by their decimal
// approximations when it is undecided (a decimal bound against an exact
// one): 1 when a is greater, 3 still undecided.
int CompareBounds(const CasNode* a, const CasNode* b) {
  const int c = CasCompareExpressions(a, b);
  if (c != 3) return c;
  CasNode* x = CasApproximateTree(CasCopyTree(a));
  CasNode* y = CasApproximateTree(CasCopyTree(b));
  int answer = 3;
  // The decimals give the same codes: 1 greater, 0 equal, 2 smaller. If either side does not
  // approximate to a real, the answer stays 3.
  if (x->opcode == kOpReal && y->opcode == kOpReal)
    answer = CasRealGreater(CasRealValue(x), CasRealValue(y)) ? 1 : (CasRealEqual(CasRealValue(x), CasRealValue(y)) ? 0 : 2);
  CasFreeTree(x);
  CasFreeTree(y);
  return answer;
}

// The smaller of two bounds (read); nullptr when the order is undecided.
const CasNode* Smaller(const CasNode* a, const CasNode* b) {
  if (a == nullptr || b == nullptr) return nullptr;
  const int c = CompareBounds(a, b);
  if (c == 3) return nullptr;
  // On equality a is returned. The result points into the caller's tree and must not be freed.
  return c == 1 ? b : a;
}

// The side of a two-sided relation that is free of variables and constants, borrowed from r: 3 for
// 3 < x. When both sides or neither qualify, as in x < y, there is no bound; a bound whose CasSign
// is 3 is refused as well.
const CasNode* SimpleBound(const CasNode* r) {
  if (r->count != 2) return nullptr;
  const bool h0 = HasVariablePart(Arg(r, 0));
  const bool h1 = HasVariablePart(Arg(r, 1));
  if (h0 == h1) return nullptr;
  const CasNode* b = h0 ? Arg(r, 1) : Arg(r, 0);
  return CasSign(b) == 3 ? nullptr : b;
}

bool IsInequality(const CasNode* n) { return CasIsInequalityOpcode(n->opcode); }

}  // namespace

CasNode* CasSolutionPoints(CasNode* solutions, const CasNode* variable, int* irregular) {
  return PointsOf(solutions, variable, irregular, false);
}

CasNode* CasSolutionPointsWithStrictness(CasNode* relations, const CasNode* variable, int* irregular) {
  return PointsOf(relations, variable, irregular, true);
}

// Replaces *value by its real value at k = 0 and returns 1; on 0 it is left untouched. The value
// at k = 1 serves only as a test that the family is real there too. For 180·k − 90 the test gives
// 90 and *value becomes −90.
int CasConstnPointBase(CasNode** value) {
  if (!CasTreeHasOpcode(*value, kOpConstn)) return 0;
  const CasNode* c = CasLowestConstn(*value);
  CasNode* at1 = RealAt(*value, c, CasIntOne());
  if (at1 == nullptr) return 0;
  CasFreeTree(at1);
  CasNode* at0 = RealAt(*value, c, CasIntZero());
  if (at0 == nullptr) return 0;
  // c points into *value, so the old tree may be freed only after both substitutions.
  CasFreeTree(*value);
  *value = at0;
  return 1;
}

// Builds the point one period after the one at k = 0. The exact value keeps its constant, shifted
// to k + 1, while the approximation is taken at k = 1: 360·k + 45 gives 360·k + 405 paired with
// 405.
CasNode* CasConstnNextPoint(const CasNode* value) {
  if (!CasTreeHasOpcode(value, kOpConstn)) return nullptr;
  const CasNode* c = CasLowestConstn(value);
  CasNode* r = RealAt(value, c, CasIntOne());
  if (r == nullptr) return nullptr;
  CasNode* a = CasCopyTree(value);
  CasNode* shifted = CasNewBinaryRaw(kOpSum, CasCopyTree(c), CasIntOne());
  CasReplaceSubtree(&a, c, shifted);
  CasFreeTree(shifted);
  CasNode* point = NewList();
  CasAppendArg(point, CasEvaluateExpanded(a));
  CasAppendArg(point, r);
  return point;
}

// Acts only when the variable solved for is itself an integer constant; otherwise the list comes
// back as it is. The relations are changed in place, and integer bounds are left alone.
CasNode* CasRoundConstnBounds(CasNode* list, const CasNode* variable) {
  if (variable->opcode != kOpConstn || list->opcode != kOpList) return list;
  // Computes r − mod(r, 1), so 5/2 becomes 5/2 − 1/2 = 2; the result is then turned from a decimal
  // back into an exact number.
  auto floorOf = [](const CasNode* r) {
    CasNode* m = CasEvaluate(CasNewBinaryRaw(kOpMod, CasCopyTree(r), CasIntOne()));
    return CasRealsToFractions(CasApproximateTree(CasEvaluate(CasSub(CasCopyTree(r), m))));
  };
  for (uint32_t i = 0; i < list->count; ++i) {
    CasNode* rel = CasGetArg(list, i);
    if (!CasIsRelation(rel) || rel->count != 2) continue;
    if (CasTreesEqual(Arg(rel, 0), variable) && Arg(rel, 1)->opcode != kOpInteger) {
      CasNode* old = CasGetArg(rel, 1);
      // floorOf copies what it reads, so the old bound is still owned here and is freed after it
      // has been replaced.
      CasSetArg(rel, 1, floorOf(old));
      CasFreeTree(old);
    } else if (CasTreesEqual(Arg(rel, 1), variable) && Arg(rel, 0)->opcode != kOpInteger) {
      CasNode* old = CasGetArg(rel, 0);
      CasSetArg(rel, 0, floorOf(old));
      CasFreeTree(old);
    }
  }
  return list;
}

CasNode* CasMarkPointsStrict(CasNode* points) { return MarkAll(points, 1); }
CasNode* CasMarkPointsClosed(CasNode* points) { return MarkAll(points, 0); }

// A point without a third item counts as not strict.
int CasIsStrictPoint(const CasNode* point) {
  return point->count == 3 && Arg(point, 2)->opcode == kOpInteger && CasIsOne(Arg(point, 2));
}

CasNode* CasSortPoints(CasNode* points) {
  std::vector<CasNode*> v;
  while (points->count > 0) v.push_back(CasPopFirstArg(points));
  // Ascending by approximation; the stable sort keeps points with equal approximations in their
  // incoming order.
  std::stable_sort(v.begin(), v.end(),
                   [](const CasNode* a, const CasNode* b) { return CasRealGreater(Approx(b), Approx(a)) != 0; });
  for (CasNode* p : v) CasAppendArg(points, p);
  return points;
}

// Keeps one point per approximation, in the order of first appearance, so the list need not be
// sorted. Equality is that of the decimals; the exact values are not compared.
CasNode* CasMergePoints(CasNode* points) {
  CasNode* out = NewList();
  while (points->count > 0) {
    CasNode* p = CasPopFirstArg(points);
    bool placed = false;
    for (uint32_t i = 0; i < out->count && !placed; ++i) {
      CasNode* q = CasGetArg(out, i);
      if (!CasRealEqual(Approx(p), Approx(q))) continue;
      placed = true;
      // Between two marked points the strict one survives whichever comes first: a closed 2 is
      // replaced by a strict 2, and a later closed 2 is dropped. A point with fewer items also
      // replaces the one already kept.
      if (p->count < q->count || CasIsStrictPoint(p)) {
        CasSetArg(out, i, p);
        CasFreeTree(q);
      } else {
        CasFreeTree(p);
      }
    }
    if (!placed) CasAppendArg(out, p);
  }
  CasFreeTree(points);
  return out;
}

void CasSetTestPointMode(uint8_t mode) { gTestPointMode = mode; }
uint8_t CasTestPointMode() { return gTestPointMode; }

OBCD CasTestPointBetween(OBCD a, OBCD b, int below) {
  uint32_t status = 0;
  OBCD q;
  OBCD ten;
  CasRealFromInt16(10, &ten);
  CasRealDivideChecked(&q, a, b, &status);
  // Each pass multiplies b by ten and raises the mode, ending when the mode is 5, the quotient is
  // zero or the arithmetic reports a status.
  while (CasRealSignum(q) != 0 && status == 0 && gTestPointMode != 5) {
    ++gTestPointMode;
    CasRealMultiplyChecked(&b, b, ten, &status);
    if (status != 0) break;
    CasRealDivideChecked(&q, a, b, &status);
  }
  OBCD t;
  OBCD u;
  uint32_t s2 = 0;
  CasRealDivideChecked(&t, b, ten, &s2);
  CasRealDivideChecked(&u, a, t, &s2);
  // A failed division counts as a zero step, and the next lines turn a zero step into 1 so that
  // the result differs from a. With a = 0 the test points are therefore −1 and 1.
  if (s2 != 0) CasRealFromInt16(0, &u);
  CasRealAbs(&u, u);
  if (CasRealSignum(u) == 0) CasRealFromInt16(1, &u);
  OBCD r;
  if (below)
    CasRealSubtractChecked(&r, a, u, &s2);
  else
    CasRealAddChecked(&r, a, u, &s2);
  return r;
}

// Writes only < or ≤, so the position of the variable carries the direction: x < bound below,
// bound < x above. The bound is consumed, the variable copied.
CasNode* CasMakeBoundRelation(CasNode* bound, const CasNode* variable, int below, int closed) {
  const uint8_t op = closed ? kOpLessEqual : kOpLess;
  if (below) return CasNewBinaryRaw(op, CasCopyTree(variable), bound);
  return CasNewBinaryRaw(op, bound, CasCopyTree(variable));
}

CasNode* CasMakeIntervalRelation(CasNode* lower, CasNode* upper, const CasNode* variable, int closedLower,
                                 int closedUpper) {
  // The interval is a relation nested in the left side of another, (lower < x) < upper, which is
  // one of the shapes CasRelationBound reads.
  CasNode* inner = CasNewBinaryRaw(closedLower ? kOpLessEqual : kOpLess, lower, CasCopyTree(variable));
  return CasNewBinaryRaw(closedUpper ? kOpLessEqual : kOpLess, inner, upper);
}

void CasLogDomainConditions(const CasNode* tree, CasNode** list) {
  CasDepthGuard guard;
  if (tree == nullptr || tree->opcode <= kOpVariable + 1 || tree->count == 0) return;
  if (tree->opcode == kOpLn || tree->opcode == kOpLog) {
    // A log with two items has its argument in the second one.
    const CasNode* argument = (tree->opcode == kOpLog && tree->count == 2) ? Arg(tree, 1) : Arg(tree, 0);
    CasAppendArg(*list, CasNewBinaryRaw(kOpGreater, CasCopyTree(argument), CasIntZero()));
  }
  // The walk goes on inside the argument, so ln(ln(x)) adds ln(x) > 0 and then x > 0.
  for (uint32_t i = 0; i < tree->count; ++i) CasLogDomainConditions(Arg(tree, i), list);
}

void CasDomainConditions(const CasNode* tree, const CasNode* variable, CasNode** list) {
  CasDepthGuard guard;
  if (tree == nullptr || tree->opcode < kOpFraction || tree->count == 0) return;
  // Operands come first, so the conditions of inner functions precede those of the function around
  // them.
  for (uint32_t i = 0; i < tree->count; ++i) CasDomainConditions(Arg(tree, i), variable, list);
  const CasNode* a0 = Arg(tree, 0);
  switch (tree->opcode) {
    case kOpPower: {
      // A decimal exponent is read as a fraction, so 0.5 is treated like 1/2.
      CasNode* p = CasRealsToFractions(CasCopyTree(Arg(tree, 1)));
      const bool fraction = p->opcode == kOpFraction;
      const bool oddDen = fraction && Arg(p, 1)->opcode == kOpInteger && BigIntTestBit(CasIntegerValue(Arg(p, 1)), 0) != 0;
      CasFreeTree(p);
      // With the complex flag off, an odd denominator sets no condition: x^(1/3) adds nothing,
      // while x^(1/2) requires x ≥ 0. With the flag on, both require it.
      if (!fraction || (CasGetKernelComplexFlag() == 0 && oddDen)) return;
      if (CasTreeContains(variable, a0)) CasSolveDomainBound(a0, variable, list, CasIntZero(), nullptr, kOpGreaterEqual);
      return;
    }
    case kOpLn:
    case kOpLog:
      CasSolveDomainBound(a0, variable, list, CasIntZero(), nullptr, kOpGreater);
      return;
    case kOpArcSin:
    case kOpArcCos:
    case kOpArcTanh:
      // Both ends carry ≥; only their values and closedness are used.
      CasSolveDomainBound(a0, variable, list, CasIntMinusOne(), CasIntOne(), kOpGreaterEqual);
      return;
    case kOpArcCosh:
      CasSolveDomainBound(a0, variable, list, CasIntOne(), nullptr, kOpGreaterEqual);
      return;
    default:
      return;
  }
}

void CasSolveDomainBound(const CasNode* argument, const CasNode* variable, CasNode** list, CasNode* first,
                         CasNode* second, uint8_t opcode) {
  // Each bound is solved on its own and consumed here; a null bound is skipped.
  CasNode* bounds[2] = {first, second};
  for (CasNode* beta : bounds) {
    if (beta == nullptr) continue;
    CasNode* probe = CasCopyTree(argument);
    // Putting the bound in place of the variable shows whether the argument depends on another
    // variable; if it does, the bound is dropped without a condition.
    CasReplaceSubtree(&probe, variable, beta);
    const bool other = CasTreeHasOpcode(probe, kOpVariable);
    CasFreeTree(probe);
    if (other) {
      CasFreeTree(beta);
      continue;
    }
    // The inequality is solved with the complex flag off, and the flag is set again right after.
    const uint32_t complex = CasGetKernelComplexFlag();
    if (complex) CasSetKernelComplexFlag(0);
    CasNode* r = CasSolveInequality(CasNewBinaryRaw(opcode, CasCopyTree(argument), beta), variable);
    if (complex) CasSetKernelComplexFlag(1);
    std::vector<CasNode*> members;
    if (r->opcode == kOpList) {
      while (r->count > 0) members.push_back(CasPopFirstArg(r));
      CasFreeTree(r);
    } else {
      members.push_back(r);
    }
    for (size_t i = 0; i < members.size(); ++i) {
      CasNode* m = members[i];
      if (m->opcode == kOpAnd && m->count == 2) {
        CasNode* second2 = CasPopLastArg(m);
        CasNode* first2 = CasPopFirstArg(m);
        CasFreeTree(m);
        // The second half of an "and" goes in just behind the current member, so the loop reaches
        // it next. The loop uses an index because the insertion can move the vector's storage.
        members.insert(members.begin() + static_cast<long>(i) + 1, second2);
        m = first2;
      }
      // Only plain relations with the variable alone on one side are kept, turned so that it
      // stands on the left. Members with an integer constant are dropped.
      if (CasIsRelation(m) && m->count == 2 && !CasTreeHasOpcode(m, kOpConstn) &&
          (CasTreesEqual(Arg(m, 0), variable) || CasTreesEqual(Arg(m, 1), variable))) {
        if (!CasTreesEqual(Arg(m, 0), variable)) m = CasSwapRelationSides(m);
        CasAppendArg(*list, m);
      } else {
        CasFreeTree(m);
      }
    }
  }
}

// Joins the members from left to right and consumes the list; an empty list becomes the result
// word for false.
CasNode* CasOrFold(CasNode* list) {
  CasNode* a = nullptr;
  for (const CasNode* e : CasArgVector(list)) a = a == nullptr ? CasCopyTree(e) : CasLogicalOr(a, CasCopyTree(e));
  CasFreeTree(list);
  return a == nullptr ? CasNewResultWord(kCasResultFalse) : a;
}

// Reduces the conditions to one. On 0, *list holds a single member, and x = x stands for no
// restriction; on 1 the conditions give no usable set. The list node stays with the caller either
// way.
int CasCombineConditions(CasNode** list, const CasNode* variable) {
  if ((*list)->count == 0) {
    CasAppendArg(*list, CasNewBinaryRaw(kOpEqual, CasCopyTree(variable), CasCopyTree(variable)));
    return 0;
  }
  CasNode* all = nullptr;
  while ((*list)->count > 0) {
    CasBreakCheck();
    CasNode* c = CasPopFirstArg(*list);
    CasNode* part;
    if (CasTreeContains(variable, c)) {
      CasNode* solved = CasSolveInequality(c, variable);
      // One condition without a list of solutions settles the whole set. The conditions not yet
      // popped stay in *list.
      if (solved->opcode != kOpList || solved->count == 0) {
        CasFreeTree(solved);
        if (all != nullptr) CasFreeTree(all);
        return 1;
      }
      // The solutions of one condition are alternatives and are joined by "or"; the conditions
      // themselves must hold together and are joined by "and" below.
      part = CasOrFold(solved);
    } else {
      // A condition free of the variable is decided outright.
      part = CasEvaluate(c);
    }
    all = all == nullptr ? part : CasLogicalAnd(all, part);
  }
  if (all->opcode == kOpTrue || CasResultWordHasCode(all, kCasResultTrue)) {
    CasFreeTree(all);
    CasAppendArg(*list, CasNewBinaryRaw(kOpEqual, CasCopyTree(variable), CasCopyTree(variable)));
    return 0;
  }
  if (all->opcode == kOpResultWord || all->opcode == kOpFalse) {
    CasFreeTree(all);
    return 1;
  }
  CasAppendArg(*list, all);
  return 0;
}

// The lower end of a relation, used as a sort key and borrowed from r. Both "1 < x and x < 5" and
// (1 < x) < 5 give 1, and x < 5 gives 5; null means that no bound could be ordered.
const CasNode* CasRelationBound(const CasNode* r) {
  if (r->opcode == kOpAnd && r->count == 2) {
    if (!IsInequality(Arg(r, 0)) || !IsInequality(Arg(r, 1))) return nullptr;
    return Smaller(SimpleBound(Arg(r, 0)), SimpleBound(Arg(r, 1)));
  }
  if (r->count != 2 || !(CasIsRelation(r))) return nullptr;
  const bool leftIneq = IsInequality(Arg(r, 0));
  const bool rightIneq = IsInequality(Arg(r, 1));
  if (!leftIneq && !rightIneq) return SimpleBound(r);
  if (leftIneq && rightIneq) return nullptr;
  // In a nested interval the outer side is the other bound, so it must be free of variables; the
  // smaller of it and the inner bound is returned.
  const CasNode* outer = leftIneq ? Arg(r, 1) : Arg(r, 0);
  if (HasVariablePart(outer)) return nullptr;
  return Smaller(SimpleBound(leftIneq ? Arg(r, 0) : Arg(r, 1)), outer);
}

CasNode* CasOrderAlternatives(CasNode* orNode) {
  std::vector<CasNode*> alternatives;
  std::vector<CasNode*> stack{orNode};
  // Flatten the nested ors, keeping the left-to-right order.
  std::vector<CasNode*> order;
  while (!stack.empty()) {
    CasNode* n = stack.back();
    stack.pop_back();
    if (n->opcode == kOpOr) {
      // Children are pushed last to first because the stack returns them in reverse. They are
      // copied since the whole "or" node is freed next.
      for (uint32_t i = n->count; i-- > 0;) stack.push_back(CasCopyTree(Arg(n, i)));
      CasFreeTree(n);
    } else {
      alternatives.push_back(n);
    }
  }
  std::vector<CasNode*> bounded;
  std::vector<CasNode*> rest;
  for (CasNode* x : alternatives) {
    // Alternatives without a bound cannot be ordered; they follow the ordered ones in their
    // original sequence.
    const CasNode* beta = (CasIsRelation(x) || x->opcode == kOpAnd) ? CasRelationBound(x) : nullptr;
    if (beta == nullptr) {
      rest.push_back(x);
      continue;
    }
    size_t at = bounded.size();
    for (size_t i = 0; i < bounded.size(); ++i) {
      const CasNode* b = CasRelationBound(bounded[i]);
      // Insertion goes before the first alternative with a greater bound. Equal or undecided
      // bounds do not stop the scan, so ties keep their order.
      if (b != nullptr && CompareBounds(b, beta) == 1) {
        at = i;
        break;
      }
    }
    bounded.insert(bounded.begin() + static_cast<long>(at), x);
  }
  // Swaps the sides and mirrors the operator when the chosen side is a bare variable. Nested
  // intervals have a relation there and stay unchanged.
  auto mirrorIf = [](CasNode* r, bool variableRight) {
    if (!IsInequality(r) || r->count != 2) return r;
    const CasNode* side = variableRight ? Arg(r, 1) : Arg(r, 0);
    if (side->opcode != kOpVariable) return r;
    CasNode* right = CasPopLastArg(r);
    CasNode* left = CasPopFirstArg(r);
    CasNode* m = CasNewBinaryRaw(CasMirrorInequalityOpcode(r->opcode), right, left);
    CasFreeTree(r);
    return m;
  };
  // A single alternative gets its variable on the left, 3 < x becoming x > 3. Among several, the
  // last gets it on the right, so x < 1 and x > 5 read x < 1, 5 < x.
  if (bounded.size() == 1) bounded[0] = mirrorIf(bounded[0], true);
  if (bounded.size() >= 2) bounded.back() = mirrorIf(bounded.back(), false);
  CasNode* out = NewList();
  for (CasNode* b : bounded) CasAppendArg(out, b);
  for (CasNode* r : rest) CasAppendArg(out, r);
  return out;
}
