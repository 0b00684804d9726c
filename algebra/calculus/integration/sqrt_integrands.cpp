// Algebraic integrands with square roots, the last method of the cascade:
// rational functions go to the rational method; other integrands are searched
// for a factor Q^(k/2) (Q a polynomial of degree 1 or 2 in the variable, k
// odd) and written as C·Q^(−1/2) + E with C rational; C goes to the closed
// forms of sqrt_closed_forms.cpp, E stays as rest. Denominators that are sums
// with one or two square-root terms are rationalised first.
#include "algebra/calculus/derivatives/derivative.h"
#include "algebra/calculus/integration/integration.h"
#include "algebra/calculus/integration/integration_rules.h"
#include "algebra/calculus/integration/method_support.h"
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/calculus/limits/limit.h"
#include "algebra/calculus/sums/numbered_variables.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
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
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/gcd/normal_forms.h"
#include "algebra/polynomial/terms/polynomial_terms.h"
#include "algebra/polynomial/simplify/simplify.h"

namespace {

// Splits an integrand into a part over the square root of a linear or quadratic polynomial Q and a
// remainder, and integrates the first part. Control starts in CasIntegrateAlgebraic, which clears
// roots from a denominator, pulls out constant factors, tries the arcsine forms and then looks for
// the half-integer power that fixes Q. CasIntegrateOverSqrt takes over from there and sends the
// polynomial and the fractional terms of the coefficient to separate closed forms. Without such a
// power the expanded integrand goes term by term through the entry again, to a depth kept in
// g_termDepth. What could not be integrated comes back through rest and sqrtRest.
constexpr int32_t kExpandAfterRationalising = 130;  // nodes
// Expanding a term can produce a new sum, so the term-by-term recursion needs a bound of its own;
// once it is reached, a sum is handed back whole as rest.
constexpr int32_t kMaxTermDepth = 4;                  // nested term-by-term calls

// Shared by the nested calls of CasIntegrateAlgebraic and changed through TermDepthStep, so that
// leaving the scope by any path restores the count.
int32_t g_termDepth = 0;

// One more nested term-by-term call for the length of a scope.
class TermDepthStep {
 public:
  TermDepthStep() { ++g_termDepth; }
  ~TermDepthStep() { --g_termDepth; }
  TermDepthStep(const TermDepthStep&) = delete;
  TermDepthStep& operator=(const TermDepthStep&) = delete;
};

// Kernel flag 37 cleared for the length of a scope.
class Flag37OffScope {
 public:
  // The old value is read before the flag is cleared, so nested scopes put back what each of them
  // found.
  Flag37OffScope() : saved_(CasGetKernelFlag37()) { CasSetKernelFlag37(0); }
  ~Flag37OffScope() { CasSetKernelFlag37(saved_); }
  Flag37OffScope(const Flag37OffScope&) = delete;
  Flag37OffScope& operator=(const Flag37OffScope&) = delete;

 private:
  uint32_t saved_;
};

CasNode* Half() { return CasDiv(CasIntOne(), CasIntTwo()); }
CasNode* MinusHalf() { return CasDiv(CasIntMinusOne(), CasIntTwo()); }

// The exponent k/2 of a power: 1 with the numerator in *k.
bool HalfExponent(const CasNode* e, int32_t* k) {
  if (e->opcode != kOpFraction || e->count != 2) return false;
  const CasNode* num = CasArgOf(e, 0);
  const CasNode* den = CasArgOf(e, 1);
  if (num->opcode != kOpInteger || !CasIsIntegerEqual(den, 2)) return false;
  // The numerator is bounded before it is read as a small integer. The absolute value makes the
  // bound hold for both signs: −3/2 passes, 257/2 and −257/2 are refused and the power is then no
  // half power for this method.
  CasNode* magnitude = CasEvaluate(CasNewUnary(kOpAbs, CasCopyTree(num)));
  const bool small = CasCompareWithSmallInt(magnitude, 255) <= 0;
  CasFreeTree(magnitude);
  if (!small) return false;
  *k = CasSmallInt(num);
  return true;
}

// Matches the exponent 1/2 alone: Q^(−1/2) and Q^(3/2) do not count, nor does a root free of var
// such as √2.
bool IsSqrtHolding(const CasNode* f, const CasNode* var) {
  return f->opcode == kOpPower && f->count == 2 && CasIsOneHalf(CasArgOf(f, 1)) && CasHoldsVar(f, var);
}

// A product whose factors include a square root holding var.
bool HasSqrtFactor(const CasNode* f, const CasNode* var) {
  if (f->opcode != kOpProduct) return false;
  for (uint32_t i = 0; i < f->count; ++i)
    if (IsSqrtHolding(CasArgOf(f, i), var)) return true;
  return false;
}

// Consumes e but copies k, so the caller still owns k and can multiply several results by it. A
// null k stands for the factor 1.
CasNode* MulOrNull(CasNode* k, CasNode* e) {
  if (k == nullptr) return e;
  return CasMul(CasCopyTree(k), e);
}

}  // namespace

