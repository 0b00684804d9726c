// Product terms with one transcendental kernel: the rational method,
// integration by parts with a linear first factor, polynomials in ln(w), the
// tabular method for polynomials times b^w, sin and cos through e^(i·w),
// sinh and cosh through e^w, and the inverse trigonometric kernels.
#include "algebra/calculus/derivatives/derivative.h"
#include "algebra/calculus/integration/integration.h"
#include "algebra/calculus/integration/integration_rules.h"
#include "algebra/calculus/integration/method_support.h"
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/calculus/sums/numbered_variables.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/terms/polynomial_terms.h"
#include "algebra/polynomial/gcd/square_free.h"

namespace {

constexpr int32_t kMaxLogDegree = 10;
// The two tabular limits fit together: a coefficient of degree 19, the highest one admitted, takes
// 20 passes, one for each degree from 19 down to 0.
constexpr int32_t kMaxTabularDegree = 20;
constexpr int32_t kMaxTabularPasses = 20;
constexpr int32_t kCommonDenominatorNodes = 150;

bool IsZeroInt(const CasNode* t) { return t != nullptr && CasIsIntegerEqual(t, 0); }
CasNode* OrZero(CasNode* t) { return t != nullptr ? t : CasIntZero(); }

// The refusal result: integral 0 with the whole term as the rest, so that integral plus rest still
// accounts for the input. Ownership of term passes to *rest, so a caller must not free it
// afterwards but has to free its other trees first.
CasNode* Untouched(CasNode* term, CasNode** rest) {
  *rest = term;
  return CasIntZero();
}

// The leading [degree, coefficient] of e in u: the degree (-1 when e is not
// a polynomial in u with integer degrees) and a copy of the coefficient.
int32_t LeadingTerm(const CasNode* e, const CasNode* u, CasNode** c) {
  CasNode* terms = CasPolynomialTerms(CasCopyTree(e), u);
  *c = nullptr;
  int32_t d = -1;
  // Entry 0 is read as the leading [degree, coefficient] pair. If the list is empty or a degree is
  // not natural, *c stays null along with the degree -1, so callers have to test one of the two.
  if (terms->opcode == kOpList && terms->count > 0 && CasTermsHaveNaturalDegrees(terms)) {
    d = CasSmallInt(CasArgOf(CasArgOf(terms, 0), 0));
    *c = CasCopyTree(CasArgOf(CasArgOf(terms, 0), 1));
  }
  CasFreeTree(terms);
  return d;
}

// e with the kernel k replaced by n (a copy); *changed tells whether it was.
CasNode* Replaced(const CasNode* e, const CasNode* k, const CasNode* n, bool* changed) {
  CasNode* h = CasCopyTree(e);
  *changed = CasReplaceSubtree(&h, k, n) != 0;
  return *changed ? CasEvaluate(h) : h;
}

}  // namespace

// Gathers the distinct subtrees that hold x and are not built from x by sums, products and integer
// powers alone. For x^2·ln(x)^3 the list ends up as just ln(x), while e^x and x^(1/2) are kernels
// themselves because their exponents are not integers. Returns 0 as soon as one more kernel than
// max turns up; the list is then incomplete but still owned by the caller.
int CasCollectVarKernels(const CasNode* e, const CasNode* x, int max, CasNode** list) {
  CasDepthGuard guard;
  if ((*list)->count > static_cast<uint32_t>(max)) return 0;
  if (e->opcode < kCasFirstOperator || e->count == 0 || CasTreesEqual(e, x) || CasIsNumber(e)) return 1;
  if (e->opcode == kOpSum || e->opcode == kOpProduct) {
    for (uint32_t i = 0; i < e->count; ++i)
      if (!CasCollectVarKernels(CasArgOf(e, i), x, max, list)) return 0;
    return 1;
  }
  if (e->opcode == kOpPower && e->count == 2 && CasArgOf(e, 1)->opcode == kOpInteger)
    return CasCollectVarKernels(CasArgOf(e, 0), x, max, list);
  if (!CasHoldsVar(e, x)) return 1;
  for (uint32_t i = 0; i < (*list)->count; ++i)
    if (CasTreesEqual(CasArgOf(*list, i), e)) return 1;
  if ((*list)->count >= static_cast<uint32_t>(max)) return 0;
  // Prepending puts the kernel found last at the front, and that is the one the caller pops.
  CasPrependArg(*list, CasCopyTree(e));
  return 1;
}

