// Integration of rational functions: partial fractions, Hermite reduction of
// repeated denominators, and the logarithmic and arctangent parts over
// denominators of degree 1, 2 and biquadratic ones; other degrees through
// the roots of a resultant in a temporary residue symbol. Every routine
// returns what it integrated and hands the rest back.
#include "algebra/calculus/derivatives/derivative.h"
#include "algebra/calculus/integration/integration.h"
#include "algebra/calculus/integration/integration_rules.h"
#include "algebra/calculus/integration/method_support.h"
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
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
#include "algebra/numbers/complex/complex_expansion.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/polynomial/factor/factor_driver.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/calculus/limits/limit.h"
#include "algebra/polynomial/gcd/normal_forms.h"
#include "algebra/polynomial/gcd/polynomial_gcd.h"
#include "algebra/polynomial/terms/polynomial_terms.h"
#include "algebra/polynomial/systems/resultants.h"

namespace {

// Size limit in tree nodes below which CasIntegrateRational brings the integrand over one common
// denominator; a larger tree goes on as it is.
constexpr int32_t kCommonDenominatorNodes = 500;
// Size limit in tree nodes for the partial-fraction pass that CasIntegrateRationalPart runs on
// complex and non-complex integrands alike.
constexpr int32_t kSecondPartialFractionNodes = 350;
// Inside integration by parts the inner integrals nest, and an integrand of
// trigonometric functions rewritten as complex exponentials reaches hundreds
// of nodes whose partial fractions each take tens of milliseconds (a second
// symbol makes every gcd multivariate); past this size they are not formed
// there; no integral of the kernel's tests needs them.
constexpr int32_t kByPartsPartialFractionNodes = 300;

// The partial-fraction mode word at 2 for the scope, restored on every exit.
class PartialFractionMode {
 public:
  PartialFractionMode() : saved_(CasGetPartialFractionFlag()) { CasSetPartialFractionFlag(2); }
  ~PartialFractionMode() { CasSetPartialFractionFlag(saved_); }
  // A copy would write the saved flag back a second time, possibly after another scope had changed
  // it.
  PartialFractionMode(const PartialFractionMode&) = delete;
  PartialFractionMode& operator=(const PartialFractionMode&) = delete;

 private:
  uint32_t saved_;
};

// The coefficient of degree d in a term list (a new tree; 0 when absent).
CasNode* Coefficient(const CasNode* terms, int32_t d) {
  // Each entry is a (degree, coefficient) pair. Only an integer degree equal to d matches, and the
  // caller owns the copy it gets, so the list may be freed right after.
  for (uint32_t i = 0; i < terms->count; ++i) {
    CasNode* pair = CasArgOf(terms, i);
    if (CasIsIntegerEqual(CasArgOf(pair, 0), d)) return CasCopyTree(CasArgOf(pair, 1));
  }
  return CasIntZero();
}

// Degree of the i-th pair, or -1 when it is not an integer. The callers compare the result with
// values from 0 to 4, so a symbolic or fractional degree fails those tests. The index must be
// below terms->count.
int32_t PairDegree(const CasNode* terms, uint32_t i) {
  const CasNode* d = CasArgOf(CasArgOf(terms, i), 0);
  return d->opcode == kOpInteger ? CasSmallInt(d) : -1;
}

// The factors of d that hold x and the constant rest: *q (a single factor
// unwrapped) and *c (1 when none). Consumes d.
void SplitDenominator(CasNode* d, const CasNode* x, CasNode** q, CasNode** c) {
  if (d->opcode != kOpProduct) {
    *q = d;
    *c = CasIntOne();
    return;
  }
  // For 3·(x+1) this gives q = x+1 and c = 3. Both parts leave as plain trees owned by the caller,
  // who multiplies c back in wherever the denominator is rebuilt.
  CasNode* holding = d;
  CasNode* free = CasSplitByDependence(&holding, x);
  *q = CasCollapseOperands(holding);
  *c = CasEvaluate(CasCollapseOperands(free));
}

// 1 when d has more than one factor that holds x.
bool SeveralVarFactors(const CasNode* d, const CasNode* x) {
  // A power such as (x+1)^2 is not a product, so it counts as a single factor; x·(x+1) counts as
  // two.
  if (d->opcode != kOpProduct) return false;
  int n = 0;
  for (uint32_t i = 0; i < d->count; ++i)
    if (CasHoldsVar(CasArgOf(d, i), x)) ++n;
  return n > 1;
}

// N/D with D free of x: the polynomial part of N over D, the rest over D.
// Consumes n and d.
CasNode* OverConstantDenominator(CasNode* n, CasNode* d, const CasNode* x, CasNode** rest) {
  // The numerator is integrated alone and the constant divided in afterwards: x^2/3 becomes
  // (x^3/3)/3. The rest takes a copy of d because the last division uses up d itself.
  CasNode* r = nullptr;
  CasNode* f = CasIntegratePolynomialPart(n, x, &r);
  *rest = CasDiv(r, CasCopyTree(d));
  return CasDiv(f, d);
}

// An empty marker node means "roots or terms could not be read". It differs from an empty list,
// which means "read, but nothing found", so callers that care must test with IsFail before they
// look at the count.
CasNode* FailNode() { return CasNewNode(kOpMarker, 0); }
bool IsFail(const CasNode* t) { return t != nullptr && t->opcode == kOpMarker && t->count == 0; }

}  // namespace

