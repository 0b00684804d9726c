// arcLen, impDiff, tanLine and normal: the arc length as the integral of
// (f'² + 1)^(1/2), the implicit derivative through the partial derivatives
// in x and y, and the tangent and normal lines at a point.
#include "algebra/calculus/derivatives/derivative_commands.h"

#include "algebra/calculus/derivatives/derivative.h"
#include "algebra/calculus/integration/method_support.h"
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/calculus/limits/limit.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/polynomial/solve/solve.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {


bool HasArgWithOpcode(const CasNode* n, uint8_t op) {
  // Only the direct arguments are examined; a list deeper in the expression does not count.
  for (uint32_t i = 0; i < n->count; ++i)
    if (Op(CasArgOf(n, i)) == op) return true;
  return false;
}

int IsRelationNode(const CasNode* n) { return CasIsRelation(n); }
int IsDerivativeMark(const CasNode* n) {
  return n->opcode == kOpPrime1 || n->opcode == kOpPrime2 || n->opcode == kOpPrime3;
}
// A list does not count as pending, even if CasIsDeferringOpcode accepts it.
int IsPending(const CasNode* n) { return n->opcode != kOpList && CasIsDeferringOpcode(n); }
bool IsInequality(const CasNode* n) {
  return CasIsRelation(n) && n->opcode != kOpEqual;
}

// The screening that tanLine and normal share: an answer, or null when the
// line is to be computed.
CasNode* ScreenLine(CasNode* n) {
  // The check receives the address of n and may replace it, so the n returned here is the answer
  // and not always the node passed in.
  if (CasRejectBadArgs(&n) != 0) return n;
  if (CasTreeAny(n, IsRelationNode)) return CasFailWith(n, kCasErrWrongArgumentType);
  if (n->count < 3 || Op(CasArgOf(n, 1)) != kOpVariable) return CasFailWith(n, kCasErrWrongArgumentType);
  if (CasPropagateError(&n)) return n;
  // Lists are mapped before the matrix, pending and infinity tests, so those apply to the single
  // elements and not to the list as a whole.
  if (HasArgWithOpcode(n, kOpList)) return CasMapOverListArgs(n, kOpList);
  if (Op(CasArgOf(n, 0)) == kOpMatrix) return CasFailWith(n, kCasErrWrongArgumentType);
  // A pending part leaves the whole command unevaluated.
  for (uint32_t i = 0; i < n->count; ++i)
    if (CasTreeAny(CasArgOf(n, i), IsPending)) return n;
  if (CasHoldsInfinity(n)) {
    CasFreeTree(n);
    return CasNewResultWord(kCasResultUndefined);
  }
  return nullptr;
}

// (p + m·x) + (−1)·(m·a), expanded; p, m consumed, x and a read.
CasNode* Line(CasNode* p, CasNode* m, const CasNode* x, const CasNode* a) {
  // The slope is used twice: a copy goes into m·x and the original into m·a. For f = x² at a = 3,
  // p is 9 and m is 6, so (9 + 6x) − 18 gives 6x − 9.
  CasNode* left = CasAdd(p, CasExpandProduct(CasCopyTree(m), CasCopyTree(x)));
  CasNode* right = CasExpandProduct(CasIntMinusOne(), CasExpandProduct(m, CasCopyTree(a)));
  return CasEvaluate(CasAdd(left, right));
}

}  // namespace

CasNode* CasTanLineAt(CasNode* f, CasNode* x, CasNode* a) {
  // The derivative comes from a copy of f, because the substitution on the next line consumes f
  // itself. x and a are only read until they are freed at the end.
  CasNode* d = CasDerivative(CasCopyTree(f), x);
  CasNode* fa = CasSubstituteValue(f, x, CasCopyTree(a));
  CasNode* da = CasSubstituteValue(d, x, CasCopyTree(a));
  CasNode* line = Line(fa, da, x, a);
  CasFreeTree(x);
  CasFreeTree(a);
  return line;
}