// A size for progress tests rather than a true degree: factors add up and an integer power
// multiplies by the absolute exponent, so (x^2+1)^-3 measures 2·3 = 6.
int32_t CasDegreeMeasure(const CasNode* e, const CasNode* x) {
  CasDepthGuard guard;
  if (!CasHoldsVar(e, x)) return 0;
  if (e->opcode < kCasFirstOperator || e->count == 0 || e->opcode == kOpSum) return CasDegree(e, x);
  if (e->opcode == kOpProduct) {
    int32_t sum = 0;
    for (uint32_t i = 0; i < e->count; ++i) sum += CasDegreeMeasure(CasArgOf(e, i), x);
    return sum;
  }
  if (e->opcode == kOpPower && e->count == 2 && CasArgOf(e, 1)->opcode == kOpInteger) {
    const int32_t n = CasSmallInt(CasArgOf(e, 1));
    return CasDegreeMeasure(CasArgOf(e, 0), x) * ((n < 0 ? -n : n) & 0xFF);
  }
  // Other nodes that hold x have no degree to use, so their node count stands in and still shows
  // whether a derivative got simpler.
  return CasTreeSize(e);
}

// Integration by parts: with v the integral of the other factors and w the integral of v, the
// result is p·v - p'·w. As p has degree 1, p' is constant and can stay outside the second
// integral. For x·cos(x), v = sin(x) and w = -cos(x) give x·sin(x) + cos(x). The product is
// consumed even on failure, where the result is 0 and *rest stays null, so callers must pass a
// copy if they want to try another method.
CasNode* CasIntegrateLinearTimes(CasNode* product, const CasNode* x, CasNode** rest) {
  *rest = nullptr;
  if (product->opcode != kOpProduct || product->count < 2) {
    CasFreeTree(product);
    return CasIntZero();
  }
  const CasNode* p = CasArgOf(product, 0);
  if (!CasHoldsVar(p, x) || !CasIsPolynomialIn(p, x) || CasDegree(p, x) != 1) {
    CasFreeTree(product);
    return CasIntZero();
  }
  // The factor is split off a copy because the whole product is still needed for the containment
  // test below.
  CasNode* g = CasCopyTree(product);
  CasNode* first = CasPopFirstArg(g);
  g = CasEvaluate(CasCollapseOperands(g));
  CasNode* r = nullptr;
  CasNode* v = OrZero(CasIntegrateExpr(g, x, '1', &r));
  r = OrZero(r);
  // Both integrals must come out complete. An antiderivative that already occurs in the product is
  // refused too: for x·e^x, v is e^x again, and the term is left to the tabular method.
  const bool failed = !IsZeroInt(r) || IsZeroInt(v) || CasTreeContains(product, v);
  CasFreeTree(r);
  if (failed) {
    CasFreeTree(v);
    CasFreeTree(first);
    CasFreeTree(product);
    return CasIntZero();
  }
  CasNode* r2 = nullptr;
  CasNode* w = OrZero(CasIntegrateCascade(CasCopyTree(v), x, &r2));
  r2 = OrZero(r2);
  if (!IsZeroInt(r2)) {
    CasFreeTree(r2);
    CasFreeTree(w);
    CasFreeTree(v);
    CasFreeTree(first);
    CasFreeTree(product);
    return CasIntZero();
  }
  CasFreeTree(r2);
  CasFreeTree(product);
  *rest = CasIntZero();
  CasNode* dp = CasDerivative(CasCopyTree(first), x);
  return CasSub(CasMul(first, v), CasMul(dp, w));
}