// Walks the tree: sums and products pass when every operand does, powers only with an integer
// exponent. Negative exponents count, so x·(x+1)^-1 is rational while x^(1/2) and sin(x) are not.
// A subtree free of x passes whatever functions it holds, since it acts as a constant.
int CasIsRationalIn(const CasNode* e, const CasNode* x) {
  CasDepthGuard guard;
  if (!CasHoldsVar(e, x)) return 1;
  if (CasTreesEqual(e, x)) return 1;
  switch (e->opcode) {
    case kOpSum:
    case kOpProduct:
      for (uint32_t i = 0; i < e->count; ++i)
        if (!CasIsRationalIn(CasArgOf(e, i), x)) return 0;
      return 1;
    case kOpPower:
      return e->count == 2 && CasArgOf(e, 1)->opcode == kOpInteger && CasIsRationalIn(CasArgOf(e, 0), x);
    default:
      return 0;
  }
}

// All or nothing: if CasIntegrateMonomials leaves even one term over, its partial result is
// dropped and the whole of expr goes back as rest with 0 returned. That call uses up its argument,
// so it works on a copy and expr stays whole for this case. Negative powers of var are integrated
// too, x^-1 to a logarithm.
CasNode* CasIntegratePolynomialPart(CasNode* expr, const CasNode* var, CasNode** rest) {
  CasNode* restList = nullptr;
  CasNode* copy = CasCopyTree(expr);
  CasNode* f = CasIntegrateMonomials(copy, var, &restList);
  const bool all = restList->opcode == kOpList && restList->count == 0;
  CasFreeTree(restList);
  if (!all) {
    CasFreeTree(f);
    *rest = expr;
    return CasIntZero();
  }
  CasFreeTree(expr);
  *rest = CasIntZero();
  return f;
}

// Solves a·t + c or a·t^2 + c through r = -c/a. For 4t^2 - 1, r is 1/4 and the list is -1/2, 1/2.
// A middle term, a missing constant term or a degree above 2 gives the fail marker; a degree below
// 1 gives an empty list. p is only read.
CasNode* CasLinearOrQuadraticRoots(const CasNode* p, const CasNode* t) {
  const int32_t deg = CasDegree(p, t);
  if (deg < 1) return CasNewNode(kOpList, 0);
  CasNode* terms = CasPolynomialTerms(CasCopyTree(p), t);
  // With two terms and the second of degree 0, the first must be the leading one, so its
  // coefficient can be read as a below.
  if (terms->opcode != kOpList || terms->count != 2 || PairDegree(terms, 1) != 0 || deg > 2) {
    CasFreeTree(terms);
    return FailNode();
  }
  CasNode* a = CasCopyTree(CasArgOf(CasArgOf(terms, 0), 1));
  CasNode* c = CasCopyTree(CasArgOf(CasArgOf(terms, 1), 1));
  CasFreeTree(terms);
  CasNode* r = CasDiv(CasMul(CasIntMinusOne(), c), a);
  CasNode* list = CasNewNode(kOpList, 0);
  if (deg == 1) {
    CasAppendArg(list, r);
  } else {
    // The negative root goes in first. CasIntegrateByResidues works with the first entry of the
    // list, so this order decides the form of its answer.
    CasNode* root = CasPow(r, CasHalf());
    CasAppendArg(list, CasMul(CasIntMinusOne(), CasCopyTree(root)));
    CasAppendArg(list, root);
  }
  return list;
}

// Outer powers are stripped first, as (t-1)^3 has the same root as t-1. A null or leaf f fails,
// while a composite factor of degree 0 or above 2 gives an empty list.
CasNode* CasFactorRoots(const CasNode* f, const CasNode* t) {
  while (f != nullptr && f->opcode == kOpPower && f->count == 2) f = CasArgOf(f, 0);
  if (f == nullptr || f->opcode < kCasFirstOperator) return FailNode();
  const int32_t deg = CasDegree(f, t);
  if (deg == 1 || deg == 2) return CasLinearOrQuadraticRoots(f, t);
  return CasNewNode(kOpList, 0);
}

// Consumes r and gathers the roots of its factors. In a product, a factor that fails (a plain
// number, for instance) is skipped so that the others still count; when r is a single factor, its
// failure marker is passed to the caller.
CasNode* CasResultantRoots(CasNode* r, const CasNode* t) {
  r = CasNormalizeQuotient(r);
  if (r->opcode != kOpProduct) {
    CasNode* roots = CasFactorRoots(r, t);
    CasFreeTree(r);
    return roots;
  }
  CasNode* all = CasNewNode(kOpList, 0);
  for (uint32_t i = 0; i < r->count; ++i) {
    CasNode* roots = CasFactorRoots(CasArgOf(r, i), t);
    if (IsFail(roots)) {
      CasFreeTree(roots);
      continue;
    }
    while (roots->count > 0) CasAppendArg(all, CasPopFirstArg(roots));
    CasFreeTree(roots);
  }
  CasFreeTree(r);
  return all;
}

