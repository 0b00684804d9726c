// Closed forms over square roots: with Q = a·x² + b·x + c (n = 2) or
// Q = a·x + b (n = 1), the antiderivative of P/Q^(1/2) for a polynomial P by
// degree reduction down to the standard forms (logarithm, arcsine), of
// N/((p·x + q)·Q^(1/2)) for a constant N by closed forms, and of a logarithm
// times Q^(-1/2) by parts. Ln(u) is ln(abs(u)) in Real mode and ln(u) in
// Complex mode.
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
#include "algebra/core/signs/sign_functions.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/terms/polynomial_terms.h"
#include "algebra/polynomial/simplify/simplify.h"

namespace {

bool RealMode() { return CasComplexModeFlag() == 0; }

// Each call builds a new tree, because CasPow and the other builders take over their operands; one
// tree must not be handed to two of them. The same holds for the helpers below, which consume
// their argument.
CasNode* Half() { return CasDiv(CasIntOne(), CasIntTwo()); }
CasNode* MinusHalf() { return CasDiv(CasIntMinusOne(), CasIntTwo()); }
CasNode* Neg(CasNode* e) { return CasMul(CasIntMinusOne(), e); }
CasNode* Sqrt(CasNode* e) { return CasPow(e, Half()); }
CasNode* InvSqrt(CasNode* e) { return CasPow(e, MinusHalf()); }
CasNode* Ln(CasNode* u) { return CasEvaluate(CasLnForm(CasEvaluate(u))); }

// 1 when e (only read) is zero by the kernel's test: expanded, over a common
// denominator, negligible decimals cleared.
bool IsZeroValue(const CasNode* e) {
  CasNode* v = CasZeroTinyReals(CasToCommonDenominator(CasEvaluateExpanded(CasCopyTree(e))));
  const bool zero = CasIsZero(v);
  CasFreeTree(v);
  return zero;
}

// The coefficient of degree d in the term list (a new tree; 0 when absent).
CasNode* CoefficientOf(const CasNode* terms, int32_t d) {
  for (uint32_t i = 0; i < terms->count; ++i) {
    const CasNode* pair = CasArgOf(terms, i);
    if (CasIsIntegerEqual(CasArgOf(pair, 0), static_cast<uint32_t>(d))) return CasCopyTree(CasArgOf(pair, 1));
  }
  return CasIntZero();
}

// Tells an absent term from a present one, which CoefficientOf cannot do, as it gives 0 for a
// missing degree. The arcsine cases choose their formula by this test, and two of them divide by
// b.
bool HasDegree(const CasNode* terms, int32_t d) {
  for (uint32_t i = 0; i < terms->count; ++i)
    if (CasIsIntegerEqual(CasArgOf(CasArgOf(terms, i), 0), static_cast<uint32_t>(d))) return true;
  return false;
}

// The term list of the polynomial p (only read) in var, or null when p is
// not a polynomial with natural degrees.
CasNode* TermsOf(const CasNode* p, const CasNode* var) {
  // Both tests are needed: the list walkers below take pairs (degree, coefficient) for granted, so
  // anything but a list with natural degrees is freed and reported as null.
  if (!CasIsPolynomialIn(p, var)) return nullptr;
  CasNode* terms = CasPolynomialTerms(CasCopyTree(p), var);
  if (terms->opcode != kOpList || !CasTermsHaveNaturalDegrees(terms)) {
    CasFreeTree(terms);
    return nullptr;
  }
  return terms;
}

// An expression without var has degree 0, and so has the zero polynomial; −1 means not a
// polynomial in var. Callers treat −1 like a degree that failed to fall.
int32_t DegreeOf(const CasNode* p, const CasNode* var) {
  if (!CasHoldsVar(p, var)) return 0;
  return CasIsPolynomialIn(p, var) ? CasPolynomialDegree(p, var) : -1;
}

// P − S·T′ expanded twice with complex results allowed, negligible decimals
// cleared. Consumes p and t; s and var only read.
CasNode* ReduceStep(CasNode* p, const CasNode* s, CasNode* t, const CasNode* var) {
  // The scope lasts until the function returns, so the derivative and both expansions run under
  // it. Since ∫P/S = T + ∫(P − S·T′)/S, the result is the next numerator over the same root. With
  // P = x², S = (x² + 1)^(1/2) and T = x·S/2, S·T′ is x² + 1/2, which leaves −1/2.
  CasComplexModeScope complex(1);
  CasNode* dt = CasDerivative(t, var);
  CasNode* r = CasEvaluateExpanded(CasSub(p, CasMul(CasCopyTree(s), dt)));
  return CasZeroTinyReals(CasEvaluateExpanded(r));
}

// The leading pair of the polynomial p: degree and a copy of its coefficient.
bool LeadingTerm(const CasNode* p, const CasNode* var, int32_t* k, CasNode** c) {
  // The outputs are written only on success, and the caller then owns *c. An empty list, as well
  // as a non-polynomial, counts as failure.
  CasNode* terms = TermsOf(p, var);
  if (terms == nullptr || terms->count == 0) {
    if (terms != nullptr) CasFreeTree(terms);
    return false;
  }
  // The first pair is taken as the leading one, so this relies on the term list running from the
  // highest degree down.
  const CasNode* pair = CasArgOf(terms, 0);
  *k = CasSmallInt(CasArgOf(pair, 0));
  *c = CasCopyTree(CasArgOf(pair, 1));
  CasFreeTree(terms);
  return true;
}

CasNode* Pow(CasNode* base, int32_t k) { return CasPow(base, CasNewInteger(k)); }

}  // namespace