int32_t CasIntegrateTermDepth() { return g_termDepth; }

// Consumes product, sorts its factors by whether they hold var, and returns the product of those
// that do. For 3·a·x·(x + 1)^(1/2) the constant is 3·a and x·(x + 1)^(1/2) comes back.
// *absRewritten is set but not cleared here, so the caller must start it at 0.
CasNode* CasSplitConstantAndAbs(CasNode* product, const CasNode* var, CasNode** constant, int* absRewritten) {
  *constant = nullptr;
  CasNode* holding = CasNewNode(kOpProduct, 0);
  CasNode* free = CasNewNode(kOpProduct, 0);
  while (product->count > 0) {
    CasNode* factor = CasPopFirstArg(product);
    if (!CasHoldsVar(factor, var)) {
      CasAppendArg(free, factor);
    } else if (CasGetComplexMode() == 1 && factor->opcode == kOpAbs && factor->count == 1) {
      // abs(u) as (u²)^(1/2), built unevaluated.
      CasNode* u = CasPopFirstArg(factor);
      CasFreeTree(factor);
      CasAppendArg(holding, CasNewBinaryRaw(kOpPower, CasNewBinaryRaw(kOpPower, u, CasIntTwo()), Half()));
      *absRewritten = 1;
    } else {
      CasAppendArg(holding, factor);
    }
  }
  CasFreeTree(product);
  // With no variable-free factor *constant stays null, which the callers read as the factor 1.
  if (free->count > 0) {
    *constant = CasEvaluate(CasCollapseOperands(free));
  } else {
    CasFreeTree(free);
  }
  return CasCollapseOperands(holding);
}

// Zero can serve as the answer "no usable factor" because the numerator of a reduced fraction over
// 2 is odd. The base must be a polynomial of degree 1 or 2 in var: (x^2 + 1)^(−3/2) gives −3, (x^3
// + 1)^(1/2) gives 0.
int32_t CasHalfPowerNumerator(const CasNode* factor, const CasNode* var) {
  if (factor->opcode != kOpPower || factor->count != 2) return 0;
  int32_t k = 0;
  if (!HalfExponent(CasArgOf(factor, 1), &k)) return 0;
  const CasNode* base = CasArgOf(factor, 0);
  if (!CasHoldsVar(base, var) || !CasIsPolynomialIn(base, var)) return 0;
  const int32_t degree = CasPolynomialDegree(base, var);
  return degree == 1 || degree == 2 ? k : 0;
}

namespace {

// Whether f holds a root of an expression in x: a power of such an
// expression whose exponent is not an integer, or a power whose exponent
// holds x other than rationally (ⅇ^(−ln(1 − x^m)/2) is such a root).
bool HoldsRootIn(const CasNode* f, const CasNode* x) {
  // Guards the recursion, which goes as deep as the tree.
  CasDepthGuard guard;
  if (f->opcode < kCasFirstOperator) return false;
  if (f->opcode == kOpPower && f->count == 2) {
    const CasNode* base = CasArgOf(f, 0);
    const CasNode* exponent = CasArgOf(f, 1);
    if (CasHoldsVar(base, x) && exponent->opcode != kOpInteger) return true;
    if (CasHoldsVar(exponent, x) && !CasIsRationalIn(exponent, x)) return true;
  }
  for (uint32_t i = 0; i < f->count; ++i)
    if (HoldsRootIn(CasArgOf(f, i), x)) return true;
  return false;
}

// Whether f·(1 − x^m)^(1/2) can come out free of x, for the other factor f
// of an arcsine form: only when f holds a root of an expression in x, which
// the root of 1 − x^m could cancel (a rational function, sin(x)·cos(x) or
// ⅇ^x·sin(x) times that root always holds x). Only then is the
// simplification, which factors 1 − x^m (of degree 402 for x^200·ⅇ^x),
// worth its cost.
bool MayCancelRoot(const CasNode* f, const CasNode* x) { return HoldsRootIn(f, x); }

}  // namespace