// Integrates n/(c·q) for q = a·x^2 + b·x + k, with n of degree at most 1. Consumes n and c but
// only reads q. A numerator p·x + r is split into a multiple of q', which gives the logarithm, and
// a constant, which a second call turns into an arctangent or arctanh.
CasNode* CasIntegrateOverQuadratic(CasNode* n, CasNode* c, const CasNode* q, const CasNode* x) {
  CasDepthGuard guard;
  CasNode* terms = CasPolynomialTerms(CasCopyTree(q), x);
  CasNode* a = Coefficient(terms, 2);
  CasNode* b = Coefficient(terms, 1);
  CasNode* k = Coefficient(terms, 0);
  CasFreeTree(terms);
  CasNode* result = nullptr;
  if (CasHoldsVar(n, x)) {
    CasNode* nt = CasPolynomialTerms(CasCopyTree(n), x);
    CasNode* p = Coefficient(nt, 1);
    CasNode* r = Coefficient(nt, 0);
    CasFreeTree(nt);
    CasNode* twoA = CasMul(CasIntTwo(), CasCopyTree(a));
    result = CasDiv(CasMul(CasCopyTree(p), CasLnForm(CasCopyTree(q))), CasMul(CasCopyTree(twoA), CasCopyTree(c)));
    // What is left after the logarithm is (2a·r - p·b)/(2a·c·q). For (x+3)/(x^2+2x+5) the
    // logarithm gets 1/2 and d = 2·3 - 1·2 = 4 over 2, so 2/q remains. d is free of x, so the
    // recursion goes one level deep.
    CasNode* d = CasEvaluateExpanded(CasSub(CasMul(CasCopyTree(twoA), r), CasMul(p, CasCopyTree(b))));
    if (!CasIsZero(d)) {
      result = CasAdd(result, CasIntegrateOverQuadratic(d, CasMul(twoA, CasCopyTree(c)), q, x));
    } else {
      CasFreeTree(d);
      CasFreeTree(twoA);
    }
  } else {
    // delta = 4ak - b^2 picks the form: positive gives an arctangent, zero a perfect square,
    // negative in Real mode an arctanh. For x^2+2x+5 it is 16, so s = 1/4 and w = (2+2x)/4.
    CasNode* delta = CasEvaluateExpanded(CasSub(CasMul(CasIntSmall(4), CasMul(CasCopyTree(a), CasCopyTree(k))),
                                                CasPow(CasCopyTree(b), CasIntTwo())));
    if (!CasIsZero(delta)) {
      delta = CasToCommonDenominator(delta);
      bool negated = false;
      // Sign code 2 means negative. Without the flip, the power -1/2 below would be taken of a
      // negative number and bring in imaginary factors in Real mode. For x^2-1, delta goes from -4
      // to 4, w is x, and the result is -arctanh(x).
      if (CasComplexModeFlag() == 0 && CasSign(delta) == 2) {
        delta = CasMul(CasIntMinusOne(), delta);
        negated = true;
      }
      CasNode* s = CasPow(delta, CasMinusHalf());
      CasNode* w = CasMul(CasAdd(CasCopyTree(b), CasMul(CasMul(CasIntTwo(), CasCopyTree(a)), CasCopyTree(x))),
                          CasCopyTree(s));
      CasNode* f;
      // An argument i·m·w' with a purely imaginary leading factor is rewritten by arctan(i·y) =
      // i·arctanh(y). As arctanh is odd, the sign of m moves out front and |m| stays inside.
      if (w->opcode == kOpProduct && w->count >= 2 && CasArgOf(w, 0)->opcode == kOpComplex &&
          CasIsZero(CasArgOf(CasArgOf(w, 0), 0))) {
        CasNode* z = CasPopFirstArg(w);
        CasNode* m = CasCopyTree(CasArgOf(z, 1));
        CasFreeTree(z);
        CasNode* sign = CasApplyUnary(kOpSignum, CasCopyTree(m));
        CasNode* arg = CasMul(CasApplyUnary(kOpAbs, m), CasEvaluate(CasCollapseOperands(w)));
        f = CasMul(CasMul(sign, CasImaginaryUnit()), CasApplyUnary(kOpArcTanh, arg));
      } else if (negated) {
        f = CasMul(CasIntMinusOne(), CasApplyUnary(kOpArcTanh, CasToCommonDenominator(w)));
      } else {
        f = CasApplyUnary(kOpArcTan, CasToCommonDenominator(w));
      }
      result = CasDiv(CasMul(CasMul(CasIntTwo(), CasCopyTree(n)), CasMul(f, s)), CasCopyTree(c));
    } else {
      CasFreeTree(delta);
      // With delta zero, q is a·(x + b/(2a))^2, so the integral is -n/(c·a·(x + b/(2a))). For
      // x^2+2x+1 and n = c = 1 that is -1/(x+1).
      CasNode* shift = CasDiv(CasCopyTree(b), CasMul(CasIntTwo(), CasCopyTree(a)));
      CasNode* den = CasMul(CasMul(CasCopyTree(c), CasCopyTree(a)), CasAdd(CasCopyTree(x), shift));
      result = CasMul(CasCopyTree(n), CasDiv(CasIntMinusOne(), den));
    }
  }
  CasFreeTree(a);
  CasFreeTree(b);
  CasFreeTree(k);
  CasFreeTree(n);
  CasFreeTree(c);
  return result;
}

// Returns the term list of d when it is a·x^4 with at most an x^2 and a constant term besides, and
// the fail marker otherwise; an x^3 or x term rules it out. The tests read positions, so they rely
// on the list running from the highest degree down.
CasNode* CasBiquadraticTerms(const CasNode* x, const CasNode* d) {
  CasNode* t = CasPolynomialTerms(CasCopyTree(d), x);
  const uint32_t n = t->opcode == kOpList ? t->count : 0;
  const bool ok = n == 1 || (n == 2 && (PairDegree(t, 1) == 2 || PairDegree(t, 1) == 0)) ||
                  (n == 3 && PairDegree(t, 1) == 2 && PairDegree(t, 2) == 0);
  if (ok && PairDegree(t, 0) == 4) return t;
  CasFreeTree(t);
  return FailNode();
}

