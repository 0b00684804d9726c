// The rules of the Fourier transform under definition k = (a, b), forward
// kernel e^(i·b·w·x), inverse e^(−i·b·x·w), normalisation N: linearity,
// factors free of x, sines and cosines as complex exponentials, modulation,
// scaling and time shift, and closed forms for polynomials, delta,
// heaviside, abs, signum, logarithms, derivatives of user functions, the
// Gaussian, e^(−d·abs(x)), powers of x times a transformable factor, the
// reciprocals of linear and quadratic polynomials and steps times
// exponentials. A term no rule covers stays as the raw command.
#include "algebra/calculus/derivatives/derivative.h"
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/calculus/sums/numbered_variables.h"
#include "algebra/calculus/services/step_function_orders.h"
#include "algebra/calculus/transforms/transform_internal.h"
#include "algebra/calculus/transforms/transforms.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/matrix/special_functions/gamma_function.h"
#include "algebra/matrix/special_functions/step_functions.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/trigonometry/trig_exp_forms.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/terms/polynomial_terms.h"
#include "algebra/polynomial/terms/term_lists.h"

namespace {

// The highest power of x and the highest derivative order the rules expand.
constexpr int16_t kMaxOrder = 100;

// What one transform call passes to its rules. x and w are borrowed and must outlive the call;
// rules write their answers in w, and k is the definition number, not the pair (a, b) itself.
struct Ctx {
  const CasNode* x;
  const CasNode* w;
  uint32_t inverse;
  int32_t k;
};

// The same table for a as in CasFourierNorm, with the same sign change for the inverse. The two
// must agree, since rules combine this value with N: k = 1 gives 1 forward and −1 inverse.
int32_t ParamA(const Ctx& c) {
  int32_t a = c.k == 1 || c.k == 2 ? 1 : (c.k == 3 ? -1 : 0);
  return c.inverse != 0 ? -a : a;
}
// B, N and W build a new tree on each call, because the arithmetic routines they are passed to
// take over their operands.
CasNode* B(const Ctx& c) { return CasFourierParamB(c.k); }
CasNode* N(const Ctx& c) { return CasFourierNorm(c.k, c.inverse); }
// i forward, −i inverse (the sign the rules flip for the inverse).
CasNode* SignedI(const Ctx& c, bool negate) {
  // With negate set the result is −i forward and i inverse, the sign needed by time shifts and by
  // the transform of a derivative.
  bool minus = (c.inverse != 0) != negate;
  return minus ? CasMinusImaginaryUnit() : CasImaginaryUnit();
}
CasNode* W(const Ctx& c) { return CasCopyTree(c.w); }
// The fallback when no rule fits. It copies the term, so the caller still has to free its own, and
// it writes k out as the fourth argument, which InvOfFourier and the final conversion to an
// integral read.
CasNode* Raw(const CasNode* term, const Ctx& c) {
  return CasTransformRaw(c.inverse != 0 ? kOpInvFourier : kOpFourier, CasCopyTree(term), c.x, c.w,
                         CasNewIntegerFromInt32(c.k));
}
CasNode* Gamma(CasNode* v) { return CasEvalGamma(CasNewUnary(kOpGamma, v)); }

int IsTrig(const CasNode* n) { return n->opcode == kOpSin || n->opcode == kOpCos ? 1 : 0; }
// Any of these nodes in a term stops CasFourierTransform from rewriting its sines and cosines as
// exponentials.
int IsBlockingTrig(const CasNode* n) {
  switch (n->opcode) {
    case kOpTan:
    case kOpArcSin:
    case kOpArcCos:
    case kOpArcTan:
    case kOpSinh:
    case kOpCosh:
    case kOpTanh:
    case kOpArcSinh:
    case kOpArcCosh:
    case kOpArcTanh:
    case kOpFourier:
    case kOpInvFourier:
    case kOpIntegral:
      return 1;
    default:
      return 0;
  }
}
int IsDelta(const CasNode* n) { return n->opcode == kOpDelta ? 1 : 0; }

// e^(∓i·b·x0·w): forward negative, inverse positive.
CasNode* ShiftExp(const Ctx& c, CasNode* x0) {
  // x0 is consumed. A zero shift returns exactly 1, so no trivial exponential enters the product.
  // With k = 1 forward, x0 = 3 gives e^(3·i·w), since b = −1.
  if (CasIsZero(x0)) {
    CasFreeTree(x0);
    return CasIntOne();
  }
  CasNode* e = CasMul(SignedI(c, true), CasMul(B(c), CasMul(x0, W(c))));
  return CasPow(CasEuler(), e);
}

// u linear in x: a and x0 = b/a.
bool Linear(const CasNode* u, const Ctx& c, CasNode** a, CasNode** x0) {
  // For 2·x+6 this gives a = 2 and x0 = 3, that is 2·(x+3). A zero a is not linear here, which
  // keeps the division below defined. The outputs belong to the caller on success and must not be
  // touched on failure.
  CasNode* b = nullptr;
  if (!CasLinearCoefficients(u, c.x, a, &b)) return false;
  if (CasIsZero(*a)) {
    CasFreeTree(*a);
    CasFreeTree(b);
    return false;
  }
  *x0 = CasDiv(b, CasCopyTree(*a));
  return true;
}

// Declared early because the rules are mutually recursive: PowerTimes transforms its factor g
// through Term, and Term reaches PowerTimes through Product.
CasNode* Term(CasNode* term, const Ctx& c);

// The degree of a term-list entry when it is an integer 0..kMaxOrder, else -1.
int32_t EntryDegree(const CasNode* entry) {
  // An entry holds the degree at 0 and the coefficient at 1. The bound is checked before the
  // conversion to 16 bits, and −1 tells the caller to give up on its expansion.
  const CasNode* deg = TArg(entry, 0);
  if (deg->opcode != kOpInteger || CasIsNegative(deg) || BigIntCompareInt16(CasIntegerValue(deg), kMaxOrder) == 1)
    return -1;
  return BigIntToInt16(CasIntegerValue(deg));
}

// Σ c·x^n → Σ c·(∓i)^n·sqrt((2π)^(1+a))/(sqrt(abs(b))·b^n)·delta(w, n).
CasNode* Polynomial(const CasNode* p, const Ctx& c) {
  CasNode* terms = CasPolynomialTerms(CasCopyTree(p), c.x);
  CasNode* total = CasIntZero();
  for (uint32_t i = 0; i < terms->count; ++i) {
    CasNode* entry = TArg(terms, i);
    int32_t degree = EntryDegree(entry);
    // One degree outside 0 to 100 abandons the whole polynomial: the partial sum is dropped and p
    // stays a single raw command.
    if (degree < 0) {
      CasFreeTree(terms);
      CasFreeTree(total);
      return Raw(p, c);
    }
    CasNode* coef = CasCopyTree(TArg(entry, 1));
    CasNode* n = CasNewIntegerFromInt32(degree);
    CasNode* f = CasMul(coef, CasPow(SignedI(c, true), CasCopyTree(n)));
    // For the constant 1 the factor is 2π under k = 1 and sqrt(2π) under k = 0, each times
    // delta(w).
    f = CasMul(f, CasPow(CasPow(CasTwoPi(), CasNewIntegerFromInt32(1 + ParamA(c))), CasHalf()));
    f = CasDiv(f, CasMul(CasPow(CasApplyUnary(kOpAbs, B(c)), CasHalf()), CasPow(B(c), CasCopyTree(n))));
    CasNode* d = CasNewUnary(kOpDelta, W(c));
    // n is handed over here, which is why the powers above were built from copies of it.
    d = CasDeltaWithOrder(d, nullptr, n);
    total = CasAdd(total, CasMul(f, d));
  }
  CasFreeTree(terms);
  return total;
}

// Uses abs(a·x+b) = abs(a)·abs(x+x0), so abs(a) is a plain factor and x0 a time shift. Under k = 1
// forward, abs(2·x) gives −4/w^2.
CasNode* AbsRule(const CasNode* term, const Ctx& c) {
  CasNode* a = nullptr;
  CasNode* x0 = nullptr;
  if (!Linear(TArg(term, 0), c, &a, &x0)) return Raw(term, c);
  CasNode* r = CasMul(CasIntMinusTwo(), CasMul(CasApplyUnary(kOpAbs, a), N(c)));
  r = CasMul(r, ShiftExp(c, x0));
  return CasDiv(r, CasMul(CasPow(B(c), CasIntTwo()), CasPow(W(c), CasIntTwo())));
}

CasNode* HeavisideRule(const CasNode* term, const Ctx& c) {
  CasNode* a = nullptr;
  CasNode* x0 = nullptr;
  if (term->count != 1 || !Linear(TArg(term, 0), c, &a, &x0)) return Raw(term, c);
  // The slope decides which side the step opens to, so its sign must be known; a symbol of unknown
  // sign leaves the command raw. Its size does not matter, as heaviside(5·x) equals heaviside(x).
  int sign = CasIsPositive(a) ? 1 : (CasIsNegative(a) ? -1 : 0);
  CasFreeTree(a);
  if (sign == 0) {
    CasFreeTree(x0);
    return Raw(term, c);
  }
  int32_t pa = ParamA(c);
  CasNode* halfA = CasNewRational(static_cast<int16_t>(pa), 2);
  // N0 = 2^(−1/2 + a/2)·π^(1/2 + a/2)/sqrt(abs(b)); N1 = (2π)^(−1/2 + a/2)·sqrt(abs(b))/b.
  CasNode* n0 = CasMul(CasPow(CasIntTwo(), CasAdd(CasMinusHalf(), CasCopyTree(halfA))),
                       CasPow(CasPi(), CasAdd(CasHalf(), CasCopyTree(halfA))));
  n0 = CasDiv(n0, CasPow(CasApplyUnary(kOpAbs, B(c)), CasHalf()));
  CasNode* n1 =
      CasMul(CasPow(CasTwoPi(), CasAdd(CasMinusHalf(), halfA)), CasPow(CasApplyUnary(kOpAbs, B(c)), CasHalf()));
  n1 = CasDiv(n1, B(c));
  if (c.inverse != 0) n1 = CasMul(CasIntMinusOne(), n1);
  // The delta part is the same for both directions of the step, while the i/w part carries the
  // sign. Under k = 1 forward n0 is π and n1 is −1, so heaviside(x) gives π·delta(w) − i/w.
  CasNode* inner = CasAdd(CasMul(n0, CasNewUnary(kOpDelta, W(c))),
                          CasMul(CasNewIntegerFromInt32(sign), CasMul(CasImaginaryUnit(), CasDiv(n1, W(c)))));
  return CasMul(ShiftExp(c, x0), inner);
}

CasNode* DeltaRule(const CasNode* term, const Ctx& c) {
  CasNode* d = CasCopyTree(term);
  CasNode* n = CasDeltaSplitOrder(&d);
  CasNode* a = nullptr;
  CasNode* x0 = nullptr;
  // The order n may be symbolic but must not depend on x, because the formula below uses it as a
  // fixed exponent.
  if ((n->flags & kCasConstant) == 0 && CasTreeContains(c.x, n)) {
    return Raw(CasDeltaWithOrder(d, nullptr, n), c);
  }
  if (!Linear(TArg(d, 0), c, &a, &x0)) {
    CasNode* raw = Raw(CasDeltaWithOrder(d, nullptr, n), c);
    return raw;
  }
  CasFreeTree(d);
  // Builds N·e^(shift)·(∓i·b·w)^n over a^n·abs(a). Under k = 1 forward, the first derivative of
  // delta(x) gives i·w, and delta(2·x) of order 0 gives 1/2.
  CasNode* r = CasMul(ShiftExp(c, x0), N(c));
  r = CasMul(r, CasPow(B(c), CasCopyTree(n)));
  r = CasMul(r, CasPow(W(c), CasCopyTree(n)));
  r = CasMul(r, CasPow(SignedI(c, true), CasCopyTree(n)));
  CasNode* an = CasPow(CasCopyTree(a), n);
  return CasDiv(r, CasMul(an, CasApplyUnary(kOpAbs, a)));
}

// ln(u), log(u): the transform of the derivative over ∓i·b·w.
CasNode* LogRule(const CasNode* term, const Ctx& c) {
  // Differentiating turns the logarithm into a rational function, which the reciprocal rules can
  // handle: ln(x) becomes 1/x.
  CasNode* d = CasDerivative(CasCopyTree(term), c.x);
  if (!CasFourierPreCheck(d, c.x)) {
    CasFreeTree(d);
    return Raw(term, c);
  }
  CasNode* t = CasFourierTransform(d, c.x, c.w, c.inverse, c.k);
  // If part of the derivative stayed untransformed, the partial result is dropped and the
  // logarithm itself stays raw.
  if (CasHoldsTransform(t)) {
    CasFreeTree(t);
    return Raw(term, c);
  }
  // A derivative transforms to ∓i·b·w times the transform of the function, so this division leads
  // back to the logarithm.
  return CasDiv(t, CasMul(SignedI(c, true), CasMul(B(c), W(c))));
}

// diff(f(x), x, n) of a user function: (∓i·b·w)^n times the raw transform.
CasNode* DiffRule(const CasNode* term, const Ctx& c) {
  const CasNode* body = TArg(term, 0);
  // Applies just to a user function differentiated by the transform variable itself; other
  // derivatives stay raw.
  if (body->opcode != kOpUserFunction || term->count < 2 || !CasTreesEqual(TArg(term, 1), c.x)) return Raw(term, c);
  // A diff node without a third argument is of first order. Under k = 1 forward, diff(f(x),x,2)
  // gives (i·w)^2 times the raw transform of f(x).
  CasNode* n = term->count >= 3 ? CasCopyTree(TArg(term, 2)) : CasIntOne();
  CasNode* f = CasPow(CasMul(SignedI(c, true), CasMul(B(c), W(c))), n);
  return CasMul(f, Raw(body, c));
}

// The inverse of a fourier node of the same variables and definition.
CasNode* InvOfFourier(const CasNode* term, const Ctx& c) {
  if (term->count < 4) return Raw(term, c);
  const CasNode* x0 = TArg(term, 1);
  const CasNode* w0 = TArg(term, 2);
  CasNode* k0 = CasIntegralRealsToExact(CasCopyTree(TArg(term, 3)));
  // The two transforms cancel when the inner one produced exactly the variable now being
  // integrated over and both use the same definition. Its own k may be written as a real such as
  // 1.0, so it is made exact first.
  bool same = x0->opcode == kOpVariable && w0->opcode == kOpVariable && CasTreesEqual(w0, c.x) &&
              k0->opcode == kOpInteger && BigIntCompareInt16(CasIntegerValue(k0), c.k) == 0;
  CasFreeTree(k0);
  if (!same) return Raw(term, c);
  const CasNode* body = TArg(term, 0);
  // The body may sit inside a bind or release scope node; the function itself is then that node's
  // first argument.
  if ((body->opcode == kOpBindScope || body->opcode == kOpReleaseScope) && body->count > 0) body = TArg(body, 0);
  // With matching variables, invFourier(fourier(f(t),t,w,1),w,x,1) becomes f(x) without any
  // integration.
  return CasSubstituteValue(CasCopyTree(body), x0, W(c));
}

// e^(c·x^2), c negative.
CasNode* Gaussian(const CasNode* term, const Ctx& c) {
  if (term->opcode != kOpPower || TArg(term, 0)->opcode != kOpEuler || TArg(term, 1)->opcode == kOpSum) return nullptr;
  CasNode* terms = CasPolynomialTerms(CasCopyTree(TArg(term, 1)), c.x);
  CasNode* out = nullptr;
  // Exactly one entry, of degree 2, means the exponent has neither a linear nor a constant part.
  // Null tells Product to try its next rule.
  if (terms->opcode == kOpList && terms->count == 1 && CasTermsIsQuadratic(terms)) {
    CasNode* coef = CasPolyCoefficient(terms, 2);
    if (CasIsNegative(coef) && !CasTreeContains(c.x, coef)) {
      CasNode* d = CasMul(CasIntMinusOne(), coef);
      CasNode* e = CasPow(CasEuler(),
                          CasDiv(CasMul(CasIntMinusOne(), CasMul(CasPow(B(c), CasIntTwo()), CasPow(W(c), CasIntTwo()))),
                                 CasMul(CasNewIntegerFromInt32(4), CasCopyTree(d))));
      // With d = −c this is N·sqrt(π/d)·e^(−b^2·w^2/(4·d)). Under k = 1, e^(−x^2) gives
      // sqrt(π)·e^(−w^2/4).
      out = CasDiv(CasMul(N(c), CasMul(CasPow(CasPi(), CasHalf()), e)), CasPow(d, CasHalf()));
    } else {
      CasFreeTree(coef);
    }
  }
  CasFreeTree(terms);
  return out;
}

// e^(c·abs(x)), c negative.
CasNode* ExpAbs(const CasNode* term, const Ctx& c) {
  if (term->opcode != kOpPower || TArg(term, 0)->opcode != kOpEuler) return nullptr;
  CasNode* e = CasCopyTree(TArg(term, 1));
  CasNode* absx = CasNewUnary(kOpAbs, CasCopyTree(c.x));
  // The form is recognised by division: if exponent over abs(x) evaluates to something free of x,
  // that quotient is the coefficient. It must also be known to be negative, since otherwise the
  // exponential does not decay on both sides.
  CasNode* coef = CasEvaluate(CasDiv(e, CasCopyTree(absx)));
  CasFreeTree(absx);
  if (CasTreeContains(c.x, coef) || !CasIsNegative(coef)) {
    CasFreeTree(coef);
    return nullptr;
  }
  CasNode* d = CasMul(CasIntMinusOne(), coef);
  // The result is 2·d·N/(d^2 + b^2·w^2). Under k = 1, e^(−3·abs(x)) gives 6/(9+w^2).
  CasNode* num = CasMul(N(c), CasMul(CasIntTwo(), CasCopyTree(d)));
  CasNode* den =
      CasAdd(CasPow(CasCopyTree(d), CasIntTwo()), CasMul(CasPow(B(c), CasIntTwo()), CasPow(W(c), CasIntTwo())));
  CasFreeTree(d);
  return CasDiv(num, den);
}

// The x-coefficient of e^(p(x)) (null when the factor is not of that form).
CasNode* ExpCoefficient(const CasNode* f, const CasNode* x) {
  if (f->opcode != kOpPower || TArg(f, 0)->opcode != kOpEuler || !CasIsPolynomialIn(TArg(f, 1), x)) return nullptr;
  CasNode* terms = CasPolynomialTerms(CasCopyTree(TArg(f, 1)), x);
  CasNode* a = CasPolyCoefficient(terms, 1);
  CasFreeTree(terms);
  // A zero coefficient counts as no match, so e^(−x^2) also returns null. A non-null result
  // belongs to the caller.
  if (CasIsZero(a)) {
    CasFreeTree(a);
    return nullptr;
  }
  return a;
}

bool IsNonReal(const CasNode* a) { return CasTreeHasOpcode(a, kOpComplex) != 0; }

// x^n·g: the n-th derivative of g's transform.
CasNode* PowerTimes(const CasNode* term, const Ctx& c, bool shifted) {
  // The factors are sorted into g, the part to transform, and P, which must turn out to be a
  // polynomial in x. The term itself is only read, and null means the form does not fit.
  CasNode* g = CasIntOne();
  CasNode* P = CasIntOne();
  uint32_t nf = term->opcode == kOpProduct ? term->count : 1;
  bool anyFunction = false;
  for (uint32_t i = 0; i < nf; ++i) {
    const CasNode* f = term->opcode == kOpProduct ? TArg(term, i) : term;
    CasNode* ec = ExpCoefficient(f, c.x);
    bool isFn = (f->opcode >= kOpSignum && f->opcode != kOpPower) || f->opcode == kOpUserFunction || ec != nullptr;
    if (ec != nullptr) CasFreeTree(ec);
    if (isFn && CasTreeContains(c.x, f)) {
      anyFunction = true;
      g = CasMul(g, CasCopyTree(f));
    } else {
      P = CasMul(P, CasCopyTree(f));
    }
  }
  // With no function factor the term may still be a fraction with x on top: x/(x^2+1) becomes P =
  // x and g = 1/(x^2+1). A numerator free of x is left to Rational.
  if (!anyFunction) {
    CasFreeTree(g);
    CasNode* num = nullptr;
    CasNode* den = nullptr;
    CasNumeratorDenominator(P, &num, &den);
    if (!CasTreeContains(c.x, num)) {
      CasFreeTree(num);
      CasFreeTree(den);
      return nullptr;
    }
    g = CasDiv(CasIntOne(), den);
    P = num;
  }
  bool ok = !CasIsOne(g) && !CasIsOne(P) && CasIsPolynomialIn(P, c.x) && CasTreeContains(c.x, P);
  // x times an exponential with a complex x-coefficient is turned down here.
  if (ok && CasTreesEqual(P, c.x)) {
    CasNode* ec = ExpCoefficient(g, c.x);
    if (ec != nullptr) {
      if (IsNonReal(ec)) ok = false;
      CasFreeTree(ec);
    }
  }
  if (!ok) {
    CasFreeTree(g);
    CasFreeTree(P);
    return nullptr;
  }
  CasNode* G = Term(g, c);
  // When Term is going to replace w by another frequency, a factor whose transform is still held
  // is not accepted, and Product moves on to its later rules.
  if (CasHoldsTransform(G) && shifted) {
    CasFreeTree(G);
    CasFreeTree(P);
    return nullptr;
  }
  CasNode* terms = CasPolynomialTerms(P, c.x);
  CasNode* total = CasIntZero();
  bool heldG = G->opcode == kOpFourier || G->opcode == kOpInvFourier || G->opcode == kOpIntegral;
  for (uint32_t i = 0; i < terms->count; ++i) {
    CasNode* entry = TArg(terms, i);
    int32_t n = EntryDegree(entry);
    if (n < 0) {
      CasFreeTree(terms);
      CasFreeTree(total);
      CasFreeTree(G);
      return nullptr;
    }
    // Differentiating the kernel by w brings down i·b·x, so x^n costs a division by (i·b)^n, with
    // −i for the inverse. Under k = 1, x·e^(−abs(x)) has G = 2/(1+w^2) and gives i·G' =
    // −4·i·w/(1+w^2)^2.
    CasNode* coef = CasMul(CasCopyTree(TArg(entry, 1)), CasPow(SignedI(c, false), CasNewIntegerFromInt32(-n)));
    coef = CasDiv(coef, CasPow(B(c), CasNewIntegerFromInt32(n)));
    CasNode* dG = nullptr;
    if (n == 0) {
      dG = CasCopyTree(G);
    } else if (heldG || CasHoldsTransform(G)) {
      // A held transform cannot be differentiated by formula, so the derivative is written as a
      // diff node and marked final.
      dG = CasNewNode(kOpDiff, 0);
      CasAppendArg(dG, CasCopyTree(G));
      CasAppendArg(dG, W(c));
      CasAppendArg(dG, CasNewIntegerFromInt32(n));
      dG->flags |= kCasFinal;
    } else {
      dG = CasCopyTree(G);
      for (int32_t j = 0; j < n; ++j) {
        // Up to 100 derivatives may be taken and the expression can grow with each, so a break is
        // polled for on each round.
        CasBreakCheck();
        dG = CasDerivative(dG, c.w);
      }
      if (CasTreeAny(dG, IsDelta)) dG = CasExpandDeltaProducts(CasEvaluateExpanded(dG), c.w);
    }
    total = CasAdd(total, CasMul(coef, dG));
  }
  CasFreeTree(terms);
  CasFreeTree(G);
  return total;
}

// 1/(a·x + b)^m.
CasNode* LinearPole(const CasNode* D, const Ctx& c) {
  // The exponent is split off when it is a positive integer; otherwise m is 1 and D itself must be
  // linear. On null, Rational decides whether to try the quadratic form.
  const CasNode* base = D;
  CasNode* m = CasIntOne();
  if (D->opcode == kOpPower && CasIsPositive(TArg(D, 1)) && TArg(D, 1)->opcode == kOpInteger) {
    base = TArg(D, 0);
    CasFreeTree(m);
    m = CasCopyTree(TArg(D, 1));
  }
  CasNode* a = nullptr;
  CasNode* q = nullptr;
  if (!Linear(base, c, &a, &q)) {
    CasFreeTree(m);
    return nullptr;
  }
  // The inverse kernel equals the forward one at −w, so one formula in wp serves both directions.
  CasNode* wp = c.inverse != 0 ? CasMul(CasIntMinusOne(), W(c)) : W(c);
  CasNode* s = nullptr;
  // The pole lies at −q. On the real axis s is 0 and both steps below count equally; off the axis
  // s is ±1, which cancels one step and doubles the other, leaving a one-sided result.
  CasNode* imq = CasEvaluate(CasNewUnary(kOpIm, CasCopyTree(q)));
  if (CasIsZero(imq)) {
    s = CasIntZero();
    CasFreeTree(imq);
  } else {
    s = CasApplyUnary(kOpSignum, imq);
  }
  CasNode* e = CasPow(CasEuler(), CasMul(CasMinusImaginaryUnit(), CasMul(B(c), CasMul(q, CasCopyTree(wp)))));
  CasNode* h1 = CasMul(CasApplyUnary(kOpHeaviside, CasMul(B(c), CasCopyTree(wp))), CasSub(CasIntOne(), CasCopyTree(s)));
  CasNode* h2 = CasMul(CasApplyUnary(kOpHeaviside, CasMul(CasIntMinusOne(), CasMul(B(c), CasCopyTree(wp)))),
                       CasAdd(CasIntOne(), s));
  CasNode* mm1 = CasSub(CasCopyTree(m), CasIntOne());
  // Under k = 1 forward, 1/x gives i·π·(heaviside(−w) − heaviside(w)). The powers that follow add
  // (i·b·wp)^(m−1)/(gamma(m)·a^m), so 1/x^2 gives −π·abs(w).
  CasNode* r = CasMul(CasImaginaryPi(), CasMul(e, CasSub(h1, h2)));
  r = CasMul(r, N(c));
  r = CasMul(r, CasPow(B(c), CasCopyTree(mm1)));
  r = CasMul(r, CasPow(CasImaginaryUnit(), CasCopyTree(mm1)));
  r = CasMul(r, CasPow(wp, mm1));
  CasNode* g = Gamma(CasCopyTree(m));
  return CasDiv(r, CasMul(g, CasPow(a, m)));
}

// 1/(a2·x^2 + a1·x + a0).
CasNode* Quadratic(const CasNode* D, const Ctx& c) {
  CasNode* terms = CasPolynomialTerms(CasCopyTree(D), c.x);
  if (!CasTermsIsQuadratic(terms)) {
    CasFreeTree(terms);
    return nullptr;
  }
  CasNode* a2 = CasPolyCoefficient(terms, 2);
  CasNode* a1 = CasPolyCoefficient(terms, 1);
  CasNode* a0 = CasPolyCoefficient(terms, 0);
  CasFreeTree(terms);
  // r is sqrt(4·a0/a2 − a1^2/a2^2), the distance between the roots when they are complex
  // conjugates: 2 for x^2+1 and 4 for x^2+2·x+5.
  CasNode* r = CasPow(CasSub(CasDiv(CasMul(CasNewIntegerFromInt32(4), a0), CasCopyTree(a2)),
                             CasDiv(CasPow(CasCopyTree(a1), CasIntTwo()), CasPow(CasCopyTree(a2), CasIntTwo()))),
                      CasHalf());
  CasNode* re = CasEvaluate(CasNewUnary(kOpRe, CasCopyTree(r)));
  CasNode* s = nullptr;
  // r is purely imaginary when the roots are real and distinct. s is then 0 and both exponentials
  // count on both sides of w = 0, whereas s = 1 keeps just the decaying one on each side.
  if (CasIsZero(re)) {
    CasFreeTree(re);
    s = CasIntZero();
  } else {
    s = CasApplyUnary(kOpSignum, re);
  }
  CasNode* pp = CasAdd(CasIntOne(), CasCopyTree(s));
  CasNode* pm = CasSub(CasIntOne(), s);
  CasNode* hNeg = CasApplyUnary(kOpHeaviside, CasMul(CasIntMinusOne(), W(c)));
  CasNode* hPos = CasApplyUnary(kOpHeaviside, W(c));
  // Apart from the shift, the formula is even in w, so it takes abs(b) and needs no separate
  // inverse case.
  CasNode* absb = CasApplyUnary(kOpAbs, B(c));
  CasNode* ep = CasPow(CasEuler(), CasDiv(CasMul(CasCopyTree(r), CasMul(CasCopyTree(absb), W(c))), CasIntTwo()));
  CasNode* em =
      CasPow(CasEuler(), CasDiv(CasMul(CasIntMinusOne(), CasMul(CasCopyTree(r), CasMul(absb, W(c)))), CasIntTwo()));
  CasNode* first =
      CasMul(CasSub(CasMul(CasCopyTree(pp), CasCopyTree(hNeg)), CasMul(CasCopyTree(pm), CasCopyTree(hPos))), ep);
  CasNode* second = CasMul(CasSub(CasMul(pm, hNeg), CasMul(pp, hPos)), em);
  // For x^2+1 under k = 1, pp = 2 and pm = 0, leaving π·(heaviside(−w)·e^w + heaviside(w)·e^(−w)),
  // which is π·e^(−abs(w)).
  CasNode* body = CasMul(CasDiv(CasPi(), CasMul(CasCopyTree(a2), r)), CasSub(first, second));
  // e^(∓i·b·w·a1/(2·a2)): − forward, + inverse.
  CasNode* shift =
      CasPow(CasEuler(), CasMul(SignedI(c, true), CasDiv(CasMul(B(c), CasMul(W(c), a1)), CasMul(CasIntTwo(), a2))));
  return CasMul(shift, CasMul(N(c), body));
}

CasNode* Rational(const CasNode* term, const Ctx& c) {
  CasNode* num = nullptr;
  CasNode* den = nullptr;
  CasNumeratorDenominator(CasCopyTree(term), &num, &den);
  CasNode* out = nullptr;
  // The numerator must be exactly 1. Term has already split off the factors free of x, and
  // fractions with x on top were offered to PowerTimes first.
  if (CasIsOne(num) && CasTreeContains(c.x, den)) {
    // A power such as (x^2+1)^2 is offered to LinearPole alone, because Quadratic covers a plain
    // quadratic and not a power of one.
    bool power = den->opcode == kOpPower && CasIsPositive(TArg(den, 1));
    out = LinearPole(den, c);
    if (out == nullptr && !power) out = Quadratic(den, c);
  }
  CasFreeTree(num);
  CasFreeTree(den);
  return out;
}

// heaviside(a·x)·e^(c1·x + c0) with the step cutting off the growing side.
CasNode* StepExp(const CasNode* term, const Ctx& c) {
  if (term->opcode != kOpProduct) return nullptr;
  const CasNode* h = nullptr;
  CasNode* e = CasIntOne();
  for (uint32_t i = 0; i < term->count; ++i) {
    const CasNode* f = TArg(term, i);
    // The first step factor becomes h. Everything else is multiplied into e, which must end up as
    // a single power of e, so a second step or an extra power of x rules the form out.
    if (f->opcode == kOpHeaviside && h == nullptr) {
      h = f;
    } else {
      e = CasMul(e, CasCopyTree(f));
    }
  }
  if (h == nullptr || h->count != 1 || e->opcode != kOpPower || TArg(e, 0)->opcode != kOpEuler) {
    CasFreeTree(e);
    return nullptr;
  }
  CasNode* au = nullptr;
  CasNode* bu = nullptr;
  CasNode* c1 = nullptr;
  CasNode* c0 = nullptr;
  bool ok = CasLinearCoefficients(TArg(h, 0), c.x, &au, &bu);
  if (ok && !CasIsZero(bu)) {
    // A step with a constant term in its argument is left to the integral.
    ok = false;
    CasFreeTree(au);
    CasFreeTree(bu);
  } else if (ok) {
    CasFreeTree(bu);
  }
  if (ok && !CasLinearCoefficients(TArg(e, 1), c.x, &c1, &c0)) {
    ok = false;
    CasFreeTree(au);
  }
  CasFreeTree(e);
  if (!ok) return nullptr;
  // The integral converges when the step removes the side on which the exponential grows, so c1
  // and au need opposite signs. If either sign is unknown the result is null.
  bool cut = (CasIsPositive(c1) && CasIsNegative(au)) || (CasIsNegative(c1) && CasIsPositive(au));
  CasNode* out = nullptr;
  if (cut && !CasIsZero(c1)) {
    // The sign of i·b·w follows the side the step keeps and flips for the inverse. Under k = 1
    // forward, heaviside(x)·e^(−2·x) gives 1/(2+i·w), since b = −1.
    bool minus = CasIsPositive(au) != (c.inverse != 0);
    CasNode* ibw = CasMul(CasImaginaryUnit(), CasMul(B(c), W(c)));
    CasNode* den = minus ? CasSub(CasApplyUnary(kOpAbs, CasCopyTree(c1)), ibw)
                         : CasAdd(CasApplyUnary(kOpAbs, CasCopyTree(c1)), ibw);
    out = CasDiv(CasMul(N(c), CasPow(CasEuler(), CasCopyTree(c0))), den);
  }
  CasFreeTree(au);
  CasFreeTree(c1);
  CasFreeTree(c0);
  return out;
}

// Tries the closed forms in turn; term is only read and the caller frees it. PowerTimes comes
// before Rational so that a fraction with x on top is reduced first, while 1/(x^2+1) gives it no
// power of x and falls through.
CasNode* Product(const CasNode* term, const Ctx& c, bool shifted) {
  if (CasNode* r = Gaussian(term, c)) return r;
  if (CasIsPolynomialIn(term, c.x)) return Polynomial(term, c);
  if (CasNode* r = ExpAbs(term, c)) return r;
  if (CasNode* r = PowerTimes(term, c, shifted)) return r;
  if (CasNode* r = Rational(term, c)) return r;
  if (CasNode* r = StepExp(term, c)) return r;
  return Raw(term, c);
}

// Modulation: factors base^p with p polynomial in x whose x-coefficient is
// i·c lose their x-term; the shift c·ln(base)/b is returned.
CasNode* Modulation(CasNode** term, const Ctx& c) {
  CasNode* shift = CasIntZero();
  CasNode* t = *term;
  uint32_t nf = t->opcode == kOpProduct ? t->count : 1;
  CasNode* rebuilt = CasIntOne();
  bool changed = false;
  for (uint32_t i = 0; i < nf; ++i) {
    const CasNode* f = t->opcode == kOpProduct ? TArg(t, i) : t;
    const CasNode* base = f->opcode == kOpPower ? TArg(f, 0) : nullptr;
    bool eligible = base != nullptr && (base->opcode == kOpEuler || base->opcode == kOpInteger) &&
                    !CasTreeContains(c.x, base) && CasIsPolynomialIn(TArg(f, 1), c.x) &&
                    CasTreeContains(c.x, TArg(f, 1));
    if (eligible) {
      CasNode* terms = CasPolynomialTerms(CasCopyTree(TArg(f, 1)), c.x);
      CasNode* a = CasPolyCoefficient(terms, 1);
      CasFreeTree(terms);
      CasNode* re = nullptr;
      CasNode* im = nullptr;
      // The factor qualifies only if its x-coefficient is purely imaginary. e^((−1+2·i)·x) has a
      // real part and is copied over unchanged.
      CasSplitRealImaginary(CasCopyTree(a), &re, &im);
      bool pure = CasIsZero(re) && !CasIsZero(im) && !CasTreeContains(c.x, im);
      CasFreeTree(re);
      if (pure) {
        CasNode* p = CasSub(CasCopyTree(TArg(f, 1)), CasMul(a, CasCopyTree(c.x)));
        CasNode* lnBase = CasApplyUnary(kOpLn, CasCopyTree(base));
        // e^(3·i·x) under k = 1 adds 3/b = −3, so the transform is later taken at w−3. For an
        // integer base, ln(base) converts the exponent to base e.
        shift = CasAdd(shift, CasDiv(CasMul(im, lnBase), B(c)));
        rebuilt = CasMul(rebuilt, CasPow(CasCopyTree(base), p));
        changed = true;
        continue;
      }
      CasFreeTree(a);
      CasFreeTree(im);
    }
    rebuilt = CasMul(rebuilt, CasCopyTree(f));
  }
  if (changed) {
    CasFreeTree(t);
    *term = rebuilt;
  } else {
    CasFreeTree(rebuilt);
  }
  return shift;
}

// The single argument of a function node or a one-argument user-function
// call, as a slot to rewrite (null for anything else).
CasNode* SingleArgument(CasNode* f, uint8_t lowest) {
  // A user function keeps its arguments in a list at index 1. Returning that list lets callers
  // rewrite argument 0 the same way as for a built-in function; calls with several arguments give
  // null.
  if (f->opcode == kOpUserFunction) {
    if (f->count < 2) return nullptr;
    CasNode* list = TArg(f, 1);
    return list->opcode == kOpList && list->count == 1 ? list : nullptr;
  }
  if (f->opcode >= lowest && f->opcode != kOpPower && f->count == 1) return f;
  return nullptr;
}

// Scaling: f(a·x) with a real, a ≠ ±1 becomes f(x)/abs(a), ω divided by a.
bool Scaling(CasNode** term, CasNode** omega, const Ctx& c) {
  CasNode* t = *term;
  // These functions are left out because their own rules deal with the slope.
  if (t->opcode == kOpLn || t->opcode == kOpLog || t->opcode == kOpHeaviside || t->opcode == kOpAbs) return false;
  CasNode* holder = SingleArgument(t, kOpSignum);
  if (holder == nullptr) return false;
  CasNode* u = TArg(holder, 0);
  CasNode* a = nullptr;
  CasNode* b = nullptr;
  if (!CasLinearCoefficients(u, c.x, &a, &b)) return false;
  // The argument must be exactly a·x with a numeric real a. For f(3·x) the term becomes f(x)/3 and
  // the frequency w/3; a negative slope also works, as abs(a) goes into the factor and a itself
  // into the frequency.
  bool ok = CasIsZero(b) && CasIsRealNumber(a) && !CasIsOne(a) && !CasIsMinusOne(a) && !CasIsZero(a);
  CasFreeTree(b);
  if (!ok) {
    CasFreeTree(a);
    return false;
  }
  CasSetArg(holder, 0, CasCopyTree(c.x));
  CasFreeTree(u);
  // The argument has changed, so the final mark is cleared before the node is evaluated again.
  t->flags &= static_cast<uint8_t>(~kCasFinal);
  *term = CasDiv(CasEvaluate(t), CasApplyUnary(kOpAbs, CasCopyTree(a)));
  *omega = CasDiv(*omega, a);
  return true;
}

// Time shift: f(a·x + c0), a positive, becomes f(a·x) times e^(∓i·b·(c0/a)·w).
CasNode* TimeShift(CasNode** term, const Ctx& c) {
  CasNode* t = *term;
  CasNode* holder = SingleArgument(t, kOpAbs);
  if (holder == nullptr) return CasIntOne();
  CasNode* u = TArg(holder, 0);
  CasNode* a = nullptr;
  CasNode* c0 = nullptr;
  if (!CasLinearCoefficients(u, c.x, &a, &c0)) return CasIntOne();
  // There is nothing to do without a constant, and a slope not known to be positive is left alone.
  // The result 1 then means that the term was not changed.
  if (CasIsZero(c0) || !CasIsPositive(a)) {
    CasFreeTree(a);
    CasFreeTree(c0);
    return CasIntOne();
  }
  // f(2·x+6) becomes f(2·x) with x0 = 3. The old argument is freed after the slot has its new one,
  // and c0 and a are used up by the returned factor.
  CasSetArg(holder, 0, CasMul(CasCopyTree(a), CasCopyTree(c.x)));
  CasFreeTree(u);
  t->flags &= static_cast<uint8_t>(~kCasFinal);
  *term = CasEvaluate(t);
  return ShiftExp(c, CasDiv(c0, a));
}

CasNode* Term(CasNode* term, const Ctx& c) {
  // Transforms one term, which it consumes. Modulation and scaling are gathered in omega and
  // constants in c1, c2 and shiftExp; the rule then answers in plain w, and omega replaces w at
  // the very end.
  CasDepthGuard guard;
  CasBreakCheck();
  CasNode* shift = Modulation(&term, c);
  // The inverse kernel has the opposite sign, so the same modulation moves its frequency the other
  // way.
  CasNode* omega = c.inverse != 0 ? CasSub(W(c), shift) : CasAdd(W(c), shift);
  CasNode* c1 = CasSplitFreeFactors(&term, c.x);
  // N/(a·x + b) → (1/a)·N/(x + b/a).
  if (term->opcode == kOpPower && CasIsMinusOne(TArg(term, 1))) {
    CasNode* a = nullptr;
    CasNode* x0 = nullptr;
    if (Linear(TArg(term, 0), c, &a, &x0)) {
      // 1/(2·x+6) becomes 1/2 times 1/(x+3). With no constant or with slope 1 nothing would be
      // gained, so the parts are freed.
      if (!CasIsZero(x0) && !CasIsOne(a)) {
        CasFreeTree(term);
        term = CasPow(CasAdd(CasCopyTree(c.x), x0), CasIntMinusOne());
        c1 = CasDiv(c1, a);
      } else {
        CasFreeTree(a);
        CasFreeTree(x0);
      }
    }
  }
  Scaling(&term, &omega, c);
  CasNode* shiftExp = TimeShift(&term, c);
  // A second split is needed because Scaling leaves the factor 1/abs(a) on the term, and the
  // switch below looks at the opcode of the bare function.
  CasNode* c2 = CasSplitFreeFactors(&term, c.x);
  CasNode* cf = CasMul(c1, CasMul(c2, shiftExp));
  bool shifted = !CasTreesEqual(omega, c.w);
  CasNode* R = nullptr;
  if (CasIsPolynomialIn(term, c.x) && term->opcode != kOpUserFunction) {
    R = Polynomial(term, c);
  } else {
    switch (term->opcode) {
      case kOpSignum: {
        CasNode* a = nullptr;
        CasNode* x0 = nullptr;
        // Linear serves only as a test here, so both outputs are freed at once.
        if (Linear(TArg(term, 0), c, &a, &x0)) {
          CasFreeTree(a);
          CasFreeTree(x0);
          CasNode* u = TArg(term, 0);
          // signum(u) is heaviside(u) − heaviside(−u), and the difference goes through the whole
          // transform again. The delta parts cancel: under k = 1 forward, signum(x) gives −2·i/w.
          CasNode* steps = CasSub(CasApplyUnary(kOpHeaviside, CasCopyTree(u)),
                                  CasApplyUnary(kOpHeaviside, CasMul(CasIntMinusOne(), CasCopyTree(u))));
          R = CasFourierTransform(steps, c.x, c.w, c.inverse, c.k);
        } else {
          R = Raw(term, c);
        }
        break;
      }
      case kOpAbs:
        R = AbsRule(term, c);
        break;
      case kOpLn:
      case kOpLog:
        R = LogRule(term, c);
        break;
      case kOpDiff:
        R = DiffRule(term, c);
        break;
      case kOpHeaviside:
        R = HeavisideRule(term, c);
        break;
      case kOpDelta:
        R = DeltaRule(term, c);
        break;
      case kOpFourier:
        // A fourier node can cancel only against the inverse transform; inside a forward transform
        // it stays raw.
        R = c.inverse != 0 ? InvOfFourier(term, c) : Raw(term, c);
        break;
      case kOpProduct:
      case kOpPower:
        R = Product(term, c, shifted);
        break;
      default:
        R = Raw(term, c);
    }
  }
  CasFreeTree(term);
  CasNode* out = CasEvaluateExpanded(CasMul(cf, R));
  // The replacement covers the whole product, so a time-shift factor in cf is also taken at the
  // new frequency, as it must be when the term was modulated first. omega is used up here or freed
  // below.
  if (shifted)
    out = CasSubstituteValue(out, c.w, omega);
  else
    CasFreeTree(omega);
  return out;
}

// delta factors split off, a lone delta of a polynomial split at its roots,
// products with delta written with the derivatives of delta.
CasNode* DeltaPrepare(CasNode* g, const CasNode* x) {
  // Terms without delta pass through untouched, as do those that still contain a sine or cosine.
  if (!CasTreeAny(g, IsDelta) || CasTreeAny(g, IsTrig)) return g;
  CasNode* rest = g;
  CasNode* other = CasSplitDeltaFactors(&rest);
  if (rest->opcode == kOpDelta && rest->count == 1) rest = CasDeltaOfPolynomial(rest, x);
  CasNode* e = CasEvaluateExpanded(CasMul(other, rest));
  // Evaluation can turn the product into a sum, for example when a delta has been split at several
  // roots. Each summand is then handled separately, and those without delta are kept as they are.
  if (e->opcode != kOpSum) return CasTreeAny(e, IsDelta) ? CasExpandDeltaDerivative(e, x) : e;
  CasNode* total = CasIntZero();
  for (uint32_t i = 0; i < e->count; ++i) {
    CasNode* t = CasCopyTree(TArg(e, i));
    if (CasTreeAny(t, IsDelta)) t = CasExpandDeltaDerivative(t, x);
    total = CasAdd(total, t);
  }
  CasFreeTree(e);
  return total;
}

}  // namespace

