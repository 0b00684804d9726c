// invLaplace(F, s, t): the inverse transform by partial fractions, residues
// at the poles of rational functions, shifts by exponential factors, and
// the direct rules for polynomials (derivatives of delta), powers of linear
// polynomials, arctan and the transform of a laplace node. The run works in
// Complex mode; what no rule covers stays as the command.
#include "algebra/calculus/derivatives/derivative.h"
#include "algebra/calculus/integration/integration_rules.h"
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/calculus/limits/limit.h"
#include "algebra/calculus/sums/numbered_variables.h"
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
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/factor/partial_fractions.h"
#include "algebra/polynomial/terms/polynomial_terms.h"
#include "algebra/polynomial/factor/radical_factoring.h"

namespace {

// The most terms a pole of higher order contributes.
constexpr int16_t kMaxPoleOrder = 255;

CasNode* Gamma(CasNode* x) { return CasEvalGamma(CasNewUnary(kOpGamma, x)); }
CasNode* Factorial(int32_t n) { return CasApplyUnary(kOpFactorial, CasNewIntegerFromInt32(n)); }
// heaviside(τ), evaluated: 1 for the positive fresh time variable itself.
CasNode* Heaviside(const CasNode* tau) { return CasApplyUnary(kOpHeaviside, CasCopyTree(tau)); }

int IsVariableNode(const CasNode* n) { return n->opcode == kOpVariable ? 1 : 0; }

bool HoldsVariable(const CasNode* n) { return CasTreeAny(n, IsVariableNode) != 0; }

// A number that is a fraction (not an integer).
bool IsFraction(const CasNode* n) { return n->opcode == kOpFraction; }

// F a polynomial in s: s^n gives delta(τ, n), a constant c·delta(τ); null
// for other polynomials.
CasNode* InvPolynomial(const CasNode* f, const CasNode* s, const CasNode* tau) {
  // A constant is c times the transform of delta, whose transform is 1. This case includes f = 0
  // and all coefficients free of s, symbolic ones too.
  if (!CasTreeContains(s, f)) return CasMul(CasCopyTree(f), CasNewUnary(kOpDelta, CasCopyTree(tau)));
  CasNode* n = nullptr;
  if (CasTreesEqual(f, s)) {
    n = CasIntOne();
  } else if (f->opcode == kOpPower && CasTreesEqual(TArg(f, 0), s) && TArg(f, 1)->opcode == kOpInteger &&
             CasIsPositive(TArg(f, 1))) {
    n = CasCopyTree(TArg(f, 1));
  } else {
    // Null is not a failure yet: the callers go on to the power or rational rules.
    return nullptr;
  }
  // The order is appended as a second argument, so s^3 becomes delta(τ, 3) and plain s becomes
  // delta(τ, 1).
  CasNode* d = CasNewUnary(kOpDelta, CasCopyTree(tau));
  CasAppendArg(d, n);
  return d;
}

// The pole a·s + b of order m with numerator N: residues, or the formula for
// a symbolic m. Null when no rule applies.
CasNode* LinearPole(const CasNode* B, const CasNode* N, const CasNode* m, const CasNode* s, const CasNode* tau) {
  CasNode* a = nullptr;
  CasNode* b = nullptr;
  if (!CasLinearCoefficients(B, s, &a, &b)) return nullptr;
  // The quotient b/a takes over b, while a is only copied because its power is still needed below.
  // The pole lies at s = −b/a.
  CasNode* ba = CasDiv(b, CasCopyTree(a));
  // With a variable in the order no finite list of residues can be built, so the closed form
  // N·τ^(m−1)·e^(−(b/a)·τ)/(a^m·Gamma(m)) is used. It holds only when N is free of s, hence the
  // early exit, which must release a and b/a by hand.
  if (HoldsVariable(m)) {
    if (CasTreeContains(s, N)) {
      CasFreeTree(a);
      CasFreeTree(ba);
      return nullptr;
    }
    CasNode* r = CasPow(CasCopyTree(tau), CasSub(CasCopyTree(m), CasIntOne()));
    r = CasMul(r, CasPow(CasEuler(), CasMul(CasIntMinusOne(), CasMul(ba, CasCopyTree(tau)))));
    r = CasDiv(r, CasMul(CasPow(a, CasCopyTree(m)), Gamma(CasCopyTree(m))));
    return CasMul(CasCopyTree(N), CasMul(r, Heaviside(tau)));
  }
  // From here on the order must be an integer from 1 to kMaxPoleOrder. That bound also keeps the
  // indexes into terms inside the array.
  int16_t mi = CasNodeToInt16Domain(m);
  if (mi < 1 || mi > kMaxPoleOrder) {
    CasFreeTree(a);
    CasFreeTree(ba);
    return nullptr;
  }
  CasNode* p = CasMul(CasIntMinusOne(), ba);
  // Dividing by a^m turns the denominator (a·s + b)^m into (s − p)^m, so K is the factor whose
  // Taylor coefficients at p give the residues.
  CasNode* K = CasDiv(CasCopyTree(N), CasPow(a, CasNewIntegerFromInt32(mi)));
  CasNode* sum = CasIntZero();
  CasNode* deriv = CasCopyTree(K);  // K^(m−j) is built from the highest j down
  CasNode* terms[kMaxPoleOrder + 1] = {};
  // terms[i] receives the i-th derivative of K at p. The substitution works on a copy, because the
  // next derivative has to be taken of the unsubstituted expression; the last one is skipped since
  // no term uses it.
  for (int32_t i = 0; i <= mi - 1; ++i) {
    CasBreakCheck();
    terms[i] = CasSubstituteValue(CasCopyTree(deriv), s, CasCopyTree(p));
    if (i < mi - 1) deriv = CasDerivative(deriv, s);
  }
  CasFreeTree(deriv);
  CasFreeTree(K);
  // Each j adds K^(m−j)(p)·τ^(j−1)/((m−j)!·(j−1)!). For s/(s + 2)^2, K is s and p is −2, so terms
  // holds −2 and 1. Then j = 1 gives 1, j = 2 gives −2·τ, and the result is e^(−2·τ)·(1 − 2·τ).
  for (int32_t j = 1; j <= mi; ++j) {
    CasNode* t = CasPow(CasCopyTree(tau), CasNewIntegerFromInt32(j - 1));
    t = CasDiv(t, CasMul(Factorial(mi - j), Factorial(j - 1)));
    sum = CasAdd(sum, CasMul(t, terms[mi - j]));
  }
  CasNode* r = CasEvaluateExpanded(CasMul(CasPow(CasEuler(), CasMul(p, CasCopyTree(tau))), sum));
  // A shifted τ such as t − 2 is not known to be positive, and the result must vanish before the
  // shift, so the step stays as a factor. For the fresh time variable alone it would be 1 and is
  // left out.
  if (!CasIsPositive(tau)) r = CasMul(r, Heaviside(tau));
  return r;
}

// Every variable of k other than s and τ taken as positive.
void AssumePositive(CasNode* k, const CasNode* s, const CasNode* tau) {
  CasDepthGuard guard;
  if (k->opcode == kOpVariable) {
    // τ can be a sum of the time variable and a shift, so the test is whether k occurs anywhere in
    // τ, not whether it equals τ. Variables of the shift therefore keep their own assumptions.
    if (!CasTreesEqual(k, s) && !CasTreeContains(k, tau)) CasMarkPositiveVariable(k);
    return;
  }
  if (!CasHasArgs(k)) return;
  for (uint32_t i = 0; i < k->count; ++i) AssumePositive(TArg(k, i), s, tau);
}

// Rational in s: built from s, parts free of s, sums, products and powers
// whose exponent is free of s and an integer or symbolic (a pole of symbolic
// order); fractional exponents are not.
bool RationalIn(const CasNode* e, const CasNode* s) {
  CasDepthGuard guard;
  if (!CasTreeContains(s, e) || CasTreesEqual(e, s)) return true;
  switch (e->opcode) {
    case kOpSum:
    case kOpProduct:
      for (uint32_t i = 0; i < e->count; ++i)
        if (!RationalIn(TArg(e, i), s)) return false;
      return true;
    case kOpPower: {
      const CasNode* m = TArg(e, 1);
      // Negative integer exponents pass, which is how denominators are written here. An exponent
      // such as 1/2 is left to InvPower, which needs no residues.
      if (CasTreeContains(s, m) || IsFraction(m) || m->opcode == kOpReal) return false;
      return RationalIn(TArg(e, 0), s);
    }
    default:
      return false;
  }
}

// Writes f as N/B^m and chooses by the degree of B in s: a linear B goes straight to LinearPole, a
// quadratic one is split into two linear factors that each go there. Other degrees give null, as
// InvTerms has already tried partial fractions to bring them down.
CasNode* InvRational(const CasNode* f, const CasNode* s, const CasNode* tau) {
  if (!RationalIn(f, s)) return nullptr;
  CasNode* N = nullptr;
  CasNode* D = nullptr;
  CasSplitFraction(CasCopyTree(f), &N, &D);
  CasNode* B = nullptr;
  CasNode* m = nullptr;
  // Only an exponent free of s is read as the order m: (s + 1)^3 gives B = s + 1 and m = 3, while
  // s^2 + 1 gives itself with m = 1.
  if (D->opcode == kOpPower && !CasTreeContains(s, TArg(D, 1))) {
    B = CasCopyTree(TArg(D, 0));
    m = CasCopyTree(TArg(D, 1));
  } else {
    B = CasCopyTree(D);
    m = CasIntOne();
  }
  CasFreeTree(D);
  CasNode* out = nullptr;
  CasNode* terms = CasPolynomialTerms(CasCopyTree(B), s);
  // A symbolic order is accepted only for this linear case. The quadratic case needs derivatives
  // of a numerator that contains the other factor, which LinearPole cannot take for a symbolic m.
  if (CasTermsIsLinear(terms) && !IsFraction(m)) {
    out = LinearPole(B, N, m, s, tau);
  } else if (CasTermsIsQuadratic(terms) && !HoldsVariable(m) && !IsFraction(m)) {
    // The coefficients' variables taken as positive, as the residues' are:
    // s^2 + a^2 then factors over ±a·i instead of the root of -a^2.
    AssumePositive(terms, s, tau);
    CasNode* factors = CasFactorQuadratic(CasCopyTree(terms), 1);
    CasNode* lead = CasIntOne();
    CasNode* lin[2] = {nullptr, nullptr};
    uint32_t nl = 0;
    // Each factor is a term list turned back into a sum. Those free of s are gathered in lead, and
    // the first two others become the linear factors; every poly is either handed on or freed.
    for (uint32_t i = 0; i < factors->count; ++i) {
      CasNode* poly = CasTermListToSum(CasCopyTree(TArg(factors, i)), CasCopyTree(s));
      if (!CasTreeContains(s, poly)) {
        lead = CasMul(lead, poly);
      } else if (nl < 2) {
        lin[nl++] = poly;
      } else {
        CasFreeTree(poly);
      }
    }
    CasFreeTree(factors);
    if (nl == 2) {
      // lead was part of the base B, so it leaves the denominator raised to m. CasPow takes it
      // over here, which is why only the other branch frees it.
      CasNode* n2 = CasDiv(CasCopyTree(N), CasPow(lead, CasCopyTree(m)));
      out = CasIntZero();
      for (uint32_t i = 0; i < 2 && out != nullptr; ++i) {
        // The other factor moves into the numerator, leaving one pole per call. For 1/(s^2 − 1)
        // the pole 1 has K = 1/(s + 1), worth 1/2 there, and the pole −1 has K = 1/(s − 1), worth
        // −1/2, so the sum is (e^τ − e^(−τ))/2.
        CasNode* K = CasDiv(CasCopyTree(n2), CasPow(CasCopyTree(lin[1 - i]), CasCopyTree(m)));
        // N may bring variables that B did not have, so the assumption is made again before K is
        // evaluated.
        AssumePositive(K, s, tau);
        K = CasEvaluate(K);
        CasNode* part = LinearPole(lin[i], K, m, s, tau);
        CasFreeTree(K);
        // One part without the other would be a wrong answer, so the partial sum is dropped; the
        // null also ends the loop.
        if (part == nullptr) {
          CasFreeTree(out);
          out = nullptr;
        } else {
          out = CasAdd(out, part);
        }
      }
      CasFreeTree(n2);
    } else {
      CasFreeTree(lead);
    }
    for (CasNode* l : lin) {
      if (l != nullptr) CasFreeTree(l);
    }
  }
  CasFreeTree(terms);
  CasFreeTree(B);
  CasFreeTree(m);
  CasFreeTree(N);
  return out;
}

// A negative power of a linear polynomial with positive a has the direct form
// e^(−b·τ/a)·a^m·τ^(−m−1)/Gamma(−m), valid for fractional m too. For s^(−1/2) it gives
// τ^(−1/2)/Gamma(1/2). Everything else is tried as a rational function.
CasNode* InvPower(const CasNode* f, const CasNode* s, const CasNode* tau) {
  const CasNode* B = TArg(f, 0);
  const CasNode* m = TArg(f, 1);
  CasNode* a = nullptr;
  CasNode* b = nullptr;
  if (CasIsNegative(m) && CasLinearCoefficients(B, s, &a, &b)) {
    // Pulling a^m out of a fractional power is sound only for positive a. With another or
    // undecided sign a and b are released and InvRational decides.
    if (CasIsPositive(a)) {
      CasNode* r = CasPow(CasEuler(), CasMul(CasIntMinusOne(), CasDiv(CasMul(b, CasCopyTree(tau)), CasCopyTree(a))));
      r = CasMul(r, CasPow(a, CasCopyTree(m)));
      r = CasMul(r, CasPow(CasCopyTree(tau), CasSub(CasMul(CasIntMinusOne(), CasCopyTree(m)), CasIntOne())));
      r = CasDiv(r, Gamma(CasMul(CasIntMinusOne(), CasCopyTree(m))));
      return CasMul(r, Heaviside(tau));
    }
    CasFreeTree(a);
    CasFreeTree(b);
  }
  return InvRational(f, s, tau);
}

// Uses arctan(c/s) as the transform of sin(c·τ)/τ, with c = N/a. For arctan(3/(2·s + 4)) this
// gives sin(3·τ/2)/τ·e^(−2·τ), because the offset b shifts s by b/a. Null when N contains s or D
// is not linear.
CasNode* InvArctan(const CasNode* f, const CasNode* s, const CasNode* tau) {
  CasNode* N = nullptr;
  CasNode* D = nullptr;
  CasSplitFraction(CasCopyTree(TArg(f, 0)), &N, &D);
  CasNode* a = nullptr;
  CasNode* b = nullptr;
  CasNode* out = nullptr;
  if (!CasTreeContains(s, N) && CasLinearCoefficients(D, s, &a, &b)) {
    out = CasDiv(CasApplyUnary(kOpSin, CasDiv(CasMul(CasCopyTree(N), CasCopyTree(tau)), CasCopyTree(a))),
                 CasCopyTree(tau));
    if (!CasIsZero(b)) {
      CasNode* e = CasPow(CasEuler(),
                          CasMul(CasIntMinusOne(), CasMul(CasDiv(CasCopyTree(b), CasCopyTree(a)), CasCopyTree(tau))));
      out = CasMul(out, e);
    }
    CasFreeTree(a);
    CasFreeTree(b);
  }
  CasFreeTree(N);
  CasFreeTree(D);
  return out;
}

// Undoes a laplace node by putting τ for its time variable in the body. Its transform variable
// must be s itself, otherwise the node is a function of something else and null is returned.
CasNode* InvOfLaplace(const CasNode* f, const CasNode* s, const CasNode* tau) {
  if (f->count < 3) return nullptr;
  const CasNode* t0 = TArg(f, 1);
  const CasNode* s0 = TArg(f, 2);
  if (t0->opcode != kOpVariable || s0->opcode != kOpVariable || !CasTreesEqual(s0, s)) return nullptr;
  const CasNode* body = TArg(f, 0);
  // A scope node around the body is stepped over, so that only the expression inside it is
  // substituted.
  if ((body->opcode == kOpBindScope || body->opcode == kOpReleaseScope) && body->count > 0) body = TArg(body, 0);
  return CasSubstituteValue(CasCopyTree(body), t0, CasCopyTree(tau));
}

CasNode* Dispatch(const CasNode* f, const CasNode* s, const CasNode* tau);

// The polynomial rule goes first because a constant or s alone has no pole for InvRational to work
// on.
CasNode* DispatchOther(const CasNode* f, const CasNode* s, const CasNode* tau) {
  if (CasIsPolynomialIn(f, s)) {
    CasNode* r = InvPolynomial(f, s, tau);
    if (r != nullptr) return r;
  }
  return InvRational(f, s, tau);
}

CasNode* Dispatch(const CasNode* f, const CasNode* s, const CasNode* tau) {
  CasDepthGuard guard;
  CasBreakCheck();
  switch (f->opcode) {
    // A sum is all or nothing: one term without a rule makes the whole result null and frees what
    // was gathered. InvTerm then keeps the complete sum as a command.
    case kOpSum: {
      CasNode* total = CasIntZero();
      for (uint32_t i = 0; i < f->count; ++i) {
        CasNode* c = nullptr;
        CasNode* r = nullptr;
        CasSplitConstantFactor(CasCopyTree(TArg(f, i)), s, &c, &r, CasDependsOn);
        CasNode* inv = Dispatch(r, s, tau);
        CasFreeTree(r);
        if (inv == nullptr) {
          CasFreeTree(c);
          CasFreeTree(total);
          return nullptr;
        }
        total = CasAdd(total, CasMul(c, inv));
      }
      return total;
    }
    case kOpPower:
      if (CasIsPolynomialIn(f, s)) {
        CasNode* r = InvPolynomial(f, s, tau);
        if (r != nullptr) return r;
      }
      return InvPower(f, s, tau);
    case kOpArcTan:
      return InvArctan(f, s, tau);
    case kOpLaplace:
      return InvOfLaplace(f, s, tau);
    default:
      return DispatchOther(f, s, tau);
  }
}

// Consumes f. A factor e^(A·s) shifts time, so the rules run with τ = t + A: for e^(−2·s)/s, A is
// −2 and the result is heaviside(t − 2).
CasNode* InvTerm(CasNode* f, const CasNode* s, const CasNode* t) {
  CasNode* c1 = CasSplitFreeFactors(&f, s);
  // Kept from before the exponential is taken off, since the steps below change f and a failed
  // term has to be restored whole.
  CasNode* before = CasCopyTree(f);
  CasNode* A = CasCollectExpShift(&f, s, kOpInvLaplace);
  CasNode* tau = CasAdd(CasCopyTree(t), A);
  CasNode* c2 = CasSplitFreeFactors(&f, s);
  f = CasEvaluate(f);
  CasNode* R = Dispatch(f, s, tau);
  CasFreeTree(f);
  CasFreeTree(tau);
  if (R == nullptr) {
    // c2 was split off after the copy was made, so the copy still contains it and multiplying by
    // it would count it twice. c1 was removed earlier and is multiplied back in both cases.
    CasFreeTree(c2);
    R = CasTransformRaw(kOpInvLaplace, before, s, t, nullptr);
  } else {
    CasFreeTree(before);
    R = CasMul(R, c2);
  }
  return CasMul(c1, R);
}

// Consumes f. Partial fractions are tried only when expansion alone does not give a sum. Unlike a
// sum inside Dispatch, terms are independent here: one that fails stays as its own command while
// the others are transformed.
CasNode* InvTerms(CasNode* f, const CasNode* s, const CasNode* t) {
  if (f->opcode != kOpSum) {
    f = CasEvaluateExpanded(f);
    if (f->opcode != kOpSum) f = CasEvaluateExpanded(CasPartialFractions(f, s));
  }
  if (f->opcode != kOpSum) return InvTerm(f, s, t);
  CasNode* total = CasIntZero();
  for (uint32_t i = 0; i < f->count; ++i) {
    CasBreakCheck();
    total = CasAdd(total, InvTerm(CasCopyTree(TArg(f, i)), s, t));
  }
  CasFreeTree(f);
  return total;
}

int IsInfinityNode(const CasNode* n) { return n->opcode == kOpInfinity ? 1 : 0; }
int IsIntegralNode(const CasNode* n) { return n->opcode == kOpIntegral ? 1 : 0; }

}  // namespace