// Compares opcodes only, so with ln given, a second logarithm of another argument does not count
// as a different kernel, but an arctan or arctanh that holds x does.
int CasHasOtherLogKernel(const CasNode* e, const CasNode* x, uint8_t opcode) {
  CasDepthGuard guard;
  if (e->opcode < kCasFirstOperator) return 0;
  if ((e->opcode == kOpLn || e->opcode == kOpArcTan || e->opcode == kOpArcTanh) && e->opcode != opcode &&
      CasHoldsVar(e, x))
    return 1;
  for (uint32_t i = 0; i < e->count; ++i)
    if (CasHasOtherLogKernel(CasArgOf(e, i), x, opcode)) return 1;
  return 0;
}

// Lowers the degree in u step by step. For the leading term c·u^d with i the integral of c, i·u^d
// joins the result and its derivative is subtracted from f, which cancels c·u^d and leaves lower
// powers. For x·ln(x), i = x^2/2 leaves f = -x/2, which then integrates to -x^2/4. Throughout, the
// input equals the derivative of acc plus left plus f, so stopping early still gives a valid
// partial answer.
CasNode* CasIntegrateLogPolynomial(CasNode* f, CasNode* u, const CasNode* x, CasNode** rest) {
  int32_t n = CasDegree(f, u);
  if (n > kMaxLogDegree || n < 0) {
    CasFreeTree(u);
    return Untouched(f, rest);
  }
  CasNode* left = CasIntZero();
  CasNode* acc = CasIntZero();
  bool open = false;  // the loop stopped early: f itself goes to the rest
  while (n > 0) {
    CasBreakCheck();
    CasNode* c = nullptr;
    const int32_t d = LeadingTerm(f, u, &c);
    if (d < 1 || c == nullptr) {
      if (c != nullptr) CasFreeTree(c);
      open = true;
      break;
    }
    CasNode* r = nullptr;
    CasNode* i = OrZero(CasIntegrateCascade(c, x, &r));
    r = OrZero(r);
    // Nothing has been taken from f yet in this round, so it can go to the rest unchanged.
    if (IsZeroInt(i)) {
      CasFreeTree(i);
      CasFreeTree(r);
      open = true;
      break;
    }
    CasNode* ud = CasPow(CasCopyTree(u), CasNewIntegerFromInt32(d));
    // What of the coefficient was not integrated stays with its power of u.
    CasNode* keep = CasMul(r, CasCopyTree(ud));
    left = CasAdd(left, CasCopyTree(keep));
    f = CasEvaluateExpanded(CasSub(f, keep));
    CasNode* g = CasMul(i, ud);
    acc = CasAdd(acc, CasCopyTree(g));
    f = CasEvaluateExpanded(CasSub(f, CasDerivative(g, x)));
    if (CasTreeSize(f) < kCommonDenominatorNodes) f = CasToCommonDenominator(f);
    const int32_t m = CasDegree(f, u);
    // The degree has to fall strictly, which also bounds the number of rounds. It can fail to fall
    // when i itself contains u, as with the coefficient 1/x and u = ln(x).
    if (m >= n) {
      open = true;
      break;
    }
    n = m;
  }
  // An unfinished f, or one that holds a different logarithmic or arctangent kernel, is not sent
  // through the cascade again but reported as rest.
  if (open || CasHasOtherLogKernel(f, x, u->opcode)) {
    left = CasAdd(left, f);
  } else if (!CasIsZero(f)) {
    CasNode* r3 = nullptr;
    acc = CasAdd(acc, OrZero(CasIntegrateCascade(f, x, &r3)));
    left = CasAdd(left, OrZero(r3));
  } else {
    CasFreeTree(f);
  }
  CasFreeTree(u);
  *rest = left;
  return acc;
}