CasNode* CasNormalAt(CasNode* f, CasNode* x, CasNode* a) {
  CasNode* d = CasCommonDenominatorTree(CasDerivative(CasCopyTree(f), x));
  CasNode* fa = CasSubstituteValue(f, x, CasCopyTree(a));
  CasNode* s = CasSubstituteValue(CasCopyTree(d), x, CasCopyTree(a));
  // The slope can be undefined at a although the curve has a vertical tangent there. The one-sided
  // limits of the derivative decide: for x^(1/3) at 0 both are infinite, and the normal is the
  // constant f(0).
  if (CasResultWordHasCode(s, kCasResultUndefined)) {
    auto sided = [&](int32_t direction) {
      CasNode* lim = CasNewNode(kOpLim, 0);
      CasAppendArg(lim, CasCopyTree(d));
      CasAppendArg(lim, CasCopyTree(x));
      CasAppendArg(lim, CasCopyTree(a));
      CasAppendArg(lim, CasNewIntegerFromInt32(direction));
      CasNode* r = CasLimInternal(lim);
      // Infinity of either sign counts, so the two sides may differ in sign.
      const bool infinite = Op(r) == kOpInfinity;
      CasFreeTree(r);
      return infinite;
    };
    if (sided(-1) && sided(1)) {
      // A vertical tangent: the normal is the horizontal line y = f(a).
      CasFreeTree(d);
      CasFreeTree(s);
      CasFreeTree(x);
      CasFreeTree(a);
      return fa;
    }
  }
  CasFreeTree(d);
  // The slope of the normal is −1/f'(a): for x² at 3 it is −1/6, and the line is 19/2 − x/6.
  // CasDiv consumes s.
  CasNode* m = CasDiv(CasIntMinusOne(), s);
  CasNode* line = Line(fa, m, x, a);
  CasFreeTree(x);
  CasFreeTree(a);
  return line;
}

namespace {

CasNode* LineCommand(CasNode* n, CasNode* (*line)(CasNode*, CasNode*, CasNode*)) {
  if (CasNode* answer = ScreenLine(n)) return answer;
  // Popping hands over the ownership of f, x and a in this order, so freeing n afterwards releases
  // only the emptied node and any arguments past the third.
  CasNode* f = CasPopFirstArg(n);
  CasNode* x = CasPopFirstArg(n);
  CasNode* a = CasPopFirstArg(n);
  CasFreeTree(n);
  return line(f, x, a);
}

}  // namespace

CasNode* CasTanLineCommand(CasNode* n) { return LineCommand(n, CasTanLineAt); }
CasNode* CasNormalCommand(CasNode* n) { return LineCommand(n, CasNormalAt); }

CasNode* CasArcLenCommand(CasNode* n) {
  if (CasRejectBadArgs(&n) != 0) return n;
  if (n->count != 4) return CasFailWith(n, kCasErrArgumentCount);
  const CasNode* x = CasArgOf(n, 1);
  // The bounds must not contain the integration variable, or the integral would have no fixed
  // limits.
  if (CasTreeContains(x, CasArgOf(n, 2)) || CasTreeContains(x, CasArgOf(n, 3)))
    return CasFailWith(n, kCasErrDependentValue);
  if (Op(CasArgOf(n, 0)) == kOpMatrix) return CasFailWith(n, kCasErrWrongArgumentType);
  CasNode* diff = CasNewNode(kOpDiff, 0);
  CasAppendArg(diff, CasCopyTree(CasArgOf(n, 0)));
  CasAppendArg(diff, CasCopyTree(x));
  CasAppendArg(diff, CasIntOne());
  CasNode* d = CasDiffNode(diff);
  // For f = 3x/4 the integrand is (9/16 + 1)^(1/2) = 5/4, so the length from 0 to 4 is 5.
  CasNode* integrand = CasPow(CasAdd(CasPow(d, CasIntTwo()), CasIntOne()), CasDiv(CasIntOne(), CasIntTwo()));
  CasNode* integral = CasNewNode(kOpIntegral, 0);
  CasAppendArg(integral, integrand);
  CasAppendArg(integral, CasCopyTree(x));
  CasAppendArg(integral, CasCopyTree(CasArgOf(n, 2)));
  CasAppendArg(integral, CasCopyTree(CasArgOf(n, 3)));
  // x points into n, so n may be freed only after the variable and the bounds have been copied.
  CasFreeTree(n);
  return CasEvaluate(integral);
}