// Integrates p/q^(1/2) and consumes p and q. The integral is the returned tree plus that of
// *sqrtRest/q^(1/2): either the whole of p is solved and the rest is 0, or the result is 0 and p
// comes back as the rest. The old value of *sqrtRest is overwritten without being freed. The
// caller must pass the degree of q as n, since a is simply the coefficient of the first term.
CasNode* CasIntegratePolyOverSqrt(CasNode* p, CasNode* q, const CasNode* var, int n, CasNode** sqrtRest) {
  *sqrtRest = CasIntZero();
  if (p == nullptr || CasIsZero(p)) {
    if (p != nullptr) CasFreeTree(p);
    CasFreeTree(q);
    return CasIntZero();
  }
  CasNode* terms = TermsOf(q, var);
  if (terms == nullptr || terms->count == 0) {
    if (terms != nullptr) CasFreeTree(terms);
    CasFreeTree(*sqrtRest);
    *sqrtRest = p;
    CasFreeTree(q);
    return CasIntZero();
  }
  CasNode* a = CasCopyTree(CasArgOf(CasArgOf(terms, 0), 1));
  CasNode* result = nullptr;
  CasNode* minusA = Neg(CasCopyTree(a));
  // The constant formula reads any quadratic a that is not known positive as negative, so it may
  // be used only when the sign of a or of −a is known. A symbolic a of unknown sign goes to the
  // reduction instead, whose logarithm form works with a^(1/2) directly.
  if (!CasHoldsVar(p, var) && (n == 1 || CasIsPositive(a) || CasIsPositive(minusA))) {
    result = CasIntegrateConstantOverSqrt(CasCopyTree(p), terms, a, q, var, n);
  } else {
    // Built as a raw power node so that q stays its first operand: the quadratic reduction reads Q
    // back from there, and an evaluated power might take another shape.
    CasNode* s = CasNewBinaryRaw(kOpPower, CasCopyTree(q), Half());
    result = n == 1 ? CasReducePolyOverSqrtLinear(CasCopyTree(p), var, s, a)
                    : CasReducePolyOverSqrtQuadratic(CasCopyTree(p), var, s, a);
    CasFreeTree(s);
  }
  CasFreeTree(minusA);
  CasFreeTree(terms);
  CasFreeTree(a);
  CasFreeTree(q);
  // A null result means that the reduction gave up and freed its partial terms. It worked on a
  // copy of p, so the untouched original can be handed back.
  if (result == nullptr) {
    CasFreeTree(*sqrtRest);
    *sqrtRest = p;
    return CasIntZero();
  }
  CasFreeTree(p);
  return result;
}