// Recognises x^k·f with f a constant multiple of (1 − x^(2k+2))^(−1/2), whose integral is
// asin(x^(k+1))/(k + 1). For x·(1 − x^4)^(−1/2) the power is k = 1, so k + 1 = 2, m = 4, q = 1 and
// the answer is asin(x^2)/2. The product is only read, and null means that neither factor fits as
// x^k.
CasNode* CasIntegrateAsinForms(const CasNode* product, const CasNode* var) {
  if (product->opcode != kOpProduct || product->count != 2) return nullptr;
  if (CasTreeHasOpcode3(product, kOpDelta, kOpHeaviside, kOpGamma)) return nullptr;
  const CasNode* x = var;
  // Either factor may be the power of x, so both roles are tried.
  for (uint32_t i = 0; i < 2; ++i) {
    const CasNode* s = CasArgOf(product, i);
    CasNode* k = nullptr;
    if (CasTreesEqual(s, x)) {
      k = CasIntOne();
    } else if (s->opcode == kOpPower && s->count == 2 && CasTreesEqual(CasArgOf(s, 0), x) &&
               (CasArgOf(s, 1)->opcode == kOpInteger || CasArgOf(s, 1)->opcode == kOpFraction)) {
      k = CasCopyTree(CasArgOf(s, 1));
    } else {
      continue;
    }
    // Tested before the division below, because simplifying the quotient is the expensive step; k
    // is still owned here and has to be freed.
    if (!MayCancelRoot(CasArgOf(product, 1 - i), x)) {
      CasFreeTree(k);
      continue;
    }
    // m = 2·(k + 1); q = e/(s/(1 − x^m)^(1/2)) must be free of x.
    CasNode* k1 = CasAdd(k, CasIntOne());
    // k = −1 would give the exponent 0 and a division by zero in the closed form.
    if (CasIsZero(k1)) {
      CasFreeTree(k1);
      continue;
    }
    CasNode* m = CasMul(CasIntTwo(), CasCopyTree(k1));
    CasNode* root = CasPow(CasSub(CasIntOne(), CasPow(CasCopyTree(x), m)), MinusHalf());
    // Dividing the whole product by the model integrand leaves the constant q exactly when the
    // product has the arcsine form; an x left in q rejects this choice of s.
    CasNode* q = CasSimplify(CasDiv(CasCopyTree(product), CasMul(CasCopyTree(s), root)));
    if (q->opcode == kOpResultWord || CasHoldsVar(q, x)) {
      CasFreeTree(q);
      CasFreeTree(k1);
      continue;
    }
    // q·asin(x^(k+1))/(k + 1).
    CasNode* as = CasEvaluate(CasNewUnary(kOpArcSin, CasPow(CasCopyTree(x), CasCopyTree(k1))));
    return CasDiv(CasMul(q, as), k1);
  }
  return nullptr;
}

// The count is capped: 0 and 1 are exact, 2 means two or more, as both loops stop once it passes
// 1. Inside a sum the root factors of a product term count too, so 1 + 3·√x gives 1 and x·√x·√(x +
// 1) + 1 gives 2.
int CasCountSqrtTerms(const CasNode* expr, const CasNode* var) {
  if (expr->opcode != kOpSum && expr->opcode != kOpProduct) return IsSqrtHolding(expr, var) ? 1 : 0;
  int count = 0;
  for (uint32_t i = 0; i < expr->count && count <= 1; ++i) {
    const CasNode* t = CasArgOf(expr, i);
    if (IsSqrtHolding(t, var)) {
      ++count;
    } else if (expr->opcode == kOpSum && t->opcode == kOpProduct) {
      for (uint32_t j = 0; j < t->count && count <= 1; ++j)
        if (IsSqrtHolding(CasArgOf(t, j), var)) ++count;
    }
  }
  return count;
}

