// The structural method of limits: the constant factor split off, powers
// and sums brought into shape, then the limit by the opcode of what is left
// from the limits of its parts (products, sums, powers, abs, signum, the
// logarithms, sin, cos, tan and any other function).
#include <algorithm>
#include <cstdlib>

#include "algebra/calculus/services/kernel_services.h"
#include "algebra/calculus/limits/limit.h"
#include "algebra/calculus/series/series.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/gcd/normal_forms.h"

namespace {

// Finds a limit from the form of the expression. CasLimitByStructure reshapes the tree, splits off
// the factor free of x and, in mode 0, tries SumFirst before ByOpcode picks a rule for the
// outermost operation. The rules take limits of the parts through CasLimitOf, so the work is
// recursive, and the constant factor is multiplied back at the end. The rules consume the tree
// they are given but only borrow x and a; a failure travels upward as a failure node or null. The
// node limits here keep the costlier rewrites to small trees.
constexpr int32_t kStructureNodes = 4000;
constexpr int32_t kPartialFractionNodes = 100;
constexpr int32_t kPartialFractionDegree = 50;
constexpr int32_t kQuotientNodes = 200;
constexpr int32_t kDistributeNodes = 240;

bool IsPower(const CasNode* f) { return f->opcode == kOpPower && f->count == 2; }
const CasNode* Exponent(const CasNode* p) { return CasCellItem(CasRestCells(p)); }

CasNode* Fail(CasNode* f) {
  if (f != nullptr) CasFreeTree(f);
  return CasSeriesFailure();
}

// x replaced by the direction without evaluation: what stays of the
// variables when x is gone.
bool FreeOfOtherVariables(const CasNode* f, const CasNode* x, int32_t direction) {
  CasNode* d = CasNewIntegerFromInt32(direction);
  CasNode* copy = CasCopyTree(f);
  // Putting in a number without evaluating means that 1/x with direction 0 is not worked out. 2·x
  // has no variable left afterwards, while x·y still holds y and gives false.
  CasReplaceSubtree(&copy, x, d);
  CasFreeTree(d);
  const bool free = !CasTreeHasOpcode(copy, kOpVariable);
  CasFreeTree(copy);
  return free;
}

// ((a^q)/b)^g for n = a^f, d = b^g when q = f/g is a number, the variable or
// an integer power of it; otherwise n/d.
CasNode* CombinePowers(CasNode* f, const CasNode* x) {
  if (!CasTreeHasOpcode(f, kOpPower)) return f;
  CasNode* n = nullptr;
  CasNode* d = nullptr;
  CasSplitFraction(f, &n, &d);
  if (n == nullptr) n = CasIntOne();
  if (CasIsOne(d)) {
    CasFreeTree(d);
    return n;
  }
  // The bases can be merged only when both sides of the fraction are powers; otherwise the
  // fraction is put together again.
  if (!IsPower(n) || !IsPower(d)) return CasDiv(n, d);
  // The exponents are copied because n and d are still needed whole if the quotient does not fit.
  CasNode* q = CasDiv(CasCopyTree(Exponent(n)), CasCopyTree(Exponent(d)));
  // For 2^(3·x)/5^x the quotient of the exponents is 3, a number, and the result is (2^3/5)^x, so
  // x is left in one exponent only.
  const bool fits = CasIsRational(q) || CasTreesEqual(q, x) ||
                    (IsPower(q) && CasTreesEqual(CasFirstArg(q), x) && Exponent(q)->opcode == kOpInteger);
  if (!fits) {
    CasFreeTree(q);
    return CasDiv(n, d);
  }
  CasNode* a = CasUnwrapFirstArg(n);
  CasNode* b = nullptr;
  CasNode* g = nullptr;
  CasSplitBinary(d, &b, &g);
  CasNode* inner = CasDiv(CasPow(a, q), b);
  // The outer power is built raw, so that it keeps this form until a later step evaluates it.
  return CasNewBinaryRaw(kOpPower, inner, g);
}

// a^(c·u) with integer a and c written (a^c)^u (or (a^-c)^-u), unevaluated.
CasNode* SplitPowerOfProduct(CasNode* f) {
  CasDepthGuard guard;
  if (!CasHasArgs(f) || f->opcode == kOpResultWord) return f;
  for (uint32_t i = 0; i < f->count; ++i) CasSetArg(f, i, SplitPowerOfProduct(CasGetArg(f, i)));
  if (!IsPower(f) || CasFirstArg(f)->opcode != kOpInteger) return f;
  const CasNode* e = Exponent(f);
  // The integer factor is looked for only in first place of the product; 2^(x·y) stays as it is.
  if (e->opcode != kOpProduct || CasFirstArg(e)->opcode != kOpInteger) return f;
  CasNode* a = nullptr;
  CasNode* exponent = nullptr;
  CasSplitBinary(f, &a, &exponent);
  CasNode* c = CasPopFirstArg(exponent);
  // Removing c may leave a product of one factor, which is unwrapped so that no one-argument
  // product remains.
  CasNode* u = exponent->count == 1 ? CasUnwrapFirstArg(exponent) : CasUpdateConstantFlag(exponent);
  if (CasIsPositive(c)) return CasNewBinaryRaw(kOpPower, CasPow(a, c), u);
  // A negative factor moves its sign to the outer exponent to keep the base an integer: 2^(-3·x)
  // becomes 8^(-1·x), where a positive one, 2^(3·x), becomes 8^x.
  return CasNewBinaryRaw(kOpPower, CasPow(a, CasNegateNumber(c)), CasMul(CasIntMinusOne(), u));
}

CasNode* ExpandPowers(CasNode* f) {
  f = CasExpandPowerOfSum(CasExpandPowerOfProduct(f));
  return CasLimFinish(SplitPowerOfProduct(f));
}

// The limit of the one argument of a function node, or the failure node.
CasNode* ArgumentLimit(const CasNode* f, const CasNode* x, const CasNode* a, int32_t direction, int32_t depth,
                       int32_t mode) {
  return CasLimitOf(CasCopyTree(CasFirstArg(f)), x, a, direction, depth, mode);
}

// The side of approach of u to 0 when its derivative also tends to 0: the
// limit of u at a point moved off a decimal point, else the sign of u''.
int32_t SideWhenFlat(const CasNode* u, const CasNode* x, const CasNode* a, int32_t direction, int32_t depth) {
  CasNode* approx = CasApproximateTree(CasCopyTree(a));
  const bool decimal = approx->opcode == kOpReal;
  CasFreeTree(approx);
  if (decimal) {
    CasNode* moved = CasLimMovedPoint(a, direction, true);
    CasNode* v = CasLimitOf(CasCopyTree(u), x, moved, direction, depth + 1, 0);
    CasFreeTree(moved);
    int32_t s = 0;
    if (!CasLimIsFailure(v) && CasIsRealNumber(v)) s = CasNumberSign(v);
    if (v != nullptr) CasFreeTree(v);
    // A zero or failed result at the moved point says nothing about the side, so the second
    // derivative is tried next.
    if (s != 0) return s;
  }
  CasNode* second = CasLimDifferentiate(CasLimDifferentiate(CasCopyTree(u), x), x);
  CasNode* v = CasLimitOf(second, x, a, direction, depth + 1, 0);
  int32_t s = 0;
  // With a flat first derivative, a positive second derivative means that u lies above 0 on both
  // sides, as x^2 does at 0, so the direction plays no part here.
  if (!CasLimIsFailure(v) && v->opcode != kOpResultWord) s = CasIsPositive(v) ? 1 : CasIsNegative(v) ? -1 : 0;
  if (v != nullptr) CasFreeTree(v);
  if (s != 0) return s;
  // If nothing has decided, u is treated as rising through 0, which makes the side equal to the
  // direction, or its opposite at an infinite point.
  return a->opcode == kOpInfinity ? -direction : direction;
}

CasNode* LimitOfSignum(CasNode* f, const CasNode* x, const CasNode* a, int32_t direction, int32_t depth,
                       int32_t mode) {
  CasNode* L = ArgumentLimit(f, x, a, direction, depth, mode);
  if (CasLimIsFailure(L)) {
    CasFreeTree(f);
    return L == nullptr ? CasSeriesFailure() : L;
  }
  // A nonzero limit already fixes the sign; only a zero limit needs the side of approach worked
  // out below.
  if (!CasIsZero(L)) {
    CasFreeTree(f);
    return CasLimSignum(L);
  }
  CasFreeTree(L);
  CasNode* u = CasUnwrapFirstArg(f);
  CasNode* D = CasLimitOf(CasLimDifferentiate(CasCopyTree(u), x), x, a, direction, depth + 1, 0);
  int32_t s = 0;
  if (!CasLimIsFailure(D) && D->opcode != kOpResultWord && !CasIsZero(D)) {
    s = CasIsPositive(D) ? 1 : CasIsNegative(D) ? -1 : 0;
    // Near a finite point the side is the derivative's sign times the direction: signum(x - 3) at
    // 3 from the left gives 1·(-1) = -1. At an infinite point the sign is turned, as a function
    // that rises to 0 while x grows is still below 0.
    s *= a->opcode == kOpInfinity ? -direction : direction;
  }
  if (D != nullptr) CasFreeTree(D);
  if (s == 0) s = SideWhenFlat(u, x, a, direction, depth);
  CasFreeTree(u);
  return CasNewIntegerFromInt32(s);
}

CasNode* LimitOfLogarithm(CasNode* f, const CasNode* x, const CasNode* a, int32_t direction, int32_t depth,
                          int32_t mode) {
  CasNode* L = ArgumentLimit(f, x, a, direction, depth, mode);
  if (CasLimIsFailure(L)) return Fail(f);
  if (CasIsPlusInfinity(L)) {
    // The logarithm's value at plus infinity.
    CasFreeTree(f);
    return L;
  }
  if (!CasIsZero(L)) {
    CasFreeTree(CasGetArg(f, 0));
    CasSetArg(f, 0, L);
    return CasLimFinish(CasUpdateConstantFlag(f));
  }
  CasFreeTree(L);
  const CasNode* u = CasFirstArg(f);
  // In complex mode, or with an abs as argument, the side from which 0 is reached makes no
  // difference and the result is minus infinity. A heaviside argument fails instead.
  if (CasComplexModeFlag() != 0 || u->opcode == kOpAbs) {
    if (u->opcode == kOpHeaviside) return Fail(f);
    CasFreeTree(f);
    return CasMinusInfinity();
  }
  // Real mode: the side from which the argument reaches 0.
  CasNode* derivative = CasLimDifferentiate(CasCopyTree(u), x);
  // The derivative is kept and a copy is used here, because the moved point or the second
  // derivative may need it again.
  CasNode* D = CasLimitOf(CasCopyTree(derivative), x, a, direction, depth + 1, 0);
  // A failed or zero slope doesn't tell the side. A decimal point is then moved and the slope
  // taken again; any other point is settled by the sign of the second derivative.
  if (CasLimIsFailure(D) || CasIsZero(D)) {
    if (D != nullptr) CasFreeTree(D);
    CasNode* approx = CasApproximateTree(CasCopyTree(a));
    const bool decimal = approx->opcode == kOpReal;
    CasFreeTree(approx);
    if (decimal) {
      CasNode* moved = CasLimMovedPoint(a, direction > 0 ? 1 : -1, false);
      D = CasLimitOf(CasCopyTree(derivative), x, moved, direction, depth + 1, 0);
      CasFreeTree(moved);
    } else {
      CasNode* second = CasLimDifferentiate(CasCopyTree(derivative), x);
      CasNode* s = CasLimitOf(CasNewUnary(kOpSignum, second), x, a, direction, depth + 1, 0);
      // A signum of 1 means that the argument curves upward from 0 and stays positive nearby, so
      // the logarithm falls without bound. Otherwise the logarithm of 0 itself is evaluated.
      const bool minusInfinity = !CasLimIsFailure(s) && CasIsOne(s);
      if (s != nullptr) CasFreeTree(s);
      CasFreeTree(derivative);
      if (minusInfinity) {
        CasFreeTree(f);
        return CasMinusInfinity();
      }
      CasFreeTree(CasGetArg(f, 0));
      CasSetArg(f, 0, CasIntZero());
      return CasLimFinish(CasUpdateConstantFlag(f));
    }
  }
  CasFreeTree(derivative);
  if (CasLimIsFailure(D)) return Fail(f);
  const bool positive = CasIsPositive(D) && !CasIsZero(D);
  const bool negative = CasIsNegative(D) != 0;
  const bool zero = CasIsZero(D) != 0;
  CasFreeTree(D);
  // The argument is positive near the point if it rises to the right or falls towards the point
  // from the left. ln(x - 3) at 3 from the right has slope 1 and gives minus infinity; from the
  // left it goes on to the logarithm of 0.
  if ((direction == 1 && positive) || (direction == -1 && negative) || (zero && a->opcode == kOpInfinity)) {
    CasFreeTree(f);
    return CasMinusInfinity();
  }
  CasFreeTree(CasGetArg(f, 0));
  CasSetArg(f, 0, CasIntZero());
  return CasLimFinish(CasUpdateConstantFlag(f));
}

CasNode* LimitOfSinCos(CasNode* f, const CasNode* x, const CasNode* a, int32_t direction, int32_t depth,
                       int32_t mode) {
  CasNode* L = ArgumentLimit(f, x, a, direction, depth, mode);
  if (CasLimIsFailure(L)) return Fail(f);
  const bool infinite = L->opcode == kOpInfinity;
  CasFreeTree(CasGetArg(f, 0));
  CasSetArg(f, 0, L);
  f = CasUpdateConstantFlag(f);
  // With an infinite argument the function is left unevaluated, so sin or cos of infinity stays
  // visible as such in the result.
  if (!infinite) f = CasLimFinish(f);
  return CasHoldForGcd(f);
}

CasNode* LimitOfTan(CasNode* f, const CasNode* x, const CasNode* a, int32_t direction, int32_t depth,
                    int32_t mode) {
  CasNode* L = ArgumentLimit(f, x, a, direction, depth, mode);
  if (CasLimIsFailure(L)) return Fail(f);
  CasNode* r = CasLimFinish(CasNewUnary(kOpTan, L));
  // A word whose own code is undefined is the final answer. The next test catches a word that
  // merely includes that code, and the unsigned infinity of a pole.
  if (r->opcode == kOpResultWord && CasResultWordCode(r) == kCasResultUndefined) {
    CasFreeTree(f);
    return r;
  }
  if ((r->opcode == kOpResultWord && CasResultWordHasCode(r, kCasResultUndefined)) || CasIsUnsignedInfinity(r)) {
    CasFreeTree(r);
    // The retry works on sine and cosine, so the pole becomes a zero of a denominator and the
    // limit can take the direction into account.
    return CasLimitOf(CasEvaluate(CasTanToSinCos(f)), x, a, direction, depth, mode);
  }
  CasFreeTree(f);
  return r;
}

// Any other function: the function of the limits of its arguments.
CasNode* LimitOfFunction(CasNode* f, const CasNode* x, const CasNode* a, int32_t direction, int32_t depth,
                         int32_t mode) {
  // Arguments are replaced one by one in f itself, so a failure halfway drops the whole node,
  // including the limits already put in.
  for (uint32_t i = 0; i < f->count; ++i) {
    CasNode* L = CasLimitOf(CasCopyTree(CasGetArg(f, i)), x, a, direction, depth, mode);
    if (CasLimIsFailure(L)) return Fail(f);
    CasFreeTree(CasGetArg(f, i));
    CasSetArg(f, i, L);
  }
  return CasLimFinish(CasUpdateConstantFlag(f));
}

CasNode* ByOpcode(CasNode* rest, const CasNode* x, const CasNode* a, int32_t direction, int32_t depth,
                  int32_t mode) {
  switch (rest->opcode) {
    case kOpInteger: return rest;
    case kOpVariable:
      if (!CasTreesEqual(rest, x)) return rest;
      CasFreeTree(rest);
      return CasCopyTree(a);
    case kOpProduct: {
      if (mode == 0) return CasLimOfProductSplit(rest, x, a, direction, depth, mode);
      // Outside mode 0 the product rule gets a copy, since it uses up its tree and the original is
      // still needed for the second try in expanded form. That try counts only if the expansion
      // gives a sum.
      CasNode* r = CasLimOfProductSplit(CasCopyTree(rest), x, a, direction, depth, mode);
      if (!CasLimIsFailure(r)) {
        CasFreeTree(rest);
        return r;
      }
      if (r != nullptr) CasFreeTree(r);
      CasNode* expanded = CasEvaluateExpanded(rest);
      if (expanded->opcode == kOpSum) return CasLimOfSum(expanded, x, a, direction, depth + 1, mode);
      return Fail(expanded);
    }
    case kOpSum: return CasLimOfSum(rest, x, a, direction, depth, mode);
    case kOpPower: return CasLimOfPower(rest, x, a, direction, depth, mode);
    case kOpAbs: return CasLimOfAbs(rest, x, a, direction, depth, mode);
    case kOpSignum: return LimitOfSignum(rest, x, a, direction, depth, mode);
    case kOpLn: case kOpLog: return LimitOfLogarithm(rest, x, a, direction, depth, mode);
    case kOpSin: case kOpCos: return LimitOfSinCos(rest, x, a, direction, depth, mode);
    case kOpTan: return LimitOfTan(rest, x, a, direction, depth, mode);
    // A derivative that is still unevaluated has no rule here and fails.
    case kOpDiff: return Fail(rest);
    default:
      // A node without arguments that is not x does not change with x, so it is its own limit.
      if (!CasHasArgs(rest)) return rest;
      return LimitOfFunction(rest, x, a, direction, depth, mode);
  }
}

// The degree that bounds the partial fractions: the largest degree in x,
// up or down, of any part of e (1/x^153 has the degree -153; a power of
// x^100 with a fractional exponent still holds x^100).
int32_t PartsDegree(const CasNode* e, const CasNode* x) {
  int32_t degree = std::abs(CasDegree(e, x));
  // The search stops as soon as the bound of 50 is reached. The result is therefore good for
  // comparison with that bound, but is not always the largest degree.
  if (e->opcode < kCasFirstOperator || degree >= kPartialFractionDegree) return degree;
  CasDepthGuard guard;
  for (uint32_t i = 0; i < e->count && degree < kPartialFractionDegree; ++i)
    degree = std::max(degree, PartsDegree(CasGetArg(const_cast<CasNode*>(e), i), x));
  return degree;
}

// The sum method first for expanded sums (mode 0); null when the rest is
// to go on by its opcode.
CasNode* SumFirst(CasNode** rest, const CasNode* x, const CasNode* a, int32_t direction, int32_t depth) {
  // The sum method gets an expanded copy, so *rest survives a failed attempt. *rest may be
  // rewritten here, but it belongs to the caller whether this returns null or a result.
  CasNode* c = CasEvaluateExpanded(CasCopyTree(*rest));
  // Partial fractions are tried only below 100 nodes and below degree 50, and the cheap size test
  // runs before the walk over the degrees.
  if (CasTreeSize(c) < kPartialFractionNodes && PartsDegree(c, x) < kPartialFractionDegree &&
      !CasTreeHasOpcode2(c, kOpAbs, kOpArcTanh))
    c = CasPartialFractions(c, x);
  CasNode* r = nullptr;
  if (c->opcode == kOpSum) {
    r = CasLimOfSum(c, x, a, direction, depth, 0);
    if (!CasLimIsFailure(r) && r->opcode != kOpResultWord) return r;
  } else {
    CasFreeTree(c);
  }
  if ((*rest)->opcode == kOpSum) {
    // Joining the sum into one quotient may change its opcode, which opens another rule in
    // ByOpcode. That is why the opcode is tested again after each rewrite.
    if (CasTreeSize(*rest) < kQuotientNodes) *rest = CasNormalizeQuotient(CasLimFinish(*rest));
    if ((*rest)->opcode == kOpSum && CasTreeHasOpcode2(*rest, kOpSin, kOpCos) && CasTreeSize(*rest) < kDistributeNodes)
      *rest = CasDistributePowers(*rest);
    // If it is still a sum, ByOpcode would only apply the sum method again, so the outcome of the
    // first try stands, even a failure.
    if ((*rest)->opcode == kOpSum) return r != nullptr ? r : CasSeriesFailure();
  }
  if (r != nullptr) CasFreeTree(r);
  return nullptr;
}

}  // namespace