// Consumes k and only reads the other trees. For n = 2 the square is completed with s = |a|^(1/2):
// Q becomes u² + delta for positive a and delta − u² for negative a, where u is linear in x with
// slope s.
CasNode* CasIntegrateConstantOverSqrt(CasNode* k, const CasNode* terms, const CasNode* a, const CasNode* q,
                                      const CasNode* var, int n) {
  if (n == 1) return CasDiv(CasMul(CasMul(CasIntTwo(), k), Sqrt(CasCopyTree(q))), CasCopyTree(a));
  const CasNode* x = var;
  // With a single term, x/(a·x²)^(1/2) is constant on either side of zero, so it behaves as a
  // constant factor and only the logarithm is differentiated.
  if (terms->count == 1) {
    // Q = a·x²: k·x·Ln(x)/(a·x²)^(1/2).
    CasNode* r = CasMul(CasMul(k, CasCopyTree(x)), Ln(CasCopyTree(x)));
    return CasMul(r, InvSqrt(CasCopyTree(q)));
  }
  CasNode* b = CoefficientOf(terms, 1);
  CasNode* c = CoefficientOf(terms, 0);
  CasNode* aa = CasCopyTree(a);
  // The sign decides both the shift in u and the constant delta. For −x² + 2x + 3, s = 1, u = x −
  // 1 and delta = 3 + 1 = 4; for x² + 2x + 5, u = x + 1 and delta = 5 − 1 = 4.
  const bool negative = !CasIsPositive(aa);
  if (negative) aa = Neg(aa);
  CasNode* s = Sqrt(aa);
  CasNode* halfB = CasDiv(b, CasIntTwo());
  CasNode* shift = CasDiv(CasCopyTree(halfB), CasCopyTree(s));
  CasNode* sx = CasMul(CasCopyTree(s), CasCopyTree(x));
  CasNode* u = negative ? CasSub(sx, shift) : CasAdd(sx, shift);
  CasNode* square = CasDiv(Pow(halfB, 2), Pow(CasCopyTree(s), 2));
  CasNode* delta = negative ? CasAdd(c, square) : CasSub(c, square);
  CasNode* r;
  // Here Q is u² or −u², so the root contributes only a factor u/(±u²)^(1/2) that is constant on
  // each side of the zero of u, and the integral is a logarithm of u times it.
  if (IsZeroValue(delta)) {
    CasFreeTree(delta);
    if (!negative) {
      r = CasMul(CasMul(k, CasCopyTree(u)), Ln(CasCopyTree(u)));
      r = CasMul(r, InvSqrt(Pow(u, 2)));
    } else {
      // The factor 2·s inside the logarithm only adds a constant to the antiderivative.
      CasNode* l = Ln(CasMul(CasMul(CasIntTwo(), CasCopyTree(u)), CasCopyTree(s)));
      r = CasMul(CasMul(k, CasCopyTree(u)), l);
      r = CasMul(r, InvSqrt(Neg(Pow(u, 2))));
    }
  } else if (!negative) {
    // ln(u + Q^(1/2)) has the right derivative whatever the sign of delta, so its value is no
    // longer needed.
    CasFreeTree(delta);
    r = CasMul(k, Ln(CasAdd(u, Sqrt(CasCopyTree(q)))));
  } else {
    // Q = delta − u² gives asin(u/delta^(1/2)); for −x² + 2x + 3 this is asin((x − 1)/2).
    CasNode* arg = CasEvaluateExpanded(CasMul(u, InvSqrt(delta)));
    r = CasMul(k, CasEvaluate(CasNewUnary(kOpArcSin, arg)));
  }
  // The forms above integrate over u, and dx = du/s supplies this last division for all of them.
  return CasDiv(r, s);
}

// Consumes p, reads s and a, and returns null when a step fails. T is chosen so that S·T′ has the
// leading term of P, and the remainder is reduced again. For x/(x + 1)^(1/2), the first T is
// 2·x·S/3 and leaves −2/3, whose T is −4·S/3; the sum is 2·(x − 2)·S/3.
CasNode* CasReducePolyOverSqrtLinear(CasNode* p, const CasNode* var, const CasNode* s, const CasNode* a) {
  CasDepthGuard guard;
  if (CasIsZero(p)) {
    CasFreeTree(p);
    return CasIntZero();
  }
  int32_t k = 0;
  CasNode* c = nullptr;
  if (!LeadingTerm(p, var, &k, &c)) {
    CasFreeTree(p);
    return nullptr;
  }
  // T = c·x^k·S/((k + 1/2)·a).
  CasNode* kHalf = CasAdd(CasNewInteger(k), Half());
  CasNode* t = CasDiv(CasMul(CasMul(c, Pow(CasCopyTree(var), k)), CasCopyTree(s)),
                      CasMul(kHalf, CasCopyTree(a)));
  // For a constant P, T = 2·c·S/a is already the exact integral, so the recursion ends here.
  if (k == 0) {
    CasFreeTree(p);
    return t;
  }
  CasNode* next = ReduceStep(p, s, CasCopyTree(t), var);
  // The degree must fall strictly, or the recursion might not end. The leading terms cancel in
  // theory, but the expansion may not recognize it when the coefficients are complicated.
  if (DegreeOf(next, var) < 0 || DegreeOf(next, var) >= k) {
    CasFreeTree(next);
    CasFreeTree(t);
    return nullptr;
  }
  // The recursive call consumes next even when it fails, so only t is left to free.
  CasNode* more = CasReducePolyOverSqrtLinear(next, var, s, a);
  if (more == nullptr) {
    CasFreeTree(t);
    return nullptr;
  }
  return CasAdd(t, more);
}

