// Candidate points of the extremum search: the solver's answers filtered to
// usable locations, their values collected, and the points (or the
// instances of a periodic family) that lie in the search interval.
#include <utility>

#include "algebra/calculus/services/kernel_services.h"
#include "algebra/calculus/sums/numbered_variables.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/core/variables/bound_names.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/numbers/extrema/extremum_candidates.h"
#include "algebra/polynomial/solve/polynomial_roots_numeric.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {

// A family is expanded into its instances only below this many.
constexpr int32_t kInstanceLimit = 101;
// The summed degree of the equations whose roots are found numerically.
constexpr int32_t kRootDegreeLimit = 30;

bool Has(const CasNode* t, uint8_t op) { return CasTreeHasOpcode(t, op) != 0; }

// 1 when the polynomial still holds a symbol once var is 0 (a stand-in slice
// of the polynomial layer's test, which arrives with the polynomial core).
bool HoldsOtherSymbols(const CasNode* p, const CasNode* var) {
  // Putting 0 for var leaves the constant term, so x^2 - a becomes -a and counts as holding a
  // symbol, while x^2 - 3 becomes -3 and does not. CasSubstituteExact works on a copy, so p stays
  // with the caller.
  CasNode* zero = CasIntZero();
  CasNode* at = CasSubstituteExact(CasCopyTree(p), var, zero);
  CasFreeTree(zero);
  bool holds = CasTreeHasOpcode3(at, kOpVariable, kOpConst, kOpConstn) != 0;
  CasFreeTree(at);
  return holds;
}

bool IsInfinite(const CasNode* n) { return CasIsPlusInfinity(n) || CasIsMinusInfinity(n); }

// 1 when lower < p (or lower is minus infinity), 0 when not, the order
// otherwise undecided counts as not; closed admits equality.
bool AboveLower(const CasNode* p, const CasNode* lower, bool closed) {
  if (CasIsMinusInfinity(lower)) return true;
  // The order codes are 0 equal, 1 greater, 2 less and 3 undecided. An undecided order gives
  // false, so a point whose position is unknown is treated as outside the interval.
  int order = CasCompareValues(p, lower);
  return order == 1 || (closed && order == 0);
}
bool BelowUpper(const CasNode* p, const CasNode* upper, bool closed) {
  if (CasIsPlusInfinity(upper)) return true;
  int order = CasCompareValues(p, upper);
  return order == 2 || (closed && order == 0);
}

CasNode* IntegerFloor(CasNode* x) { return CasApplyOperator(CasNewUnary(kOpIntg, x)); }
// The ceiling is built as -floor(-x): for x = 5/2, floor(-5/2) is -3 and the result is 3. Both
// helpers consume x.
CasNode* IntegerCeiling(CasNode* x) { return CasMul(CasIntMinusOne(), IntegerFloor(CasMul(CasIntMinusOne(), x))); }

// The instance of the family c (in the placeholder m) at the constant k.
CasNode* Instance(const CasNode* c, const CasNode* m, const CasNode* k) {
  // c is copied first, so one family can be expanded at many constants; k stays with the caller.
  CasNode* t = CasCopyTree(c);
  CasSubstituteAndReevaluate(&t, m, k);
  return t;
}