// Integrates one numerator term e·x^k over d = a·x^4 + b·x^2 + c0, where delta = b^2 - 4·a·c0 is
// not zero. Odd k reduce to a quadratic in x^2; even k split d into two factors quadratic in x.
// All arguments are only read. The formulas cover k from 0 to 3, the range that
// CasIntegrateLogPart lets through.
CasNode* CasIntegrateBiquadraticTerm(const CasNode* b, const CasNode* x, const CasNode* d, const CasNode* a,
                                     const CasNode* delta, const CasNode* term) {
  const CasNode* degree = CasArgOf(term, 0);
  const int32_t k = degree->opcode == kOpInteger ? CasSmallInt(degree) : -1;
  CasNode* e = CasCopyTree(CasArgOf(term, 1));
  // Builds s and g so that s·g is the integral of x/d, and the case k = 3 uses the same pair. In
  // Real mode a delta not known to be negative takes the arctanh form; Complex mode uses the
  // arctangent.
  auto sg = [&](CasNode** s, CasNode** g) {
    CasNode* inner = CasAdd(CasCopyTree(b), CasMul(CasMul(CasIntTwo(), CasCopyTree(a)), CasPow(CasCopyTree(x), CasIntTwo())));
    if (CasComplexModeFlag() == 0 && CasSign(delta) != 2) {
      *s = CasPow(CasCopyTree(delta), CasMinusHalf());
      *g = CasMul(CasIntMinusOne(), CasApplyUnary(kOpArcTanh, CasMul(inner, CasCopyTree(*s))));
    } else {
      *s = CasPow(CasMul(CasIntMinusOne(), CasCopyTree(delta)), CasMinusHalf());
      *g = CasApplyUnary(kOpArcTan, CasMul(inner, CasCopyTree(*s)));
    }
  };
  CasNode* r = nullptr;
  if (k == 3) {
    CasNode* part = CasDiv(CasLnForm(CasCopyTree(d)), CasIntTwo());
    // Here x^3/d integrates to (ln(d)/2 - b·s·g)/(2a). With b = 0 the second part vanishes, so s
    // and g are not built: x^3/(x^4+1) gives ln(x^4+1)/4.
    if (!CasIsZero(b)) {
      CasNode* s = nullptr;
      CasNode* g = nullptr;
      sg(&s, &g);
      part = CasSub(part, CasMul(CasMul(s, CasCopyTree(b)), g));
    }
    r = CasDiv(part, CasMul(CasIntTwo(), CasCopyTree(a)));
  } else if (k == 1) {
    CasNode* s = nullptr;
    CasNode* g = nullptr;
    sg(&s, &g);
    r = CasMul(g, s);
  } else if (k == 2 || k == 0) {
    // Read before the scope below sets the complex flag, since afterwards the caller's mode could
    // no longer be told.
    const bool real = CasComplexModeFlag() == 0;
    {
      // The square roots of b - tau and b + tau can be non-real even for a real integrand, so this
      // stretch runs in Complex mode. The expansion to real and imaginary parts must also happen
      // before the scope ends.
      CasComplexModeScope on(1);
      CasNode* tau = CasPow(CasCopyTree(delta), CasHalf());
      CasNode* m = CasPow(CasMul(CasIntTwo(), CasCopyTree(a)), CasHalf());
      CasNode* mx = CasMul(CasCopyTree(m), CasCopyTree(x));
      // With m = sqrt(2a), d is a product of two factors whose roots are governed by p^2 = b - tau
      // and q^2 = b + tau. For k = 2 this gives (q·arctan(m·x/q) - p·arctan(m·x/p))/(m·tau); for k
      // = 0 the reciprocals of p and q appear and the order of the difference turns round.
      if (k == 2) {
        CasNode* p = CasPow(CasSub(CasCopyTree(b), CasCopyTree(tau)), CasHalf());
        CasNode* q = CasPow(CasAdd(CasCopyTree(b), CasCopyTree(tau)), CasHalf());
        CasNode* qPart = CasMul(CasCopyTree(q), CasApplyUnary(kOpArcTan, CasDiv(CasCopyTree(mx), CasCopyTree(q))));
        CasNode* pPart = CasMul(CasCopyTree(p), CasApplyUnary(kOpArcTan, CasDiv(CasCopyTree(mx), CasCopyTree(p))));
        CasFreeTree(p);
        CasFreeTree(q);
        CasNode* num = CasSub(qPart, pPart);
        r = CasDiv(num, CasMul(m, tau));
      } else {
        CasNode* p = CasPow(CasSub(CasCopyTree(b), CasCopyTree(tau)), CasMinusHalf());
        CasNode* q = CasPow(CasAdd(CasCopyTree(b), CasCopyTree(tau)), CasMinusHalf());
        CasNode* pPart = CasMul(CasApplyUnary(kOpArcTan, CasMul(CasCopyTree(mx), CasCopyTree(p))), CasCopyTree(p));
        CasNode* qPart = CasMul(CasApplyUnary(kOpArcTan, CasMul(CasCopyTree(mx), CasCopyTree(q))), CasCopyTree(q));
        CasFreeTree(p);
        CasFreeTree(q);
        CasNode* num = CasSub(pPart, qPart);
        r = CasDiv(CasMul(m, num), tau);
      }
      CasFreeTree(mx);
      if (real) r = CasComplexExpand(r);
    }
  } else {
    r = CasIntZero();
  }
  return CasMul(e, r);
}