// Looks at a reciprocal with exponent exactly −1 over a sum of at least two terms; in a product
// the first factor with a nonzero count decides. So 1/√x and (1 + √x)^(−2) give 0, while x/(1 +
// √x) gives 1.
int CasSqrtTermsInDenominator(const CasNode* expr, const CasNode* var) {
  if (expr->opcode == kOpPower && expr->count == 2 && CasIsMinusOne(CasArgOf(expr, 1))) {
    const CasNode* b = CasArgOf(expr, 0);
    return b->opcode == kOpSum && b->count >= 2 ? CasCountSqrtTerms(b, var) : 0;
  }
  if (expr->opcode == kOpProduct) {
    for (uint32_t i = 0; i < expr->count; ++i)
      if (const int k = CasSqrtTermsInDenominator(CasArgOf(expr, i), var)) return k;
  }
  return 0;
}

// Multiplies numerator and denominator by a conjugate: 1/(1 + √x) becomes (1 − √x)/(1 − x).
// Consumes expr and returns either the new quotient or expr itself when nothing was gained. In a
// product the first fitting factor alone is treated, so a second such denominator stays.
CasNode* CasRationalizeDenominator(CasNode* expr, const CasNode* var) {
  CasDepthGuard guard;
  if (expr->opcode == kOpProduct) {
    for (uint32_t i = 0; i < expr->count; ++i) {
      CasNode* f = CasGetArg(expr, i);
      if (f->opcode != kOpPower || CasSqrtTermsInDenominator(f, var) == 0) continue;
      CasNode* r = CasRationalizeDenominator(CasCopyTree(f), var);
      // The recursion answers an equal tree when the conjugate did not help; the product is then
      // returned as it was, without another evaluation.
      if (CasTreesEqual(r, f)) {
        CasFreeTree(r);
        return expr;
      }
      CasSetArg(expr, i, r);
      CasFreeTree(f);
      return CasEvaluate(expr);
    }
    return expr;
  }
  if (expr->opcode != kOpPower || CasSqrtTermsInDenominator(expr, var) == 0) return expr;
  const CasNode* b = CasArgOf(expr, 0);
  // The conjugate: the first square-root term negated.
  CasNode* conj = CasCopyTree(b);
  for (uint32_t i = 0; i < conj->count; ++i) {
    CasNode* t = CasGetArg(conj, i);
    if (IsSqrtHolding(t, var) || HasSqrtFactor(t, var)) {
      // Negating one term is enough for two roots as well: √(x + 1) + √x times √x − √(x + 1) is x
      // − (x + 1) = −1.
      CasSetArg(conj, i, CasMul(CasIntMinusOne(), t));
      break;
    }
  }
  conj = CasEvaluate(conj);
  CasNode* m = CasEvaluateExpanded(CasEvaluateExpanded(CasMul(CasCopyTree(conj), CasCopyTree(b))));
  // Roots can survive the product: 1 + √x + √(x + 1) leaves 2·√(x + 1) or 2·√x, depending on the
  // root negated. Such a denominator is no better than the old one, and a zero one cannot be
  // divided by, so expr is kept.
  if (CasCountSqrtTerms(m, var) != 0 || CasIsZero(m)) {
    CasFreeTree(m);
    CasFreeTree(conj);
    return expr;
  }
  CasFreeTree(expr);
  return CasDiv(conj, m);
}

// Writes Q^(k/2) as Q^(−1/2)·Q^((k+1)/2). As k is odd the second exponent is an integer, so that
// factor is rational: k = 3 gives Q^(−1/2)·Q^2, k = −3 gives Q^(−1/2)·Q^(−1). Consumes both
// arguments; a factor with another base or exponent comes back unchanged.
CasNode* CasSplitOffInverseSqrt(CasNode* factor, CasNode* q) {
  int32_t k = 0;
  if (factor->opcode == kOpPower && factor->count == 2 && CasTreesEqual(CasArgOf(factor, 0), q) &&
      HalfExponent(CasArgOf(factor, 1), &k)) {
    CasNode* rest = CasPow(CasCopyTree(q), CasDiv(CasNewInteger(k + 1), CasIntTwo()));
    // Built raw, like the product below, so that the two powers of Q stay apart until SplitFactors
    // has picked out the inverse root.
    CasNode* inverse = CasNewBinaryRaw(kOpPower, q, MinusHalf());
    CasFreeTree(factor);
    CasNode* product = CasNewNode(kOpProduct, 0);
    CasAppendArg(product, inverse);
    CasAppendArg(product, rest);
    return product;
  }
  CasFreeTree(q);
  return factor;
}