CasNode* CasSignumOf(const CasNode* b) { return CasEvaluate(CasNewUnary(kOpSignum, CasCopyTree(b))); }

// Lowers P to a constant with the same kind of step as the linear case, then closes with an
// arcsine or a logarithm. It consumes p and only reads s and a; s must be a power node whose first
// operand is Q.
CasNode* CasReducePolyOverSqrtQuadratic(CasNode* p, const CasNode* var, const CasNode* s, const CasNode* a) {
  CasDepthGuard guard;
  if (CasIsZero(p)) {
    CasFreeTree(p);
    return CasIntZero();
  }
  const CasNode* q = CasArgOf(s, 0);
  const CasNode* x = var;
  const int32_t degree = DegreeOf(p, var);
  if (degree < 0) {
    CasFreeTree(p);
    return nullptr;
  }
  if (degree >= 1) {
    int32_t k = 0;
    CasNode* c = nullptr;
    if (!LeadingTerm(p, var, &k, &c)) {
      CasFreeTree(p);
      return nullptr;
    }
    // T = c·x^(k−1)·S/(a·k).
    CasNode* t = CasDiv(CasMul(CasMul(c, Pow(CasCopyTree(x), k - 1)), CasCopyTree(s)),
                        CasMul(CasCopyTree(a), CasNewInteger(k)));
    CasNode* next = ReduceStep(p, s, CasCopyTree(t), var);
    // Simplification gets one chance to reveal a cancellation that the expansion missed; if the
    // degree still has not fallen, the whole reduction is given up.
    if (DegreeOf(next, var) < 0 || DegreeOf(next, var) >= k) next = CasSimplify(next);
    if (DegreeOf(next, var) < 0 || DegreeOf(next, var) >= k) {
      CasFreeTree(next);
      CasFreeTree(t);
      return nullptr;
    }
    CasNode* more = CasReducePolyOverSqrtQuadratic(next, var, s, a);
    if (more == nullptr) {
      CasFreeTree(t);
      return nullptr;
    }
    return CasAdd(t, more);
  }
  CasNode* terms = TermsOf(q, var);
  if (terms == nullptr) {
    CasFreeTree(p);
    return nullptr;
  }
  CasNode* result = nullptr;
  // P is constant from here on. Only an a known to be negative tries the arcsine forms; a case
  // that none of them accepts leaves result null and falls through to the logarithm.
  if (CasIsNegative(a)) {
    const bool hasB = HasDegree(terms, 1);
    const bool hasC = HasDegree(terms, 0);
    CasNode* b = CoefficientOf(terms, 1);
    CasNode* c = CoefficientOf(terms, 0);
    CasNode* rootMinusA = Sqrt(Neg(CasCopyTree(a)));
    if (!hasB && hasC &&
        (RealMode() || !CasIsNegative(c) ||
         (c->opcode == kOpPower && CasIsIntegerEqual(CasArgOf(c, 1), 2)))) {
      // P·asin(x·c^(−1/2)·(−a)^(1/2))/(−a)^(1/2).
      CasNode* arg = CasMul(CasMul(CasCopyTree(x), InvSqrt(CasCopyTree(c))), CasCopyTree(rootMinusA));
      result = CasDiv(CasMul(CasCopyTree(p), CasEvaluate(CasNewUnary(kOpArcSin, arg))), CasCopyTree(rootMinusA));
    } else if (hasB && !hasC && (RealMode() || !CasIsNegative(b))) {
      // P·asin(−2·a·x/b − 1)·signum(b)/(−a)^(1/2).
      CasNode* arg = CasSub(Neg(CasDiv(CasMul(CasMul(CasIntTwo(), CasCopyTree(a)), CasCopyTree(x)), CasCopyTree(b))),
                            CasIntOne());
      // The arcsine's argument has slope −2·a/b, which has the sign of b as a is negative, so
      // signum(b) turns the derivative back to positive. For −x² + 4x the argument is x/2 − 1 and
      // the sign is 1.
      result = CasMul(CasMul(CasCopyTree(p), CasEvaluate(CasNewUnary(kOpArcSin, arg))), CasSignumOf(b));
      result = CasDiv(result, CasCopyTree(rootMinusA));
    } else if (hasB && hasC && RealMode()) {
      // −P·asin((2·a·x/b + 1)/(1 − 4·a·c/b²)^(1/2))·signum(b)/(−a)^(1/2).
      CasNode* top = CasAdd(CasDiv(CasMul(CasMul(CasIntTwo(), CasCopyTree(a)), CasCopyTree(x)), CasCopyTree(b)),
                            CasIntOne());
      CasNode* bottom = CasSub(CasIntOne(), CasDiv(CasMul(CasMul(CasNewInteger(4), CasCopyTree(a)), CasCopyTree(c)),
                                                   Pow(CasCopyTree(b), 2)));
      // The divisor under the root is the discriminant over b². For −x² + 2x + 3, top is 1 − x and
      // bottom is 4, so −asin((1 − x)/2) agrees with the completed square's asin((x − 1)/2).
      CasNode* as = CasEvaluate(CasNewUnary(kOpArcSin, CasMul(top, InvSqrt(bottom))));
      result = CasMul(CasMul(Neg(CasCopyTree(p)), as), CasSignumOf(b));
      result = CasDiv(result, CasCopyTree(rootMinusA));
    }
    CasFreeTree(b);
    CasFreeTree(c);
    CasFreeTree(rootMinusA);
  }
  if (result == nullptr) {
    // P·Ln(Q′ + 2·a^(1/2)·S)/a^(1/2).
    CasNode* dq = CasDerivative(CasCopyTree(q), var);
    // The derivative of Q′ + 2·a^(1/2)·S is a^(1/2)/S times the expression itself, hence the
    // division by a^(1/2). The argument takes a copy of the root because the final division
    // consumes it.
    CasNode* rootA = Sqrt(CasCopyTree(a));
    CasNode* l = Ln(CasAdd(dq, CasMul(CasMul(CasIntTwo(), CasCopyTree(rootA)), Sqrt(CasCopyTree(q)))));
    result = CasDiv(CasMul(CasCopyTree(p), l), rootA);
  }
  CasFreeTree(terms);
  CasFreeTree(p);
  return result;
}