// Enters at the term level, without the argument checks, the Complex mode scope or the fresh
// variable that CasEvalInvLaplace sets up. The given τ is used as it stands, so assumptions about
// its sign must already be in place.
CasNode* CasInvLaplaceTerms(CasNode* f, const CasNode* s, const CasNode* tau) { return InvTerms(f, s, tau); }

CasNode* CasEvalInvLaplace(CasNode* node) {
  if (CasCheckTransformArgs(&node)) return node;
  if (CasTreeAny(TArg(node, 0), IsInfinityNode)) return node;
  CasComplexModeScope complex(1);
  CasNode* copy = CasCopyTree(node);
  CasNode* f = CasTransformEquationToDifference(CasCopyTree(TArg(node, 0)));
  CasNode* s = CasCopyTree(TArg(node, 1));
  CasNode* t = CasCopyTree(TArg(node, 2));
  CasFreeTree(node);
  CasNode* r = nullptr;
  // An expression holding an integral is not searched for rules and goes back as the command.
  // CasTransformFinish is not reached on this path, so the copy is freed here.
  if (CasTreeAny(f, IsIntegralNode)) {
    CasFreeTree(copy);
    r = CasTransformRaw(kOpInvLaplace, f, s, t, nullptr);
  } else {
    // The rules work on a fresh time variable, not on the user's t, which may be any expression or
    // carry other assumptions. CasTransformFinish exchanges it for t afterwards, and the binding
    // has to last until then.
    CasNode* fresh = CasFreshTransformVariable("LAPLARG", f, t);
    CasNameBindingScope freshBinding(fresh);
    CasMarkTransformVariables(f, s, fresh);
    // This mark is what makes heaviside of the bare variable 1 and lets LinearPole drop the step.
    // It must precede InvTerms.
    CasMarkPositiveVariable(fresh);
    r = CasTransformSimplest(InvTerms(f, s, fresh), 0);
    if (r->opcode == kOpInvLaplace) r->flags |= kCasFinal;
    r = CasTransformFinish(r, fresh, t, copy);
    CasFreeTree(fresh);
  }
  CasFreeTree(s);
  CasFreeTree(t);
  return r;
}