// Consumes f and borrows x and w. It expands first so that linearity can be applied term by term,
// and the steps after the sum branch therefore see a single term.
CasNode* CasFourierTransform(CasNode* f, const CasNode* x, const CasNode* w, uint32_t inverse, int32_t k) {
  CasDepthGuard guard;
  Ctx c{x, w, inverse, k};
  f = CasEvaluateExpanded(f);
  if (f->opcode == kOpSum) {
    CasNode* total = CasIntZero();
    for (uint32_t i = 0; i < f->count; ++i) {
      CasBreakCheck();
      total = CasAdd(total, CasFourierTransform(CasCopyTree(TArg(f, i)), x, w, inverse, k));
    }
    CasFreeTree(f);
    return total;
  }
  CasNode* g = f;
  CasNode* cf = CasSplitFreeFactors(&g, x);
  if (CasTreeAny(g, IsTrig) && !CasTreeAny(g, IsBlockingTrig)) {
    // cos(2·x) becomes (e^(2·i·x) + e^(−2·i·x))/2, two modulated constants; under k = 1 they give
    // π·delta(w−2) + π·delta(w+2). The conversion works on a copy because g is still needed if it
    // fails.
    CasNode* e = CasEvaluateExpanded(CasSinCosToExpTree(CasCopyTree(g)));
    // Recursing only when no sine or cosine is left keeps the call from meeting the same
    // conversion again without end.
    if (!CasTreeAny(e, IsTrig)) {
      CasFreeTree(g);
      return CasMul(cf, CasFourierTransform(e, x, w, inverse, k));
    }
    CasFreeTree(e);
  }
  g = DeltaPrepare(g, x);
  CasNode* r = nullptr;
  // DeltaPrepare may have returned a sum, and Term expects one term at a time.
  if (g->opcode == kOpSum) {
    r = CasIntZero();
    for (uint32_t i = 0; i < g->count; ++i) r = CasAdd(r, Term(CasCopyTree(TArg(g, i)), c));
    CasFreeTree(g);
  } else {
    r = Term(g, c);
  }
  return CasMul(cf, r);
}