namespace {

// ∫N/((p·x + q)·Q^(1/2)) for Q = α·x + β.
CasNode* OverLinearRoot(CasNode* n, const CasNode* p, const CasNode* q, const CasNode* root, const CasNode* terms) {
  // Substituting Q^(1/2) works because α·(p·x + q) = p·Q + delta, with delta = q·α − p·β. The sign
  // of delta then chooses between an arctangent and a logarithm. Only n is consumed.
  CasNode* alpha = CoefficientOf(terms, 1);
  CasNode* beta = CoefficientOf(terms, 0);
  CasNode* delta = CasSub(CasMul(CasCopyTree(q), alpha), CasMul(CasCopyTree(p), beta));
  // The denominator is then a constant multiple of Q, so the integrand is a multiple of Q^(−3/2).
  if (IsZeroValue(delta)) {
    CasFreeTree(delta);
    // −2·N·Q^(−1/2)/p.
    return CasDiv(CasMul(CasMul(CasNewInteger(-2), n), InvSqrt(CasCopyTree(root))), CasCopyTree(p));
  }
  const bool negated = CasIsNegative(delta);
  if (negated) delta = Neg(delta);
  // W = p^(1/2)·Q^(1/2)·Δ^(−1/2).
  CasNode* w = CasMul(CasMul(Sqrt(CasCopyTree(p)), Sqrt(CasCopyTree(root))), InvSqrt(CasCopyTree(delta)));
  CasNode* l;
  // The logarithm of |(1 + W)/(W − 1)| equals 2·artanh(W) for W below 1 and stays real above 1,
  // where artanh does not. For 1/(x·(x + 1)^(1/2)), delta is −1 and W = (x + 1)^(1/2), which is
  // above 1 for every positive x.
  if (negated && RealMode()) {
    CasNode* ratio = CasDiv(CasAdd(CasIntOne(), CasCopyTree(w)), CasSub(CasCopyTree(w), CasIntOne()));
    CasFreeTree(w);
    l = CasDiv(Ln(ratio), CasIntTwo());
  } else {
    l = CasEvaluate(CasNewUnary(negated ? kOpArcTanh : kOpArcTan, w));
  }
  CasNode* r = CasMul(CasMul(CasMul(CasIntTwo(), n), l), InvSqrt(delta));
  r = CasMul(r, InvSqrt(CasCopyTree(p)));
  return negated ? Neg(r) : r;
}

// ∫N/((p·x + q)·Q^(1/2)) for Q = a·x² + b·x + c.
CasNode* OverQuadraticRoot(CasNode* n, const CasNode* p, const CasNode* q, const CasNode* root, const CasNode* terms,
                           const CasNode* x) {
  CasNode* a = CoefficientOf(terms, 2);
  CasNode* b = CoefficientOf(terms, 1);
  CasNode* c = CoefficientOf(terms, 0);
  // The discriminant comes first because a square Q has a rational integrand up to a sign factor,
  // and the general formulas below assume two distinct roots. Only n is consumed.
  CasNode* delta1 = CasSub(Pow(CasCopyTree(b), 2), CasMul(CasMul(CasNewInteger(4), CasCopyTree(a)), CasCopyTree(c)));
  CasNode* r = nullptr;
  auto px = [&]() { return CasAdd(CasCopyTree(q), CasMul(CasCopyTree(p), CasCopyTree(x))); };
  if (IsZeroValue(delta1)) {
    // Q a square: s = a^(1/2), r = b/(2·s), λ = s·q − r·p.
    CasNode* s = Sqrt(CasCopyTree(a));
    CasNode* rr = CasDiv(CasCopyTree(b), CasMul(CasIntTwo(), CasCopyTree(s)));
    CasNode* lambda = CasSub(CasMul(CasCopyTree(s), CasCopyTree(q)), CasMul(CasCopyTree(rr), CasCopyTree(p)));
    CasNode* lin = CasAdd(rr, CasMul(s, CasCopyTree(x)));
    // λ is zero when p·x + q and s·x + r are proportional, and the partial fractions below would
    // divide by it.
    if (IsZeroValue(lambda)) {
      CasFreeTree(lambda);
      CasFreeTree(lin);
      r = Neg(CasDiv(CasMul(n, InvSqrt(CasCopyTree(root))), CasCopyTree(p)));
    } else {
      // Partial fractions of 1/((p·x + q)·(s·x + r)) give this difference over λ. For 1/(x·(x +
      // 1)), λ = −1 turns it into ln(x) − ln(x + 1). The sign factor accounts for Q^(1/2) being
      // |s·x + r|.
      CasNode* logs = CasSub(Ln(CasCopyTree(lin)), Ln(px()));
      CasNode* sign = CasMul(CasCopyTree(lin), InvSqrt(Pow(CasCopyTree(lin), 2)));
      CasFreeTree(lin);
      r = CasDiv(CasMul(CasMul(n, logs), sign), lambda);
    }
  } else {
    // theta is p² times the value of Q at the root of p·x + q, so it is zero exactly when the
    // linear factor divides Q, and then 1/theta^(1/2) cannot be formed.
    CasNode* theta = CasAdd(CasSub(CasMul(CasCopyTree(c), Pow(CasCopyTree(p), 2)),
                                   CasMul(CasMul(CasCopyTree(b), CasCopyTree(p)), CasCopyTree(q))),
                            CasMul(CasCopyTree(a), Pow(CasCopyTree(q), 2)));
    if (!IsZeroValue(theta)) {
      // A negative theta is negated to keep its root real and takes the arctangent; in Complex
      // mode this happens only for −1, and otherwise the logarithm keeps the root of theta as it
      // is. For 1/(x·(x² − 1)^(1/2)), theta = −1, Y = −2 and the form is atan(−1/(x² − 1)^(1/2)).
      const bool negated = CasIsNegative(theta) && (CasIsMinusOne(theta) || RealMode());
      if (negated) theta = Neg(theta);
      CasNode* rr = InvSqrt(theta);
      // Y = (2·p·c − b·q + b·p·x − 2·a·q·x)·R, Z = 2·Q^(1/2).
      CasNode* y = CasMul(CasMul(CasIntTwo(), CasCopyTree(p)), CasCopyTree(c));
      y = CasSub(y, CasMul(CasCopyTree(b), CasCopyTree(q)));
      y = CasAdd(y, CasMul(CasMul(CasCopyTree(b), CasCopyTree(p)), CasCopyTree(x)));
      y = CasSub(y, CasMul(CasMul(CasMul(CasIntTwo(), CasCopyTree(a)), CasCopyTree(q)), CasCopyTree(x)));
      y = CasMul(y, CasCopyTree(rr));
      CasNode* z = CasMul(CasIntTwo(), Sqrt(CasCopyTree(root)));
      CasNode* form;
      if (negated) {
        // The arctangent form, without an added constant.
        form = CasEvaluate(CasNewUnary(kOpArcTan, CasDiv(y, z)));
      } else {
        form = CasSub(Ln(px()), Ln(CasAdd(y, z)));
      }
      r = CasMul(CasMul(n, rr), form);
    } else {
      CasFreeTree(theta);
      // D divides Q.
      CasNode* phi = CasSub(CasMul(CasCopyTree(p), CasCopyTree(b)), CasMul(CasMul(CasIntTwo(), CasCopyTree(a)), CasCopyTree(q)));
      if (IsZeroValue(phi)) {
        r = CasDiv(n, CasMul(CasCopyTree(p), Sqrt(CasCopyTree(root))));
      } else {
        CasNode* psi = CasSub(CasMul(CasCopyTree(a), Pow(CasCopyTree(q), 2)), CasMul(CasCopyTree(c), Pow(CasCopyTree(p), 2)));
        // For 1/((x + 1)·(x² − 1)^(1/2)), psi is 2 and the result is (x − 1)/(x² − 1)^(1/2).
        if (!IsZeroValue(psi)) {
          CasNode* top = CasAdd(CasMul(CasMul(CasCopyTree(a), CasCopyTree(q)), CasCopyTree(x)),
                                CasMul(CasCopyTree(p), CasCopyTree(c)));
          r = CasDiv(CasMul(CasMul(CasIntTwo(), n), top), CasMul(psi, Sqrt(CasCopyTree(root))));
        } else {
          CasFreeTree(psi);
          // With theta and psi both zero but phi not, q and c must be zero, so the denominator is
          // p·x and Q = a·x² + b·x. Here b is not zero, as the discriminant is b². For 1/(x·(x² +
          // x)^(1/2)) this gives −2·(x + 1)/(x² + x)^(1/2).
          CasNode* top = CasAdd(CasCopyTree(b), CasMul(CasCopyTree(a), CasCopyTree(x)));
          r = CasMul(CasMul(CasMul(CasNewInteger(-2), n), top), InvSqrt(CasCopyTree(root)));
          r = CasDiv(r, CasMul(CasCopyTree(b), CasCopyTree(p)));
        }
      }
      CasFreeTree(phi);
    }
  }
  CasFreeTree(delta1);
  CasFreeTree(a);
  CasFreeTree(b);
  CasFreeTree(c);
  return r;
}

}  // namespace