// Tabular integration of c·e, where e is an exponential whose logarithmic derivative k is
// constant. Takes ownership of f and e; a refusal hands f back through *rest.
CasNode* CasIntegrateExpTimesPolynomial(CasNode* f, CasNode* e, const CasNode* x, CasNode** rest) {
  CasNode* terms = CasPolynomialTerms(CasCopyTree(f), e);
  CasNode* c = nullptr;
  // Exactly one term of degree 1 in e is accepted; a sum with a part free of e, or a higher power
  // of e, is refused.
  if (terms->opcode == kOpList && terms->count == 1 && CasIsIntegerEqual(CasArgOf(CasArgOf(terms, 0), 0), 1))
    c = CasCopyTree(CasArgOf(CasArgOf(terms, 0), 1));
  CasFreeTree(terms);
  CasNode* k = nullptr;
  bool ok = c != nullptr && CasIsPolynomialIn(c, x) && CasDegree(c, x) < kMaxTabularDegree;
  if (ok) {
    // k is e'/e: 3 for e^(3x), but 2x for e^(x^2), which is refused because dividing by k would no
    // longer commute with differentiation. A zero k would be a divisor in the loop, and an
    // unresolved derivative could not be relied on as a constant.
    k = CasEvaluate(CasDiv(CasDerivative(CasCopyTree(e), x), CasCopyTree(e)));
    ok = !CasHoldsVar(k, x) && !CasTreeHasOpcode(k, kOpDiff) && !CasIsZero(k);
  }
  if (!ok) {
    if (c != nullptr) CasFreeTree(c);
    if (k != nullptr) CasFreeTree(k);
    CasFreeTree(e);
    return Untouched(f, rest);
  }
  CasFreeTree(f);
  int32_t n = CasDegreeMeasure(c, x);
  CasNode* acc = CasIntZero();
  *rest = nullptr;
  // Each pass uses ∫c·e = (c/k)·e - ∫(c/k)'·e. For x^2·e^(2x), k = 2 and c/k runs through x^2/2,
  // -x/2 and 1/4; the last is free of x and ends the loop with nothing left over.
  for (int32_t pass = 1; *rest == nullptr; ++pass) {
    CasBreakCheck();
    c = CasToCommonDenominator(CasDiv(c, CasCopyTree(k)));
    acc = CasAdd(acc, CasMul(CasCopyTree(c), CasCopyTree(e)));
    if (!CasHoldsVar(c, x)) {
      CasFreeTree(c);
      *rest = CasIntZero();
      break;
    }
    c = CasMul(CasIntMinusOne(), CasDerivative(c, x));
    const int32_t m = CasDegreeMeasure(c, x);
    // Without a smaller measure the passes might never end, so the integral still open is returned
    // as the rest; the parts summed so far remain valid.
    if (m >= n || pass >= kMaxTabularPasses) {
      *rest = CasMul(c, CasCopyTree(e));
      break;
    }
    n = m;
  }
  CasFreeTree(k);
  CasFreeTree(e);
  return acc;
}