namespace {

bool IsInverseSqrtOf(const CasNode* f, const CasNode* q) {
  return f->opcode == kOpPower && f->count == 2 && CasIsMinusOneHalf(CasArgOf(f, 1)) && CasTreesEqual(CasArgOf(f, 0), q);
}

// The factors of e (consumed) after the split of Q^(k/2): the coefficient of
// Q^(−1/2) in *coef, or e itself in *rest.
void SplitFactors(CasNode* e, const CasNode* q, CasNode** coef, CasNode** rest) {
  CasNode* factors = CasNewNode(kOpProduct, 0);
  auto add = [&](CasNode* f) {
    // Each call gets its own copy of q, since the split consumes it. A result that is a product is
    // flattened, so the search below finds Q^(−1/2) as a direct factor.
    CasNode* split = CasSplitOffInverseSqrt(f, CasCopyTree(q));
    if (split->opcode == kOpProduct) {
      while (split->count > 0) CasAppendArg(factors, CasPopFirstArg(split));
      CasFreeTree(split);
    } else {
      CasAppendArg(factors, split);
    }
  };
  if (e->opcode == kOpProduct) {
    // The split works on a copy because e itself must go back unchanged through *rest when no
    // inverse root is found.
    CasNode* copy = CasCopyTree(e);
    while (copy->count > 0) add(CasPopFirstArg(copy));
    CasFreeTree(copy);
  } else {
    add(CasCopyTree(e));
  }
  int at = -1;
  for (uint32_t i = 0; i < factors->count && at < 0; ++i)
    if (IsInverseSqrtOf(CasArgOf(factors, i), q)) at = static_cast<int>(i);
  if (at < 0) {
    CasFreeTree(factors);
    *coef = CasIntZero();
    *rest = e;
    return;
  }
  CasNode* others = CasNewNode(kOpProduct, 0);
  uint32_t i = 0;
  while (factors->count > 0) {
    CasNode* f = CasPopFirstArg(factors);
    // One inverse root is dropped, at the position found; a further Q^(−1/2) would stay among the
    // factors of the coefficient.
    if (static_cast<int>(i++) == at) {
      CasFreeTree(f);
    } else {
      CasAppendArg(others, f);
    }
  }
  CasFreeTree(factors);
  CasFreeTree(e);
  *coef = CasEvaluate(CasCollapseOperands(others));
  *rest = CasIntZero();
}

}  // namespace

// Keeps the identity expr = coef·q^(−1/2) + rest while consuming expr; q is only read. Sums are
// split term by term and the parts added up, products and powers go to SplitFactors, and a leaf or
// another function goes whole to rest. A null expr gives zero for both parts.
void CasSplitBySqrtFactor(CasNode* expr, const CasNode* var, const CasNode* q, CasNode** coef, CasNode** rest) {
  CasDepthGuard guard;
  if (expr == nullptr) {
    *coef = CasIntZero();
    *rest = CasIntZero();
    return;
  }
  if (expr->opcode < kCasFirstOperator || expr->count == 0 || CasTreesEqual(expr, var)) {
    *coef = CasIntZero();
    *rest = expr;
    return;
  }
  if (expr->opcode == kOpSum) {
    CasNode* c = CasIntZero();
    CasNode* r = CasIntZero();
    while (expr->count > 0) {
      CasNode* tc = nullptr;
      CasNode* tr = nullptr;
      CasSplitBySqrtFactor(CasPopFirstArg(expr), var, q, &tc, &tr);
      c = CasAdd(c, tc);
      r = CasAdd(r, tr);
    }
    CasFreeTree(expr);
    *coef = c;
    *rest = r;
    return;
  }
  if (expr->opcode == kOpProduct || expr->opcode == kOpPower) {
    SplitFactors(expr, q, coef, rest);
    return;
  }
  *coef = CasIntZero();
  *rest = expr;
}