// Integrates e·x^k over (x^2 - r)^2, the case where the biquadratic is a·(x^2 - r)^2. The factor a
// is not included here; CasIntegrateOverBiquadratic divides by it. Arguments are only read.
CasNode* CasIntegrateDoubleQuadraticTerm(const CasNode* r, const CasNode* x, const CasNode* term) {
  const CasNode* degree = CasArgOf(term, 0);
  const int32_t k = degree->opcode == kOpInteger ? CasSmallInt(degree) : -1;
  CasNode* e = CasCopyTree(CasArgOf(term, 1));
  const bool arctan = CasComplexModeFlag() == 0 && CasSign(r) == 2;
  // For a negative r in Real mode s is (-r)^(-1/2), which stays real and goes with the arctangent;
  // otherwise s is r^(-1/2) and goes with arctanh.
  CasNode* s = arctan ? CasPow(CasMul(CasIntMinusOne(), CasCopyTree(r)), CasMinusHalf())
                      : CasPow(CasCopyTree(r), CasMinusHalf());
  // f(x·s): arctanh, or −arctan for a negative r in Real mode.
  auto f = [&]() {
    CasNode* arg = CasMul(CasCopyTree(x), CasCopyTree(s));
    return arctan ? CasMul(CasIntMinusOne(), CasApplyUnary(kOpArcTan, arg)) : CasApplyUnary(kOpArcTanh, arg);
  };
  CasNode* x2 = CasPow(CasCopyTree(x), CasIntTwo());
  CasNode* rMinus = CasSub(CasCopyTree(r), CasCopyTree(x2));
  CasNode* result;
  switch (k) {
    case 3:
      result = CasDiv(CasSub(CasLnForm(CasSub(CasCopyTree(x2), CasCopyTree(r))), CasDiv(CasCopyTree(r), CasMul(CasIntMinusOne(), CasCopyTree(rMinus)))),
                      CasIntTwo());
      break;
    case 2:
      result = CasDiv(CasSub(CasDiv(CasCopyTree(x), CasCopyTree(rMinus)), CasMul(f(), CasCopyTree(s))), CasIntTwo());
      break;
    case 1:
      // For x/(x^2+1)^2, r is -1 and this gives 1/(2·(-1 - x^2)), that is -1/(2·(x^2+1)).
      result = CasDiv(CasIntOne(), CasMul(CasIntTwo(), CasCopyTree(rMinus)));
      break;
    case 0: {
      // The arctan case keeps the sign of the arctangent term: with r < 0
      // the term is +arctan(x·s)·s³ (differentiating back checks it).
      CasNode* g = arctan ? CasApplyUnary(kOpArcTan, CasMul(CasCopyTree(x), CasCopyTree(s))) : f();
      CasNode* s3 = CasPow(CasCopyTree(s), CasIntThree());
      result = CasDiv(CasAdd(CasDiv(CasCopyTree(x), CasMul(CasCopyTree(r), CasCopyTree(rMinus))), CasMul(g, s3)),
                      CasIntTwo());
      break;
    }
    default:
      result = CasIntZero();
      break;
  }
  CasFreeTree(x2);
  CasFreeTree(rMinus);
  CasFreeTree(s);
  return CasMul(e, result);
}

// Integrates n/(c·d) for the term list from CasBiquadraticTerms, adding up the numerator terms one
// by one. Consumes terms, n, c and d. It is all or nothing: either the rest is 0, or the whole
// quotient is rebuilt as rest and 0 is returned. A lone x^4 term is handed back this way.
CasNode* CasIntegrateOverBiquadratic(CasNode* terms, CasNode* n, CasNode* c, CasNode* d, const CasNode* x,
                                     CasNode** rest) {
  if (terms->count == 1) {
    CasFreeTree(terms);
    *rest = CasDiv(n, CasMul(c, d));
    return CasIntZero();
  }
  CasNode* a = CasCopyTree(CasArgOf(CasArgOf(terms, 0), 1));
  CasNode* b = PairDegree(terms, 1) == 2 ? CasCopyTree(CasArgOf(CasArgOf(terms, 1), 1)) : CasIntZero();
  CasNode* k = Coefficient(terms, 0);
  CasFreeTree(terms);
  CasNode* delta = CasToCommonDenominator(CasEvaluateExpanded(
      CasSub(CasPow(CasCopyTree(b), CasIntTwo()), CasMul(CasIntSmall(4), CasMul(CasCopyTree(a), k)))));
  CasNode* nt = CasPolynomialTerms(CasCopyTree(n), x);
  // Real mode: the terms of even degree are built in Complex mode and need
  // the complex expansion of arctangents of complex arguments, which does
  // not give a real form yet; the quotient stays as rest rather than turn
  // non-real.
  bool evenTerm = false;
  // A zero delta is exempt from the refusal below, because the double-quadratic formulas have real
  // forms for even degrees too.
  for (uint32_t i = 0; i < nt->count; ++i) evenTerm |= PairDegree(nt, i) == 0 || PairDegree(nt, i) == 2;
  if (CasComplexModeFlag() == 0 && evenTerm && !CasIsZero(delta)) {
    CasFreeTree(nt);
    CasFreeTree(delta);
    CasFreeTree(a);
    CasFreeTree(b);
    *rest = CasDiv(n, CasMul(c, d));
    return CasIntZero();
  }
  CasNode* sum = CasIntZero();
  if (!CasIsZero(delta)) {
    for (uint32_t i = 0; i < nt->count; ++i)
      sum = CasAdd(sum, CasIntegrateBiquadraticTerm(b, x, d, a, delta, CasArgOf(nt, i)));
    // Only c is divided out here, as the formulas of CasIntegrateBiquadraticTerm already contain
    // a. The double-quadratic branch has to divide by c·a.
    sum = CasDiv(sum, CasCopyTree(c));
  } else {
    // The double root in x^2. For x^4+2x^2+1, a = 1 and b = 2 make delta 0 and r = -1, matching
    // (x^2+1)^2.
    CasNode* r = CasDiv(CasMul(CasIntMinusOne(), CasCopyTree(b)), CasMul(CasIntTwo(), CasCopyTree(a)));
    for (uint32_t i = 0; i < nt->count; ++i) sum = CasAdd(sum, CasIntegrateDoubleQuadraticTerm(r, x, CasArgOf(nt, i)));
    CasFreeTree(r);
    sum = CasDiv(sum, CasMul(CasCopyTree(c), CasCopyTree(a)));
  }
  CasFreeTree(nt);
  CasFreeTree(delta);
  CasFreeTree(a);
  CasFreeTree(b);
  // In Real mode a term that the complex expansion could not make real is
  // left as rest, never returned as a non-real antiderivative.
  if (CasComplexModeFlag() == 0 && (CasTreeHasOpcode(sum, kOpComplex) || CasTreeHasOpcode(sum, kOpImaginaryUnit))) {
    CasFreeTree(sum);
    *rest = CasDiv(n, CasMul(c, d));
    return CasIntZero();
  }
  // n, c and d are kept until this point because the check above may still need them to rebuild
  // the quotient.
  CasFreeTree(n);
  CasFreeTree(c);
  CasFreeTree(d);
  *rest = CasIntZero();
  return sum;
}