// Integrates term/q^(1/2), consuming term and q. What is not solved is returned in *rest, still to
// be divided by the root; the previous value of *rest is overwritten, not freed.
CasNode* CasIntegrateRationalOverSqrt(CasNode* term, const CasNode* var, CasNode* q, int n, CasNode** rest) {
  *rest = CasIntZero();
  if (term == nullptr || CasIsZero(term)) {
    if (term != nullptr) CasFreeTree(term);
    CasFreeTree(q);
    return CasIntZero();
  }
  if (!CasIsRationalIn(term, var)) {
    // The logarithm method sets *rest anew, so the zero stored above must be freed first.
    CasFreeTree(*rest);
    CasNode* r = CasIntegrateLogOverSqrt(CasCopyTree(term), var, q, rest);
    // That method reports failure as a zero result with a zero rest. A non-zero term has no zero
    // antiderivative, so the pair is unambiguous, and the original term goes back as the rest.
    if (CasIsZero(r) && CasIsZero(*rest)) {
      CasFreeTree(*rest);
      *rest = term;
    } else {
      CasFreeTree(term);
    }
    return r;
  }
  // A power of q itself merges with the root into a single power: (x + 1)^(−1) over the root
  // becomes (x + 1)^(−3/2). When the power rule refuses it, term is still whole for the steps
  // below.
  if (term->opcode == kOpPower && term->count == 2 && CasTreesEqual(CasArgOf(term, 0), q)) {
    CasNode* e = CasPow(CasCopyTree(q), CasSub(CasCopyTree(CasArgOf(term, 1)), Half()));
    if (CasIntegrateLinearPower(&e, var)) {
      CasFreeTree(term);
      CasFreeTree(q);
      return e;
    }
    CasFreeTree(e);
  }
  CasNode* num = nullptr;
  CasNode* den = nullptr;
  // Splits a copy, since term must survive to be handed back if the shape does not fit.
  CasSplitFraction(CasCopyTree(term), &num, &den);
  CasNode* p = nullptr;
  CasNode* b = nullptr;
  CasNode* terms = TermsOf(q, var);
  const bool linear = den != nullptr && num != nullptr && !CasHoldsVar(num, var) && CasReadLinear(den, var, &p, &b);
  if (!linear || terms == nullptr) {
    if (terms != nullptr) CasFreeTree(terms);
    if (num != nullptr) CasFreeTree(num);
    if (den != nullptr) CasFreeTree(den);
    CasFreeTree(*rest);
    *rest = term;
    CasFreeTree(q);
    return CasIntZero();
  }
  CasFreeTree(den);
  CasFreeTree(term);
  // D = p·x + q with p made positive, so that its square root is real.
  if (CasIsNegative(p)) {
    // Negating all three keeps the fraction's value: 1/(3 − x) becomes −1/(x − 3).
    p = Neg(p);
    b = Neg(b);
    num = Neg(num);
  }
  CasNode* r = n == 1 ? OverLinearRoot(num, p, b, q, terms) : OverQuadraticRoot(num, p, b, q, terms, var);
  CasFreeTree(p);
  CasFreeTree(b);
  CasFreeTree(terms);
  CasFreeTree(q);
  return r;
}