CasNode* CasImpDiffCommand(CasNode* n) {
  if (CasRejectBadArgs(&n) != 0) return n;
  if (n->count != 3) return CasFailWith(n, kCasErrArgumentCount);
  if (HasArgWithOpcode(n, kOpList)) return CasMapOverListArgs(n, kOpList);
  const CasNode* F = CasArgOf(n, 0);
  // Prime marks are refused in the input because the answer uses kOpPrime1 on y for the unknown
  // derivative.
  if (HasArgWithOpcode(n, kOpMatrix) || IsInequality(F) || CasTreeAny(n, IsDerivativeMark))
    return CasFailWith(n, kCasErrWrongArgumentType);
  // Taking y off the end leaves n as (F, x), which is the layout CasDiffApply expects: expression
  // first, variable second.
  CasNode* y = CasPopLastArg(n);
  const bool equation = Op(CasArgOf(n, 0)) == kOpEqual;
  if (equation) {
    CasNode* difference = CasEquationToDifference(CasGetArg(n, 0));
    CasSetArg(n, 0, difference);
  }
  CasNode* mark = CasNewUnary(kOpPrime1, CasCopyTree(y));
  // The derivative by y needs a copy of F, and it must be built before the call for x, which
  // consumes n.
  CasNode* byY = CasNewNode(kOpDiff, 0);
  CasAppendArg(byY, CasCopyTree(CasArgOf(n, 0)));
  CasAppendArg(byY, CasCopyTree(y));
  CasNode* py = CasDiffApply(byY, nullptr, 1);
  CasNode* px = CasDiffApply(n, nullptr, 1);
  // For x² + y² = 25 the difference is x² + y² − 25, so px = 2x and py = 2y, and r is 2x + 2y·y'.
  // Solved for the mark, it gives y' = −x/y.
  CasNode* r = CasAdd(px, CasMul(py, CasCopyTree(mark)));
  CasFreeTree(y);
  // An expression that is not an equation has nothing to solve; its answer is the sum itself with
  // the mark in it.
  if (!equation) {
    CasFreeTree(mark);
    return r;
  }
  // Solving is tried only when no unevaluated diff is left in r, and its answer is accepted only
  // as a single equation with the mark alone on the left. CasSolve gets a copy because r is needed
  // if this fails.
  if (!CasTreeHasOpcode(r, kOpDiff)) {
    CasNode* s = CasSolve(CasCopyTree(r), mark);
    if (Op(s) == kOpList && s->count == 1 && Op(CasArgOf(s, 0)) == kOpEqual &&
        CasTreesEqual(CasArgOf(CasArgOf(s, 0), 0), mark)) {
      CasNode* answer = CasPopFirstArg(s);
      CasFreeTree(s);
      CasFreeTree(mark);
      CasFreeTree(r);
      return answer;
    }
    CasFreeTree(s);
  }
  CasFreeTree(mark);
  // Without an accepted solution the answer is the equation r = 0. If r is constant it no longer
  // holds y', and the result is undefined.
  if ((r->flags & kCasConstant) == 0 && Op(r) != kOpResultWord && Op(r) != kOpUndefined) {
    if (CasIsUnsignedInfinity(r)) {
      CasFreeTree(r);
      return CasNewResultWord(kCasResultUndefined);
    }
    return CasNewBinaryRaw(kOpEqual, r, CasIntZero());
  }
  CasFreeTree(r);
  return CasNewResultWord(kCasResultUndefined);
}