// Chooses the method by the degree of the one denominator factor that holds x: logarithm for 1,
// quadratic formula for 2, biquadratic for 4, residues for others above 2. Consumes e and sets
// *rest on every path. It and CasIntegrateByResidues call each other, hence the depth guard.
CasNode* CasIntegrateLogPart(CasNode* e, const CasNode* x, CasNode** rest) {
  CasDepthGuard guard;
  if (!CasIsRationalIn(e, x) || CasHoldsInfinity(e)) {
    *rest = e;
    return CasIntZero();
  }
  CasNode* n = nullptr;
  CasNode* d = nullptr;
  // The split works on a copy, so e can still be returned untouched when the denominator has
  // several factors with x.
  CasSplitFraction(CasCopyTree(e), &n, &d);
  if (!CasHoldsVar(d, x)) {
    CasFreeTree(e);
    return OverConstantDenominator(n, d, x, rest);
  }
  // Only one denominator factor with x can be handled here: the others are
  // not constants, and partial fractions did not separate them.
  if (SeveralVarFactors(d, x)) {
    CasFreeTree(n);
    CasFreeTree(d);
    *rest = e;
    return CasIntZero();
  }
  CasNode* q = nullptr;
  CasNode* c = nullptr;
  SplitDenominator(d, x, &q, &c);
  const int32_t deg = CasDegree(q, x);
  CasNode* result = nullptr;
  if (deg == 1) {
    CasNode* terms = CasPolynomialTerms(CasCopyTree(q), x);
    CasNode* a = CasCopyTree(CasArgOf(CasArgOf(terms, 0), 1));
    CasFreeTree(terms);
    // n/(c·(a·x+b)) becomes n/(c·a) times the logarithm: 3/(2·(4x+1)) gives 3/8·ln(4x+1). The
    // numerator is treated as free of x, which the division in CasHermiteReduce brings about for a
    // linear denominator.
    result = CasMul(CasToCommonDenominator(CasDiv(n, CasMul(CasCopyTree(c), a))), CasLnForm(q));
    CasFreeTree(c);
    *rest = CasIntZero();
  } else if (deg == 2 && CasDegree(n, x) <= 1) {
    result = CasIntegrateOverQuadratic(n, c, q, x);
    CasFreeTree(q);
    *rest = CasIntZero();
  } else if (deg == 4 && CasDegree(n, x) < 4) {
    CasNode* t = CasBiquadraticTerms(x, q);
    if (!IsFail(t)) {
      result = CasIntegrateOverBiquadratic(t, n, c, q, x, rest);
    } else {
      CasFreeTree(t);
      *rest = CasDiv(n, CasMul(c, q));
      result = CasIntZero();
    }
  } else if (deg > 2 && CasHoldsVar(n, x)) {
    // Takes over n, c and q and fills *rest itself, so nothing is freed here but e.
    result = CasIntegrateByResidues(n, c, q, x, rest);
  } else {
    *rest = CasDiv(n, CasMul(c, q));
    result = CasIntZero();
  }
  CasFreeTree(e);
  return result;
}

// Looks for a constant t for which n - t·q' shares a root with q; such t are residues of n/q and
// come out as roots of a resultant. Each call uses one of them for a term t·ln(q)/c and passes
// what remains to CasIntegrateLogPart. Consumes n, c and q; without a usable root they go back as
// the rest.
CasNode* CasIntegrateByResidues(CasNode* n, CasNode* c, CasNode* q, const CasNode* x, CasNode** rest) {
  if (CasResiduesHaveNoLowRoots(n, q, x)) {
    *rest = CasDiv(n, CasMul(c, q));
    return CasIntZero();
  }
  CasNode* dq = CasDerivative(CasCopyTree(q), x);
  CasNode* roots;
  {
    // The symbol lives only in this block, so the resultant must be solved for it before the block
    // closes; roots is declared outside because it is needed afterwards.
    BoundSymbol t("_INTEGR");
    CasNode* r = CasResultantSimple(CasSub(CasCopyTree(n), CasMul(CasCopyTree(t.node()), CasCopyTree(dq))), CasCopyTree(q),
                                    CasCopyTree(x));
    roots = CasResultantRoots(r, t.node());
  }
  if (IsFail(roots) || roots->count == 0) {
    CasFreeTree(roots);
    CasFreeTree(dq);
    *rest = CasDiv(n, CasMul(c, q));
    return CasIntZero();
  }
  CasNode* root = CasCopyTree(CasArgOf(roots, 0));
  const uint32_t count = roots->count;
  CasFreeTree(roots);
  CasNode* result = CasDiv(CasMul(CasCopyTree(root), CasLnForm(CasCopyTree(q))), CasCopyTree(c));
  // Uses n/q = t·q'/q + (n - t·q')/q. For 3x^2/(x^3+2) the residue is 1, nothing is left, and the
  // answer is ln(x^3+2).
  CasNode* left = CasEvaluateExpanded(CasSub(n, CasMul(root, dq)));
  if (count == 1 || CasIsZero(left)) {
    CasFreeTree(left);
    CasFreeTree(c);
    CasFreeTree(q);
    *rest = CasIntZero();
    return result;
  }
  CasNode* next = CasToCommonDenominator(CasDiv(left, CasMul(c, q)));
  return CasAdd(result, CasIntegrateLogPart(next, x, rest));
}