namespace {

bool IsLogOfRational(const CasNode* f, const CasNode* var) {
  return (f->opcode == kOpLn || f->opcode == kOpLog) && f->count == 1 && CasHoldsVar(f, var) &&
         CasIsRationalIn(CasArgOf(f, 0), var);
}

}  // namespace

// Consumes term and q. *rest is 0 on every path, so failure shows as a zero result and the caller
// must keep its own copy of term. For ln(x)/x^(1/2), V = 2·x^(1/2) and ∫V·L′ = 4·x^(1/2), which
// gives 2·x^(1/2)·ln(x) − 4·x^(1/2).
CasNode* CasIntegrateLogOverSqrt(CasNode* term, const CasNode* var, CasNode* q, CasNode** rest) {
  *rest = CasIntZero();
  const CasNode* l = nullptr;
  CasNode* g = nullptr;
  if (IsLogOfRational(term, var)) {
    l = term;
    g = CasIntOne();
  } else if (term->opcode == kOpProduct) {
    g = CasNewNode(kOpProduct, 0);
    int logs = 0;
    for (uint32_t i = 0; i < term->count; ++i) {
      const CasNode* f = CasArgOf(term, i);
      if ((f->opcode == kOpLn || f->opcode == kOpLog) && CasHoldsVar(f, var)) {
        ++logs;
        // l points into term and is not a copy, so term must not be freed before the result has
        // been built.
        l = f;
      } else {
        CasAppendArg(g, CasCopyTree(f));
      }
    }
    g = CasEvaluate(CasCollapseOperands(g));
    // Exactly one logarithm of a rational argument may occur, with a rational cofactor. Clearing l
    // sends every other product to the common failure exit, which also frees g.
    if (logs != 1 || !IsLogOfRational(l, var) || !CasIsRationalIn(g, var)) l = nullptr;
  }
  if (l == nullptr) {
    if (g != nullptr) CasFreeTree(g);
    CasFreeTree(term);
    CasFreeTree(q);
    return CasIntZero();
  }
  // By parts: L·V − ∫V·L′ with V = ∫g·Q^(−1/2). A part the cascade leaves
  // gives the whole term up.
  CasNode* r1 = nullptr;
  CasNode* v = CasIntegrateCascade(CasMul(g, InvSqrt(CasCopyTree(q))), var, &r1);
  CasFreeTree(q);
  if (v == nullptr || CasIsZero(v) || (r1 != nullptr && !CasIsZero(r1))) {
    if (v != nullptr) CasFreeTree(v);
    if (r1 != nullptr) CasFreeTree(r1);
    CasFreeTree(term);
    return CasIntZero();
  }
  if (r1 != nullptr) CasFreeTree(r1);
  CasNode* dl = CasDerivative(CasCopyTree(l), var);
  CasNode* r2 = nullptr;
  CasNode* w = CasIntegrateCascade(CasEvaluateExpanded(CasMul(CasCopyTree(v), dl)), var, &r2);
  // Unlike V, a zero second integral is accepted; only a null result or a non-zero remainder gives
  // up.
  if (w == nullptr || (r2 != nullptr && !CasIsZero(r2))) {
    if (w != nullptr) CasFreeTree(w);
    if (r2 != nullptr) CasFreeTree(r2);
    CasFreeTree(v);
    CasFreeTree(term);
    return CasIntZero();
  }
  if (r2 != nullptr) CasFreeTree(r2);
  CasNode* result = CasSub(CasMul(CasCopyTree(l), v), w);
  CasFreeTree(term);
  return result;
}