// Tests whether r is c/q with c free of var, by checking that r·q no longer holds it. For r =
// 1/(2·x^2 + 2) and q = x^2 + 1 the product is 1/2. In that case r·q^(−1/2) is a multiple of
// q^(−3/2), which has its own closed form.
int CasIsInverseQuadratic(const CasNode* r, const CasNode* q, const CasNode* var) {
  if (r->opcode != kOpPower || r->count != 2 || !CasIsMinusOne(CasArgOf(r, 1))) return 0;
  const CasNode* base = CasArgOf(r, 0);
  if (!CasIsPolynomialIn(base, var) || CasPolynomialDegree(base, var) != 2) return 0;
  if (!CasIsPolynomialIn(q, var) || CasPolynomialDegree(q, var) != 2) return 0;
  CasNode* k = CasToCommonDenominator(CasMul(CasCopyTree(r), CasCopyTree(q)));
  const int free = !CasHoldsVar(k, var);
  CasFreeTree(k);
  return free;
}

// Uses ∫ k·q^(−3/2) = 2·k·q′/(Δ·q^(1/2)) with Δ = 4·a·c − b². For q = x^2 + 1 and k = 1 this is
// 2·2·x/(4·(x^2 + 1)^(1/2)) = x/(x^2 + 1)^(1/2). Consumes r and q on both paths; n is the degree
// of q.
CasNode* CasIntegrateQuadraticPowerMinus3Half(CasNode* r, const CasNode* var, int n, CasNode* q) {
  if (n != 2) {
    CasFreeTree(r);
    CasFreeTree(q);
    return CasIntZero();
  }
  CasNode* k = CasToCommonDenominator(CasMul(r, CasCopyTree(q)));
  CasNode* terms = CasPolynomialTerms(CasCopyTree(q), var);
  CasNode* a = CasIntZero();
  CasNode* b = CasIntZero();
  CasNode* c = CasIntZero();
  for (uint32_t i = 0; i < terms->count; ++i) {
    const CasNode* pair = CasArgOf(terms, i);
    const CasNode* d = CasArgOf(pair, 0);
    // The terms are pairs of degree and coefficient. A degree that is missing keeps its initial
    // zero, as b does for x^2 + 1, and the zero in a slot is freed before it is replaced.
    CasNode** slot = CasIsIntegerEqual(d, 2) ? &a : CasIsIntegerEqual(d, 1) ? &b : &c;
    CasFreeTree(*slot);
    *slot = CasCopyTree(CasArgOf(pair, 1));
  }
  CasFreeTree(terms);
  // Δ = 4·a·c − b².
  CasNode* delta = CasSub(CasMul(CasMul(CasNewInteger(4), a), c), CasPow(b, CasIntTwo()));
  CasNode* dq = CasDerivative(CasCopyTree(q), var);
  CasNode* f = CasMul(CasMul(CasMul(k, CasIntTwo()), dq), CasPow(q, MinusHalf()));
  return CasDiv(f, delta);
}

// Judges the form as written, without expanding: (x + 1)^3 passes, x^(−1) and x^(1/2) do not, and
// another function passes when it is free of var.
int CasIsPolynomialTerm(const CasNode* term, const CasNode* var) {
  CasDepthGuard guard;
  if (term->opcode < kCasFirstOperator || term->count == 0) return 1;
  if (term->opcode == kOpPower && term->count == 2) {
    const CasNode* base = CasArgOf(term, 0);
    const CasNode* e = CasArgOf(term, 1);
    if (!CasHoldsVar(base, var)) return !CasHoldsVar(e, var);
    return e->opcode == kOpInteger && !CasIsNegative(e) && CasIsPolynomialTerm(base, var);
  }
  if (term->opcode == kOpSum || term->opcode == kOpProduct) {
    for (uint32_t i = 0; i < term->count; ++i)
      if (!CasIsPolynomialTerm(CasArgOf(term, i), var)) return 0;
    return 1;
  }
  return !CasHoldsVar(term, var);
}