// The range of the constant and the instances; status as the interval tests.
CasNode* FamilyInInterval(CasNode* p, const CasNode* lower, const CasNode* upper, bool closed, int32_t* status) {
  // The arbitrary constant is swapped for a placeholder variable so that the family can be solved
  // for it at the two bounds. Every way out goes through done, which sets the status, frees the
  // working trees and consumes p unless p itself is the result.
  CasNode* m = CasNewVariable(kCasPlaceholderName);
  CasNode* c = CasCopyTree(p);
  CasReplaceFirstConstn(&c, m);
  auto done = [&](int32_t s, CasNode* result) {
    *status = s;
    CasFreeTree(c);
    CasFreeTree(m);
    if (result != p) CasFreeTree(p);
    return result;
  };
  // One replacement must remove every constn. A family that still holds one afterwards cannot be
  // ranged over a single constant and is answered as undecided (-1).
  if (Has(c, kOpConstn)) return done(-1, nullptr);
  // With an infinite bound the range of the constant has no end, so the family is handed back
  // whole with status 1 instead of being expanded.
  if (IsInfinite(lower) || IsInfinite(upper)) return done(1, p);
  if (closed && CasPolynomialDegree(c, m) != 1) return done(-1, nullptr);
  CasNode* k1 = nullptr;
  CasNode* k2 = nullptr;
  int32_t solved = CasConstantAtBounds(c, m, lower, upper, &k1, &k2);
  // Any outcome other than 1 is passed on as the status with a null result. The search treats -2
  // as a failure and -1 as undecided.
  if (solved != 1) return done(solved, nullptr);
  int order = CasCompareExpressions(k1, k2);
  if (order == 3) {
    CasFreeTree(k1);
    CasFreeTree(k2);
    return done(-1, nullptr);
  }
  // Equal constants leave a single possible instance, and it exists only when that constant is an
  // integer.
  if (order == 0) {
    CasNode* result = Op(k1) == kOpInteger ? Instance(c, m, k1) : nullptr;
    CasFreeTree(k1);
    CasFreeTree(k2);
    return done(result != nullptr ? 1 : 0, result);
  }
  // A family that falls as its constant grows gives the constants in descending order. For 1 - 2*m
  // on 0 to 10 they are 1/2 and -9/2, and the swap makes the range run from -9/2 to 1/2.
  if (order == 1) std::swap(k1, k2);
  CasNode* first = nullptr;
  CasNode* last = nullptr;
  // The closed range is ceiling(k1) to floor(k2), the open one floor(k1)+1 to ceiling(k2)-1, which
  // drops integers lying exactly on a bound. For k1 = 1 and k2 = 4 this gives 1..4 closed and 2..3
  // open; for 1/2 and 7/2 both give 1..3.
  if (closed) {
    first = IntegerCeiling(k1);
    last = IntegerFloor(k2);
  } else {
    first = CasAdd(IntegerFloor(k1), CasIntOne());
    last = CasSub(IntegerCeiling(k2), CasIntOne());
  }
  int32_t count = CasIntegerCount(first, last);
  CasNode* result = nullptr;
  int32_t s = 1;
  if (count <= 0) {
    s = 0;
  } else if (count == 1) {
    result = Instance(c, m, first);
    // A lone instance in an open interval is compared with the bounds once more. If either order
    // is not proved strict, the instance is freed and the status becomes 0.
    if (!closed && !(AboveLower(result, lower, false) && BelowUpper(result, upper, false))) {
      CasFreeTree(result);
      result = nullptr;
      s = 0;
    }
  } else if (count <= kInstanceLimit) {
    result = CasNewNode(kOpList, 0);
    for (int32_t i = 0; i < count; ++i) {
      CasBreakCheck();
      CasNode* k = CasAdd(CasCopyTree(first), CasNewIntegerFromInt32(i));
      CasAppendArg(result, Instance(c, m, k));
      CasFreeTree(k);
    }
  } else {
    result = p;
  }
  CasFreeTree(first);
  CasFreeTree(last);
  return done(s, result);
}

CasNode* PointsInInterval(CasNode* p, const CasNode* lower, const CasNode* upper, bool closed, int32_t* status) {
  *status = 1;
  // The whole line needs no comparison, so a point or a family comes back as it is. In general p
  // is consumed: it is either the result or freed.
  if (CasIsMinusInfinity(lower) && CasIsPlusInfinity(upper)) return p;
  if (Has(p, kOpConstn)) return FamilyInInterval(p, lower, upper, closed, status);
  if (AboveLower(p, lower, closed) && BelowUpper(p, upper, closed)) return p;
  *status = 0;
  CasFreeTree(p);
  return nullptr;
}

}  // namespace

CasNode* CasSolveForExtremum(CasNode* expression, const CasNode* var) {
  // var is bound only while the solver runs, and unbound again only if it was unbound on entry, so
  // a binding made by an outer caller survives.
  bool bind = CasIsVariableUnbound(var) != 0;
  if (bind) CasBindVariable(var);
  CasNode* answer = CasSolve(expression, var);
  if (bind) CasUnbindVariable(var);
  // An answer that is neither a list nor a result word is turned into the can't-solve code, so
  // callers need to tell apart just those two shapes.
  if (Op(answer) != kOpList && Op(answer) != kOpResultWord) {
    CasFreeTree(answer);
    return CasNewResultWord(kCasErrCantSolve);
  }
  return answer;
}

int CasIsUnsolved(const CasNode* answer) { return CasResultWordHasCode(answer, kCasErrCantSolve); }