// Splits e into re + i·im and consumes it. Nodes that match none of the cases go into re as they
// stand, which means that symbols are treated as real.
void CasSplitRealImag(CasNode* e, CasNode** re, CasNode** im) {
  CasDepthGuard guard;
  if (e->opcode == kOpSum) {
    CasNode* a = CasIntZero();
    CasNode* b = CasIntZero();
    while (e->count > 0) {
      CasNode* r = nullptr;
      CasNode* i = nullptr;
      CasSplitRealImag(CasPopFirstArg(e), &r, &i);
      a = CasAdd(a, r);
      b = CasAdd(b, i);
    }
    CasFreeTree(e);
    *re = a;
    *im = b;
    return;
  }
  if (e->opcode == kOpProduct) {
    CasNode* a = CasIntOne();
    CasNode* b = CasIntZero();
    while (e->count > 0) {
      CasNode* c = nullptr;
      CasNode* d = nullptr;
      CasSplitRealImag(CasPopFirstArg(e), &c, &d);
      // (a + bi)(c + di) gives ac - bd and ad + bc. The real part works on copies because the
      // imaginary part below uses up the originals.
      CasNode* na = CasSub(CasMul(CasCopyTree(a), CasCopyTree(c)), CasMul(CasCopyTree(b), CasCopyTree(d)));
      CasNode* nb = CasAdd(CasMul(b, c), CasMul(a, d));
      a = na;
      b = nb;
    }
    CasFreeTree(e);
    *re = a;
    *im = b;
    return;
  }
  if (e->opcode == kOpPower && e->count == 2 && !CasIsNumber(CasArgOf(e, 0))) {
    CasNode* base = CasCopyTree(CasArgOf(e, 0));
    CasNode* a = nullptr;
    CasNode* b = nullptr;
    CasSplitRealImag(CasCopyTree(CasArgOf(e, 1)), &a, &b);
    CasFreeTree(e);
    if (CasIsZero(b)) {
      CasFreeTree(b);
      *re = CasPow(base, a);
      *im = CasIntZero();
      return;
    }
    // base^(a + bi) becomes base^a·(cos(b·ln(base)) + i·sin(b·ln(base))); for e the logarithm is 1
    // and is left out.
    CasNode* angle = base->opcode == kOpEuler ? b : CasMul(b, CasApplyUnary(kOpLn, CasCopyTree(base)));
    CasNode* m = CasPow(base, a);
    *re = CasMul(CasCopyTree(m), CasApplyUnary(kOpCos, CasCopyTree(angle)));
    *im = CasMul(m, CasApplyUnary(kOpSin, angle));
    return;
  }
  if (e->opcode == kOpComplex && e->count == 2) {
    *re = CasEvaluate(CasCopyTree(CasArgOf(e, 0)));
    *im = CasEvaluate(CasCopyTree(CasArgOf(e, 1)));
    CasFreeTree(e);
    return;
  }
  *re = e;
  *im = CasIntZero();
}

CasNode* CasIntegrateTrigViaExp(CasNode* term, CasNode* u, const CasNode* x, CasNode** rest) {
  // A leading complex factor is taken out first and multiplied back onto both integral and rest.
  // Left inside, it would mix the real and imaginary parts that are told apart at the end.
  if (term->opcode == kOpProduct && term->count >= 2 && CasArgOf(term, 0)->opcode == kOpComplex) {
    CasNode* z = CasPopFirstArg(term);
    term = CasEvaluate(CasCollapseOperands(term));
    CasNode* r = nullptr;
    CasNode* f = CasIntegrateTrigViaExp(term, u, x, &r);
    *rest = CasMul(CasCopyTree(z), r);
    return CasMul(z, f);
  }
  // With a complex argument, cos(w) and sin(w) are no longer the real and imaginary parts of
  // e^(i·w).
  if (CasTreeHasOpcode(u, kOpComplex)) {
    CasFreeTree(u);
    return Untouched(term, rest);
  }
  const bool cosine = u->opcode == kOpCos;
  // The kernel is exchanged for the whole of e^(i·w), and the unwanted half is dropped after
  // integrating. This holds only for terms linear in the kernel, which the tabular method enforces
  // by accepting degree 1 alone.
  CasNode* e = CasPow(CasEuler(), CasMul(CasImaginaryUnit(), CasCopyTree(CasArgOf(u, 0))));
  bool changed = false;
  CasNode* h = Replaced(term, u, e, &changed);
  CasFreeTree(u);
  if (!changed) {
    CasFreeTree(h);
    CasFreeTree(e);
    return Untouched(term, rest);
  }
  CasNode* r = nullptr;
  CasNode* f = CasIntegrateExpTimesPolynomial(h, e, x, &r);
  // Only a complete integral is usable, since a rest would be in terms of e^(i·w) rather than the
  // original kernel. The term is kept until here so that it can be handed back unchanged.
  if (IsZeroInt(f) || !IsZeroInt(r)) {
    CasFreeTree(f);
    CasFreeTree(r);
    return Untouched(term, rest);
  }
  CasFreeTree(r);
  CasFreeTree(term);
  CasNode* re = nullptr;
  CasNode* im = nullptr;
  // For x^2·sin(x) the tabular result is e^(i·x)·(-i·x^2 + 2x + 2i), whose imaginary part is
  // -x^2·cos(x) + 2x·sin(x) + 2·cos(x).
  CasSplitRealImag(CasEvaluateExpanded(f), &re, &im);
  *rest = CasIntZero();
  if (cosine) {
    CasFreeTree(im);
    return re;
  }
  CasFreeTree(re);
  return im;
}