// Divides the terms into a polynomial part, given through *poly, and the others, which are
// returned. Consumes expr; a part without terms comes out as zero, so neither result is null.
CasNode* CasSplitPolynomialTerms(CasNode* expr, const CasNode* var, CasNode** poly) {
  if (expr->opcode != kOpSum) {
    if (CasIsPolynomialTerm(expr, var)) {
      *poly = expr;
      return CasIntZero();
    }
    *poly = CasIntZero();
    return expr;
  }
  CasNode* p = CasNewNode(kOpSum, 0);
  CasNode* others = CasNewNode(kOpSum, 0);
  while (expr->count > 0) {
    CasNode* t = CasPopFirstArg(expr);
    CasAppendArg(CasIsPolynomialTerm(t, var) ? p : others, t);
  }
  CasFreeTree(expr);
  *poly = CasEvaluate(CasCollapseOperands(p));
  return CasEvaluate(CasCollapseOperands(others));
}

// Consumes expr and q. On return *rest is a plain remainder, while *sqrtRest is still to be
// multiplied by q^(−1/2), which the caller does.
CasNode* CasIntegrateOverSqrt(CasNode* expr, CasNode* q, const CasNode* var, CasNode** rest, CasNode** sqrtRest) {
  *sqrtRest = CasIntZero();
  const int n = CasPolynomialDegree(q, var);
  CasNode* r = nullptr;
  CasSplitBySqrtFactor(expr, var, q, &r, rest);
  if (CasIsZero(r)) {
    CasFreeTree(r);
    CasFreeTree(q);
    return CasIntZero();
  }
  // Has to come before the partial fractions: the special form is recognised as a single
  // reciprocal of a quadratic.
  if (CasIsInverseQuadratic(r, q, var)) return CasIntegrateQuadraticPowerMinus3Half(r, var, n, q);
  if (CasTreeHasOpcode(r, kOpComplex)) {
    CasNode* num = nullptr;
    CasNode* den = nullptr;
    CasSplitFraction(r, &num, &den);
    r = CasDiv(CasEvaluateExpanded(num), CasEvaluateExpanded(den));
  }
  // Partial fractions break the coefficient into a polynomial and simple fractions, the two kinds
  // of term the closed forms below take.
  r = CasPartialFractions(r, var);
  if (CasTreeHasOpcode(r, kOpReal)) r = CasEvaluate(r);
  CasNode* p = nullptr;
  CasNode* others = CasSplitPolynomialTerms(r, var, &p);
  CasNode* pRest = nullptr;
  CasNode* result = CasIntegratePolyOverSqrt(p, CasCopyTree(q), var, n, &pRest);
  // *sqrtRest still owns the zero set at the top, which is freed before the pointer is replaced.
  CasFreeTree(*sqrtRest);
  *sqrtRest = pRest;
  if (others->opcode == kOpSum) {
    while (others->count > 0) {
      CasNode* left = nullptr;
      result = CasAdd(result, CasIntegrateRationalOverSqrt(CasPopFirstArg(others), var, CasCopyTree(q), n, &left));
      *sqrtRest = CasAdd(*sqrtRest, left);
    }
    CasFreeTree(others);
    // Several fractions have added several terms to the result, so they are brought together; a
    // single one is left as it came.
    result = CasToCommonDenominator(result);
  } else {
    CasNode* left = nullptr;
    result = CasAdd(result, CasIntegrateRationalOverSqrt(others, var, CasCopyTree(q), n, &left));
    *sqrtRest = CasAdd(*sqrtRest, left);
  }
  CasFreeTree(q);
  return result;
}