// Treats the operands of a sum separately, so one that cannot be integrated lands in the rest
// without holding back the others. Consumes e.
CasNode* CasIntegrateLogPartTermwise(CasNode* e, const CasNode* x, CasNode** rest) {
  if (e->opcode != kOpSum) return CasIntegrateLogPart(e, x, rest);
  CasNode* sum = CasIntZero();
  CasNode* rests = CasIntZero();
  while (e->count > 0) {
    CasNode* r = nullptr;
    sum = CasAdd(sum, CasIntegrateLogPart(CasPopFirstArg(e), x, &r));
    rests = CasAdd(rests, r);
  }
  CasFreeTree(e);
  *rest = rests;
  return sum;
}

// Lowers the power of a repeated denominator p^k step by step until only p is left, splitting off
// a rational term at each step, then divides out the polynomial part. Consumes t. A null t gives
// null with rest 0; a t not rational in x goes back whole.
CasNode* CasHermiteReduce(CasNode* t, const CasNode* x, CasNode** rest) {
  if (t == nullptr) {
    *rest = CasIntZero();
    return nullptr;
  }
  if (!CasIsRationalIn(t, x)) {
    *rest = t;
    return CasIntZero();
  }
  CasNode* n = nullptr;
  CasNode* d = nullptr;
  CasSplitFraction(CasCopyTree(t), &n, &d);
  if (!CasHoldsVar(d, x)) {
    CasFreeTree(t);
    return OverConstantDenominator(n, d, x, rest);
  }
  CasNode* q = nullptr;
  CasNode* c = nullptr;
  SplitDenominator(d, x, &q, &c);
  // A denominator that is not an integer power is taken as its first power,
  // so that the polynomial part is divided out before the log part.
  CasNode* p;
  int32_t k = 1;
  if (q->opcode == kOpPower && q->count == 2 && CasArgOf(q, 1)->opcode == kOpInteger &&
      CasSmallInt(CasArgOf(q, 1)) >= 1) {
    p = CasCopyTree(CasArgOf(q, 0));
    k = CasSmallInt(CasArgOf(q, 1));
    CasFreeTree(q);
  } else {
    p = q;
  }
  CasFreeTree(t);
  CasNode* s = nullptr;
  CasNode* tt = nullptr;
  CasNode* g = nullptr;
  if (k > 1) {
    CasNode* dp = CasDerivative(CasCopyTree(p), x);
    CasNode* m = nullptr;
    // The cofactors satisfy s·p + tt·p' = g with g free of x once they are divided by m. The loop
    // uses this relation to rewrite the numerator. With k = 1 no step is needed, so all three stay
    // null.
    g = CasExtendedGcd(CasCopyTree(p), dp, x, &s, &tt, &m);
    if (CasIsZero(m) || CasHoldsVar(g, x)) {
      // No Bezout relation with a constant gcd: p is not square-free.
      CasFreeTree(s);
      CasFreeTree(tt);
      CasFreeTree(m);
      CasFreeTree(g);
      *rest = CasDiv(n, CasMul(c, CasPow(p, CasNewIntegerFromInt32(k))));
      return CasIntZero();
    }
    s = CasDiv(s, CasCopyTree(m));
    tt = CasDiv(tt, m);
  }
  CasNode* result = CasIntZero();
  // One pass turns n/(c·p^(k+1)) into -n·tt/(k·g·c·p^k) plus an integral over p^k with numerator
  // k·s·n + (n·tt)'. For 1/(x^2+1)^2 with s = 1, tt = -x/2, g = 1, it splits off x/(2·(x^2+1)) and
  // leaves (1/2)/(x^2+1).
  while (k > 1) {
    CasBreakCheck();
    --k;
    CasNode* kk = CasNewIntegerFromInt32(k);
    CasNode* nt = CasEvaluateExpanded(CasMul(CasCopyTree(n), CasCopyTree(tt)));
    result = CasAdd(result, CasDiv(CasMul(CasIntMinusOne(), CasCopyTree(nt)),
                                   CasMul(CasMul(CasCopyTree(kk), CasCopyTree(g)),
                                          CasMul(CasCopyTree(c), CasPow(CasCopyTree(p), CasCopyTree(kk))))));
    // Must come after the rational term above, which is built with the old c and multiplies in k·g
    // itself.
    c = CasMul(CasMul(CasCopyTree(kk), CasCopyTree(g)), c);
    n = CasEvaluateExpanded(CasAdd(CasMul(CasMul(kk, CasCopyTree(s)), n), CasDerivative(nt, x)));
    // A zero numerator means the rational terms so far are the whole integral, so the remaining
    // passes and the division are skipped.
    if (CasIsZero(n)) {
      CasFreeTree(n);
      CasFreeTree(c);
      CasFreeTree(p);
      CasFreeTree(s);
      CasFreeTree(tt);
      CasFreeTree(g);
      *rest = CasIntZero();
      return result;
    }
  }
  if (s != nullptr) CasFreeTree(s);
  if (tt != nullptr) CasFreeTree(tt);
  if (g != nullptr) CasFreeTree(g);
  CasNode* r = nullptr;
  CasNode* h = nullptr;
  // Pseudo-division avoids fractions by scaling: h·n = quotient·p + r, so h joins the denominator
  // as hc. For x^3/(x^2+1) the quotient x is integrated to x^2/2 and -x/(x^2+1) is left for the
  // log part.
  CasNode* quotient = CasPseudoDivide(CasCopyTree(n), CasCopyTree(p), CasCopyTree(x), &r, &h);
  CasFreeTree(n);
  CasNode* r2 = nullptr;
  CasNode* hc = CasMul(h, c);
  result = CasAdd(result, CasIntegratePolynomialPart(CasDiv(quotient, CasCopyTree(hc)), x, &r2));
  CasNode* top = CasAdd(r, CasMul(r2, CasCopyTree(hc)));
  *rest = CasDiv(top, CasMul(p, hc));
  return CasEvaluate(result);
}