CasNode* CasIntegrateHyperbolicViaExp(CasNode* term, CasNode* u, const CasNode* x, CasNode** rest) {
  const CasNode* w = CasArgOf(u, 0);
  CasNode* e = CasPow(CasEuler(), CasCopyTree(w));
  CasNode* inv = CasPow(CasCopyTree(e), CasIntMinusOne());
  CasNode* ch = CasNewUnary(kOpCosh, CasCopyTree(w));
  CasNode* sh = CasNewUnary(kOpSinh, CasCopyTree(w));
  CasNode* chForm = CasDiv(CasAdd(CasCopyTree(e), CasCopyTree(inv)), CasIntTwo());
  // This uses up e and inv, so the cosh form above had to be built from copies.
  CasNode* shForm = CasDiv(CasSub(e, inv), CasIntTwo());
  CasNode* h = CasCopyTree(term);
  const int c1 = CasReplaceSubtree(&h, ch, chForm);
  const int c2 = CasReplaceSubtree(&h, sh, shForm);
  CasFreeTree(ch);
  CasFreeTree(sh);
  CasFreeTree(chForm);
  CasFreeTree(shForm);
  // w points into u, so u may be freed only after the last copy of w has been made.
  CasFreeTree(u);
  if (!c1 && !c2) {
    CasFreeTree(h);
    return Untouched(term, rest);
  }
  CasFreeTree(term);
  // Expansion turns the term into a sum of exponentials that are integrated one by one. From here
  // on a rest comes back in exponential form, not in sinh or cosh.
  return CasIntegrateTranscendental(CasEvaluateExpanded(h), x, rest);
}

// Takes c·w as a trial integral, where c is the coefficient of the kernel u and w the integral of
// u alone. By the product rule the trial leaves -c'·w over, which vanishes for a constant c.
CasNode* CasIntegrateInverseTrigKernel(CasNode* term, CasNode* u, const CasNode* x, CasNode** rest) {
  if (CasDegree(term, u) != 1) {
    CasFreeTree(u);
    return Untouched(term, rest);
  }
  CasNode* r = nullptr;
  CasNode* w = OrZero(CasIntegrateCascade(CasCopyTree(u), x, &r));
  r = OrZero(r);
  if (!IsZeroInt(r) || IsZeroInt(w)) {
    CasFreeTree(r);
    CasFreeTree(w);
    CasFreeTree(u);
    return Untouched(term, rest);
  }
  CasFreeTree(r);
  CasNode* c = nullptr;
  LeadingTerm(term, u, &c);
  CasNode* p = CasMul(c, w);
  CasNode* left = CasPartialFractions(CasEvaluateExpanded(CasSub(CasCopyTree(term), CasDerivative(CasCopyTree(p), x))), u);
  CasNode* lc = nullptr;
  const int32_t d = LeadingTerm(left, u, &lc);
  // A remainder of zero is accepted, and otherwise only one that is polynomial in u with a leading
  // coefficient polynomial in x. A negative d means lc is null, so that case must be decided
  // before lc is examined.
  const bool accepted = CasIsZero(left) || d < 0 ? CasIsZero(left) : CasIsPolynomialIn(lc, x);
  if (lc != nullptr) CasFreeTree(lc);
  CasFreeTree(u);
  if (!accepted) {
    CasFreeTree(left);
    CasFreeTree(p);
    return Untouched(term, rest);
  }
  CasFreeTree(term);
  *rest = left;
  return p;
}