void CasFilterSolutions(CasNode** list, const CasNode* var) {
  CasNode* old = *list;
  CasNode* out = CasNewNode(kOpList, 0);
  // The old list serves as a work queue. The signum branch appends the solutions it finds to the
  // end of it, so they pass through the same tests in a later round. Entries that are not
  // equations are dropped.
  while (Op(old) == kOpList && old->count > 0) {
    CasBreakCheck();
    CasNode* e = CasPopFirstArg(old);
    if (Op(e) != kOpEqual) {
      CasFreeTree(e);
      continue;
    }
    CasNode* left = CasFirstArg(e);
    if (CasTreesEqual(left, var)) {
      if (CasIsNonReal(CasLastArg(e)))
        CasFreeTree(e);
      else
        CasAppendArg(out, e);
    } else if (Op(left) == kOpSignum) {
      CasNode* g = CasSub(CasCopyTree(CasFirstArg(left)), CasCopyTree(CasLastArg(e)));
      CasNode* answer = CasSolveForExtremum(CasEquationToDifference(g), var);
      if (Op(answer) == kOpList)
        while (answer->count > 0) CasAppendArg(old, CasPopFirstArg(answer));
      CasFreeTree(answer);
      CasFreeTree(e);
    } else {
      CasAppendArg(out, e);
    }
  }
  CasFreeTree(old);
  *list = out;
}

CasNode* CasCollectSolutionValues(CasNode* solutions, const CasNode* var, int32_t* status) {
  *status = 0;
  CasNode* out = CasNewNode(kOpList, 0);
  CasNode* residual = nullptr;
  int32_t degree = 0;
  bool usable = true;
  // Solutions of the form var = real value go straight to out. The others are multiplied into
  // residual, whose roots are then found numerically; one entry that fits neither way makes the
  // whole collection fail after the loop.
  for (uint16_t i = 0; Op(solutions) == kOpList && i < solutions->count; ++i) {
    CasBreakCheck();
    CasNode* e = CasGetArg(solutions, i);
    if (Op(e) != kOpEqual) {
      usable = false;
      continue;
    }
    CasNode* factor = nullptr;
    int32_t d = 0;
    if (CasTreesEqual(CasFirstArg(e), var)) {
      if (!CasIsNonReal(CasLastArg(e))) {
        CasAppendArg(out, CasCopyTree(CasLastArg(e)));
        continue;
      }
      // A value that tests as non-real is not dropped here but becomes the linear factor var -
      // value, leaving the decision to the numeric root finder.
      factor = CasSub(CasCopyTree(var), CasCopyTree(CasLastArg(e)));
      d = 1;
    } else {
      factor = CasEquationToDifference(CasCopyTree(e));
      d = CasIsPolynomialIn(factor, var) ? CasPolynomialDegree(factor, var) : 0;
      // The limit holds for a single factor and for the running sum. Factors of degree 12 and 15
      // make 27 and pass; a further one of degree 4 would make 31 and is refused.
      if (d < 1 || d > kRootDegreeLimit || degree + d > kRootDegreeLimit) {
        usable = false;
        CasFreeTree(factor);
        continue;
      }
    }
    degree += d;
    residual = residual == nullptr ? factor : CasMul(residual, factor);
  }
  CasFreeTree(solutions);
  auto fail = [&]() -> CasNode* {
    *status = 1;
    CasFreeTree(out);
    CasFreeTree(residual);
    return nullptr;
  };
  // With no residual the exact values are complete, and an empty list is a valid result. The
  // caller then sees status 0 and no points.
  if (residual == nullptr) return usable ? out : fail();
  if (!usable || HoldsOtherSymbols(residual, var)) return fail();
  CasNode* roots = CasPolynomialRootsNumeric(residual, var, static_cast<int16_t>(degree), 1);
  // The root finder has taken the residual, so the pointer is cleared to keep fail from freeing it
  // a second time.
  residual = nullptr;
  if (CasResultWordHasCode(roots, kCasErrBreak)) {
    CasFreeTree(out);
    return roots;
  }
  if (Op(roots) != kOpList || roots->count == 0) {
    CasFreeTree(roots);
    return fail();
  }
  for (uint16_t i = 0; i < roots->count; ++i) {
    CasNode* r = CasGetArg(roots, i);
    if (Op(r) == kOpEqual) CasAppendArg(out, CasCopyTree(CasLastArg(r)));
  }
  CasFreeTree(roots);
  return out;
}

// Equality with a bound is excluded. The search uses this for the zeros of the derivative, because
// it adds both bounds to the candidates itself.
CasNode* CasPointsInOpenInterval(CasNode* point, const CasNode* lower, const CasNode* upper, int32_t* status) {
  return PointsInInterval(point, lower, upper, false, status);
}

CasNode* CasPointsInClosedInterval(CasNode* point, const CasNode* lower, const CasNode* upper, int32_t* status) {
  return PointsInInterval(point, lower, upper, true, status);
}