CasNode* CasLimitByStructure(CasNode* f, const CasNode* x, const CasNode* a, int32_t direction, int32_t depth,
                             int32_t mode) {
  CasDepthGuard guard;
  // A null tree, a node without arguments, and trees with int, intg or frac fail here; those
  // functions jump, and the rules below would put limits into them without looking at the side.
  if (f == nullptr || !CasHasArgs(f) || CasTreeHasOpcode3(f, kOpInt, kOpIntg, kOpFrac)) return Fail(f);
  if (CasTreeHasOpcode(f, kOpEuler) && CasTreeHasOpcode(f, kOpTan)) f = CasEvaluate(CasTanToSinCos(f));
  // At an infinite point sinh and cosh beside exponentials are compared in
  // exponential form: the quotient rule alone cycles sinh/ⅇ^x → cosh/ⅇ^x →
  // sinh/ⅇ^x and stops.
  if (a->opcode == kOpInfinity && CasTreeHasOpcode(f, kOpEuler) && CasTreeHasOpcode2(f, kOpSinh, kOpCosh))
    f = CasTrigToExpRewrite(f);
  if (mode == 1 && CasComplexModeFlag() != 0) {
    if (CasTreeHasOpcode2(f, kOpLn, kOpLog) && CasTreeHasOpcode2(f, kOpSin, kOpCos)) f = CasTrigToExpRewrite(f);
    // The logarithm test keeps the two rewrites apart: a tree with a logarithm is turned towards
    // exponentials above, and one without may go back to trigonometric form here.
    if (!CasTreeHasOpcode2(f, kOpLn, kOpLog) && CasTreeHasOpcode(f, kOpEuler) && CasTreeHasOpcode(f, kOpComplex))
      f = CasExpToTrigRewrite(f);
  }
  CasNode* c = nullptr;
  CasNode* rest = nullptr;
  // From here on c holds the factor free of x, and each way out must either multiply it back or
  // free it.
  CasSplitConstantFactor(f, x, &c, &rest, CasDependsOn);
  if (mode == 0) rest = CasLimLnSplit(rest, x, a, direction, depth + 1);
  rest = CasEvaluateExpanded(rest);
  const bool power = IsPower(rest);
  // This picks powers with x in the exponent alone, such as 2^x, and other trees with a power
  // somewhere inside. x^2 and x^x pass by unchanged.
  if ((power && CasTreeContains(x, Exponent(rest)) && !CasTreeContains(x, CasFirstArg(rest))) ||
      (!power && CasTreeHasOpcode(rest, kOpPower))) {
    rest = CombinePowers(CasSplitPowerSums(rest), x);
    // The further reshaping of powers runs only when x is the sole variable; with another one, as
    // in y^x, the combined form is kept.
    if (FreeOfOtherVariables(rest, x, direction)) {
      rest = mode == 0 ? CasNormalizeProductPowers(CasSplitPowerSums(rest)) : ExpandPowers(CasLimFinish(rest));
    }
  }
  rest = CasLimFinish(rest);
  // If the rewriting has cancelled x, what is left is constant and already is the limit.
  if (!CasTreeContains(x, rest)) return CasLimTimesConstant(c, rest);
  if (mode == 0) {
    // Above 4000 nodes the method gives up before the expansion in SumFirst; exactly 4000 still
    // goes on.
    if (CasTreeSize(rest) > kStructureNodes) {
      CasFreeTree(c);
      return Fail(rest);
    }
    if (CasNode* r = SumFirst(&rest, x, a, direction, depth)) {
      // SumFirst leaves the tree with the caller even when it returns a result, so it is freed
      // here. ByOpcode below consumes it instead.
      CasFreeTree(rest);
      return CasLimTimesConstant(c, r);
    }
  } else if (rest->opcode == kOpSum && CasTreeSize(rest) < kQuotientNodes) {
    rest = CasNormalizeQuotient(rest);
  }
  CasNode* r = ByOpcode(rest, x, a, direction, depth, mode);
  r = CasLimTimesConstant(c, r);
  // An unsigned infinity, or a word that includes undefined among other codes, is not accepted as
  // a limit and becomes a failure. A word whose own code is undefined passes through as a result.
  if (r != nullptr && (CasIsUnsignedInfinity(r) || (r->opcode == kOpResultWord &&
                                                    CasResultWordHasCode(r, kCasResultUndefined) &&
                                                    CasResultWordCode(r) != kCasResultUndefined)))
    return Fail(r);
  return r;
}