// Tries the methods in a fixed order: the rational method, then parts with a linear first factor,
// then the method chosen by the kernel. Terms that are not products are returned as rest at once.
CasNode* CasIntegrateTranscendentalTerm(CasNode* term, const CasNode* x, CasNode** rest) {
  CasBreakCheck();
  if (term->opcode != kOpProduct) return Untouched(term, rest);
  if (CasIsRationalIn(term, x)) return CasIntegrateRational(term, x, rest);
  CasNode* r = nullptr;
  // Works on a copy because the attempt consumes its argument, and the term is still needed if it
  // fails.
  CasNode* v = CasIntegrateLinearTimes(CasCopyTree(term), x, &r);
  if (v != nullptr && !IsZeroInt(v)) {
    CasFreeTree(term);
    *rest = OrZero(r);
    return v;
  }
  if (v != nullptr) CasFreeTree(v);
  if (r != nullptr) CasFreeTree(r);
  // A leading logarithm allows a second kernel, whose presence the logarithm method can cope with
  // through its coefficients and rest; otherwise two different kernels mean refusal.
  const int max = CasArgOf(term, 0)->opcode == kOpLn ? 2 : 1;
  CasNode* list = CasNewNode(kOpList, 0);
  if (!CasCollectVarKernels(term, x, max, &list) || list->count == 0) {
    CasFreeTree(list);
    return Untouched(term, rest);
  }
  CasNode* u = CasPopFirstArg(list);
  CasFreeTree(list);
  switch (u->opcode) {
    case kOpLn:
      return CasIntegrateLogPolynomial(term, u, x, rest);
    case kOpPower:
      // Only a base free of x makes this an exponential; a root such as x^(1/2) is also a power
      // kernel but drops out here.
      if (u->count == 2 && !CasHoldsVar(CasArgOf(u, 0), x)) return CasIntegrateExpTimesPolynomial(term, u, x, rest);
      break;
    case kOpSin:
    case kOpCos:
      return CasIntegrateTrigViaExp(term, u, x, rest);
    case kOpSinh:
    case kOpCosh:
      return CasIntegrateHyperbolicViaExp(term, u, x, rest);
    case kOpArcSin:
    case kOpArcCos:
    case kOpArcSinh:
    case kOpArcCosh:
      return CasIntegrateInverseTrigKernel(term, u, x, rest);
    default:
      break;
  }
  CasFreeTree(u);
  return Untouched(term, rest);
}

// Integrates a sum term by term, so one refused summand does not spoil the others: its part lands
// in the rest while theirs stay in the result. Consumes expr; for a null expr the result is 0 and
// *rest is null, not a zero node.
CasNode* CasIntegrateTranscendental(CasNode* expr, const CasNode* x, CasNode** rest) {
  if (expr == nullptr) {
    *rest = nullptr;
    return CasIntZero();
  }
  if (expr->opcode != kOpSum) return CasIntegrateTranscendentalTerm(expr, x, rest);
  CasNode* sum = CasNewNode(kOpSum, 0);
  CasNode* rests = CasNewNode(kOpSum, 0);
  while (expr->count > 0) {
    CasNode* r = nullptr;
    CasAppendArg(sum, CasIntegrateTranscendentalTerm(CasPopFirstArg(expr), x, &r));
    CasAppendArg(rests, OrZero(r));
  }
  CasFreeTree(expr);
  *rest = CasEvalSum(rests);
  return CasEvalSum(sum);
}