// Prepares the integrand by rewriting complex numerators and forming partial fractions, then runs
// CasHermiteReduce on each summand. Returns the rational and polynomial parts; the rest holds what
// CasIntegrateLogPartTermwise should try next. Consumes e.
CasNode* CasIntegrateRationalPart(CasNode* e, const CasNode* x, CasNode** rest) {
  if (e == nullptr) {
    *rest = CasIntZero();
    return nullptr;
  }
  if (!CasHoldsVar(e, x)) {
    *rest = CasIntZero();
    return CasMul(e, CasCopyTree(x));
  }
  if (!CasTreeHasOpcode(e, kOpAbs)) {
    CasNode* n = nullptr;
    CasNode* d = nullptr;
    CasSplitFraction(CasCopyTree(e), &n, &d);
    const bool complexNumerator = CasTreeHasOpcode(n, kOpComplex) && !CasContainsSpecialFunction(n);
    CasFreeTree(n);
    CasFreeTree(d);
    if (complexNumerator) {
      CasNode* z = CasTrigToExpRewrite(CasComplexPartNormalize(CasComplexNormalizeTree(CasCopyTree(e))));
      // The exponential form is taken only if it brought in no sign function; otherwise e stays as
      // it was.
      if (CasTreeHasOpcode(z, kOpSignum)) {
        CasFreeTree(z);
      } else {
        CasFreeTree(e);
        e = z;
      }
    }
  }
  {
    // The block ends the mode before the reduction below, so only these partial fractions run with
    // the flag at 2.
    PartialFractionMode mode;
    const bool expand = CasByPartsDepth() == 0 || CasTreeSize(e) <= kByPartsPartialFractionNodes;
    // An integrand with complex numbers is split here without the 350-node limit, and may be split
    // again below if the result is small enough.
    if (expand && CasTreeHasOpcode(e, kOpComplex)) e = CasPartialFractions(e, x);
    if (expand && CasTreeSize(e) < kSecondPartialFractionNodes && !CasTreeHasOpcode(e, kOpArcTanh) &&
        !CasTreeHasOpcode(e, kOpAbs))
      e = CasPartialFractions(e, x);
  }
  if (CasTreeHasOpcode(e, kOpReal)) e = CasEvaluate(e);
  if (e->opcode != kOpSum) return CasHermiteReduce(e, x, rest);
  CasNode* sum = CasNewNode(kOpSum, 0);
  CasNode* rests = CasNewNode(kOpSum, 0);
  while (e->count > 0) {
    CasNode* r = nullptr;
    CasAppendArg(sum, CasHermiteReduce(CasPopFirstArg(e), x, &r));
    CasAppendArg(rests, r);
  }
  CasFreeTree(e);
  *rest = CasEvalSum(rests);
  return CasEvalSum(sum);
}

// Entry point: common denominator, absolute values moved out of the denominator, then the rational
// part and the log part in turn. Consumes e; the caller owns both the result and *rest. An
// integrand free of x is simply multiplied by x.
CasNode* CasIntegrateRational(CasNode* e, const CasNode* x, CasNode** rest) {
  if (e == nullptr) {
    *rest = CasIntZero();
    return nullptr;
  }
  if (!CasHoldsVar(e, x)) {
    *rest = CasIntZero();
    return CasMul(e, CasCopyTree(x));
  }
  CasNode* original = CasCopyTree(e);
  if (CasTreeSize(e) < kCommonDenominatorNodes && !CasTreeHasOpcode(e, kOpArcTan) && !CasTreeHasOpcode(e, kOpAbs))
    e = CasCommonDenominatorTree(e);
  if (CasTreeHasOpcode(e, kOpAbs)) {
    CasNode* n = nullptr;
    CasNode* d = nullptr;
    CasSplitFraction(CasCopyTree(e), &n, &d);
    // Uses 1/|u| = |u|/u^2, so the denominator becomes free of that absolute value: 1/|x| turns
    // into |x|/x^2.
    if (CasTreeHasOpcode(d, kOpAbs)) {
      if (d->opcode == kOpAbs && d->count == 1) {
        CasNode* u = CasCopyTree(CasArgOf(d, 0));
        CasFreeTree(e);
        e = CasDiv(CasMul(n, d), CasPow(u, CasIntTwo()));
        // n and d now belong to the new quotient; clearing the pointers keeps the clean-up below
        // from freeing them twice.
        n = nullptr;
        d = nullptr;
      } else if (d->opcode == kOpProduct) {
        CasNode* den = CasNewNode(kOpProduct, 0);
        while (d->count > 0) {
          CasNode* f = CasPopFirstArg(d);
          if (f->opcode == kOpAbs && f->count == 1) {
            // The argument is copied before f moves into the numerator, since f is used up by the
            // product on the next line.
            CasAppendArg(den, CasPow(CasCopyTree(CasArgOf(f, 0)), CasIntTwo()));
            n = CasMul(n, f);
          } else {
            CasAppendArg(den, f);
          }
        }
        CasFreeTree(d);
        d = nullptr;
        CasFreeTree(e);
        e = CasDiv(n, CasEvaluate(CasCollapseOperands(den)));
        n = nullptr;
      }
    }
    if (n != nullptr) CasFreeTree(n);
    if (d != nullptr) CasFreeTree(d);
  }
  CasNode* r = nullptr;
  CasNode* a = CasIntegrateRationalPart(e, x, &r);
  // r is both input and output. This works because the callee holds its own copy of the pointer
  // and does not read the input back through rest. A rest that is not rational in x skips the log
  // part and stays as it is.
  if (CasIsRationalIn(r, x)) a = CasAdd(a, CasIntegrateLogPartTermwise(r, x, &r));
  // Nothing integrated: the integrand goes back as it came, not in the
  // rewritten form, so that the later methods see what they know.
  if (CasIsZero(a)) {
    CasFreeTree(r);
    *rest = original;
    return a;
  }
  CasFreeTree(original);
  *rest = r;
  return a;
}