// Consumes expr and returns the integrated part; the integral of expr is that part plus the
// integrals of *rest and *sqrtRest. For 3·x·(x^2 + 1)^(1/2) the constant 3 is set aside, Q is x^2
// + 1, and the coefficient of Q^(−1/2) is x·(x^2 + 1).
CasNode* CasIntegrateAlgebraic(CasNode* expr, const CasNode* var, CasNode** rest, CasNode** sqrtRest) {
  CasDepthGuard guard;
  *sqrtRest = CasIntZero();
  if (CasIsIntegerEqual(expr, 0)) {
    *rest = expr;
    return CasIntZero();
  }
  if (CasIsRationalIn(expr, var)) {
    CasNode* r = nullptr;
    CasNode* f = CasIntegrateRational(expr, var, &r);
    *rest = r != nullptr ? r : CasIntZero();
    return f != nullptr ? f : CasIntZero();
  }
  CasNode* e = CasNormalizeQuotient(expr);
  if (CasSqrtTermsInDenominator(e, var) != 0) {
    e = CasRationalizeDenominator(e, var);
    // Expansion lets the new numerator cancel against the denominator, but it can grow a large
    // tree much further, hence the size limit.
    if (CasTreeSize(e) < kExpandAfterRationalising) e = CasNormalizeQuotient(CasEvaluateExpanded(e));
  }
  CasNode* k = nullptr;
  int absRewritten = 0;
  int32_t half = 0;
  const CasNode* found = nullptr;
  CasNode* result = nullptr;
  CasNode* q = nullptr;
  if (e->opcode == kOpProduct && e->count >= 2) {
    // An abs factor is not taken as a root here: the method would follow the
    // branch where the root is u, right for u > 0 only.
    CasNode* withAbs = CasTreeHasOpcode(e, kOpAbs) ? CasCopyTree(e) : nullptr;
    e = CasSplitConstantAndAbs(e, var, &k, &absRewritten);
    if (absRewritten) {
      CasFreeTree(e);
      if (k != nullptr) CasFreeTree(k);
      return CasIntegrateOneAbsFactor(withAbs, var, rest);
    }
    if (withAbs != nullptr) CasFreeTree(withAbs);
    if (e->opcode == kOpProduct) {
      for (uint32_t i = 0; i < e->count && half == 0; ++i) {
        half = CasHalfPowerNumerator(CasArgOf(e, i), var);
        if (half != 0) found = CasArgOf(e, i);
      }
      // Tried even when a half power was found. On success e is freed and found may point into it,
      // so the branches below test result before they use found.
      if (CasNode* r = CasIntegrateAsinForms(e, var)) {
        CasFreeTree(e);
        *rest = CasIntZero();
        result = r;
      }
    }
  }
  // Also reached after the constant was split off: 3·(x + 1)^(1/2) is by now a bare power with k =
  // 3.
  if (result == nullptr && e->opcode == kOpPower) {
    half = CasHalfPowerNumerator(e, var);
    if (half != 0) found = e;
  }
  if (result == nullptr && half == 0) {
    e = CasEvaluateExpanded(e);
    if (e->opcode == kOpSum && g_termDepth < kMaxTermDepth) {
      // Counts for the whole loop, so the calls made for the terms see the raised depth.
      TermDepthStep step;
      result = CasIntZero();
      *rest = CasIntZero();
      while (e->count > 0) {
        CasNode* r1 = nullptr;
        CasNode* r2 = nullptr;
        result = CasAdd(result, CasIntegrateAlgebraic(CasPopFirstArg(e), var, &r1, &r2));
        *rest = CasAdd(*rest, r1);
        *sqrtRest = CasAdd(*sqrtRest, r2);
        // A result word cannot be improved by further terms; those left in e are freed with it.
        if (result->opcode == kOpResultWord) break;
      }
      CasFreeTree(e);
    } else {
      CasNode* left = MulOrNull(k, e);
      *rest = absRewritten ? CasEvaluate(left) : left;
      if (k != nullptr) CasFreeTree(k);
      return CasIntZero();
    }
  } else if (result == nullptr) {
    // Copied first, because found points into e and the expansion below consumes e.
    q = CasCopyTree(CasArgOf(found, 0));
    CasNode* expanded;
    {
      // Both settings apply to the expansion alone; the block ends before the integration, which
      // runs under the caller's modes again.
      CasComplexModeScope complex(1);
      Flag37OffScope flag;
      expanded = CasEvaluateExpanded(e);
    }
    result = CasIntegrateOverSqrt(expanded, CasCopyTree(q), var, rest, sqrtRest);
  }
  // The constant was taken out before the integration, so it goes back on the result and on both
  // remainders.
  if (k != nullptr) result = CasMul(CasCopyTree(k), result);
  if (!CasIsZero(*sqrtRest)) {
    // q is null after the term-by-term path, where the nested calls have already multiplied their
    // own inverse roots in.
    if (q != nullptr) *sqrtRest = CasMul(*sqrtRest, CasPow(CasCopyTree(q), MinusHalf()));
    *sqrtRest = MulOrNull(k, *sqrtRest);
  }
  if (!CasIsZero(*rest)) *rest = MulOrNull(k, *rest);
  if (k != nullptr) CasFreeTree(k);
  if (q != nullptr) CasFreeTree(q);
  return result;
}
