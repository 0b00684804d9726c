// The first-order method chain and its separable, linear (and Bernoulli)
// and homogeneous methods.
#include <utility>

#include "algebra/calculus/dsolve/arbitrary_constants.h"
#include "algebra/calculus/dsolve/dsolve.h"
#include "algebra/calculus/dsolve/dsolve_internal.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/gcd/normal_forms.h"

using dsolve::Arg;
using dsolve::Has;

namespace {

// The difference y - const(counter): the solution of a·y' = 0.
CasNode* ConstantSolution(CasNode* d, const CasNode* y, uint8_t* found) {
  CasFreeTree(d);
  *found = 1;
  return CasSub(CasCopyTree(y), CasFirstConstant());
}

CasNode* ConstantSolutionList(CasNode* d, const CasNode* y, uint8_t* found) {
  CasFreeTree(d);
  *found = 1;
  return CasNewUnary(kOpList, dsolve::Equation(CasCopyTree(y), CasFirstConstant()));
}

// e^v for a copy of the variable.
CasNode* ExpOf(const CasNode* v) { return CasPow(CasEuler(), CasCopyTree(v)); }

// Every old in tree replaced by new, the tree re-evaluated.
void Substitute(CasNode** tree, const CasNode* old, const CasNode* replacement) {
  CasSubstituteAndReevaluate(tree, old, replacement);
}

// g after y -> replacement, evaluated, expanded and normalised; null (g
// freed) when y is still in it.
CasNode* SubstituteAndNormalize(CasNode* g, const CasNode* y, CasNode* replacement, bool expand) {
  Substitute(&g, y, replacement);
  CasFreeTree(replacement);
  if (expand) g = CasExpandFully(g);
  g = CasNormalizeQuotient(g);
  if (Has(g, y)) {
    CasFreeTree(g);
    return nullptr;
  }
  return g;
}

// The integrating factor mu with each factor abs(u)^k (k free of x) taken
// as u^k: on every interval where u keeps its sign the two differ by a
// constant factor (+-1), and any constant multiple of an integrating factor
// gives the same solutions. Null when abs stands anywhere else in mu.
CasNode* FactorWithoutAbs(const CasNode* mu, const CasNode* x) {
  CasNode* plain = CasNewNode(kOpProduct, 0);
  const bool product = mu->opcode == kOpProduct;
  const uint32_t n = product ? mu->count : 1;
  for (uint32_t i = 0; i < n; ++i) {
    CasNode* f = CasCopyTree(product ? CasGetArg(const_cast<CasNode*>(mu), i) : mu);
    const bool power = f->opcode == kOpPower && f->count == 2 && !Has(CasGetArg(f, 1), x);
    CasNode* base = power ? CasGetArg(f, 0) : f;
    if (base->opcode == kOpAbs && base->count == 1 && !CasTreeHasOpcode(CasGetArg(base, 0), kOpAbs)) {
      CasNode* u = CasCopyTree(CasGetArg(base, 0));
      if (power) {
        CasFreeTree(CasGetArg(f, 0));
        CasSetArg(f, 0, u);
      } else {
        CasFreeTree(f);
        f = u;
      }
    } else if (CasTreeHasOpcode(f, kOpAbs)) {
      CasFreeTree(f);
      CasFreeTree(plain);
      return nullptr;
    }
    CasAppendArg(plain, f);
  }
  return CasEvaluate(plain);
}

}  // namespace

CasNode* CasDSolveSeparable(CasNode* d, const CasNode* x, const CasNode* y, uint8_t* found) {
  *found = 0;
  CasNode* terms = CasDSolveCoefficients(d, y, 1);
  const CasNode* a = nullptr;
  const CasNode* b = nullptr;
  int linear = CasDSolveIsLinear(terms, &a, &b);
  if (linear == 0 || (b != nullptr && (dsolve::HasPrime(a) || dsolve::HasPrime(b)))) {
    CasFreeTree(terms);
    return d;
  }
  if (b == nullptr) {
    CasFreeTree(terms);
    return ConstantSolution(d, y, found);
  }
  CasNode* g = CasDSolveFlatten(CasEvaluateExpanded(CasDiv(CasCopyTree(b), CasCopyTree(a))));
  CasFreeTree(terms);
  {
    // e^x and e^y hidden while the quotient is normalised, so that they are
    // not merged into one power again.
    dsolve::TempVariable tx(g);
    if (!tx) {
      CasFreeTree(g);
      return d;
    }
    CasNode* hideFrom = CasNewBinary(kOpList, CasCopyTree(g), CasCopyTree(tx.get()));
    dsolve::TempVariable ty(hideFrom);
    CasFreeTree(hideFrom);
    if (!ty) {
      CasFreeTree(g);
      return d;
    }
    CasNode* ex = ExpOf(x);
    CasNode* ey = ExpOf(y);
    CasReplaceSubtree(&g, ex, tx.get());
    CasReplaceSubtree(&g, ey, ty.get());
    g = CasNormalizeQuotient(g);
    Substitute(&g, tx.get(), ex);
    Substitute(&g, ty.get(), ey);
    CasFreeTree(ex);
    CasFreeTree(ey);
    g = CasDSolveFlatten(g);
  }
  CasNode* Y = nullptr;
  CasNode* X = nullptr;
  if (!CasDSolveSeparate(g, &Y, &X, x, y)) return d;
  CasNode* left = CasDSolveIntegrate(Y, y);
  CasNode* right = CasAdd(CasFirstConstant(), CasDSolveIntegrate(X, x));
  CasFreeTree(d);
  *found = 1;
  return CasSub(left, right);
}

CasNode* CasDSolveLinear(CasNode* d, const CasNode* x, const CasNode* y, uint8_t* found) {
  *found = 0;
  CasNode* g = nullptr;
  int form = dsolve::LinearQuotient(d, y, &g);
  if (form == 0) return d;
  if (form == 2) return ConstantSolutionList(d, y, found);
  g = CasDSolveSimplify(g);
  CasNode* terms = CasDSolveCoefficients(g, y, 0);
  CasFreeTree(g);
  bool ok = dsolve::Is(terms, kOpList) && terms->count == 2 && !Has(dsolve::PairCoefficient(terms, 0), y) &&
            !Has(dsolve::PairCoefficient(terms, 1), y);
  int pIndex = -1;
  if (ok && CasIsIntegerEqual(dsolve::PairDegree(terms, 0), 1)) pIndex = 0;
  else if (ok && CasIsIntegerEqual(dsolve::PairDegree(terms, 1), 1)) pIndex = 1;
  if (pIndex < 0) {
    CasFreeTree(terms);
    return d;
  }
  int qIndex = 1 - pIndex;
  CasNode* P = CasCopyTree(dsolve::PairCoefficient(terms, pIndex));
  CasNode* minusQ = CasToCommonDenominator(dsolve::Negate(CasCopyTree(dsolve::PairCoefficient(terms, qIndex))));
  CasNode* n = CasCopyTree(dsolve::PairDegree(terms, qIndex));
  CasFreeTree(terms);
  // mu = e^((n - 1)·∫P dx); y^(1-n) = (1 - n)·mu·∫(-Q/mu) dx + C·mu.
  CasNode* mu = CasPow(CasEuler(), CasMul(CasSub(CasCopyTree(n), CasIntOne()), CasDSolveIntegrate(P, x)));
  CasNode* oneMinusN = CasSub(CasIntOne(), n);
  // A factor abs(u) of mu is taken as u first: |x|^3 makes ∫(sin(x)·|x|^3/x^3)
  // of a sign and ∫(|x|^3) x^3·|x|/4, where x^3 makes them ∫(sin(x)) and
  // x^4/4. The factor with abs is kept when the integral over u is left undone.
  CasNode* integral = nullptr;
  if (CasTreeHasOpcode(mu, kOpAbs)) {
    if (CasNode* plain = FactorWithoutAbs(mu, x)) {
      CasNode* retry = CasDSolveIntegrate(CasDiv(CasCopyTree(minusQ), CasCopyTree(plain)), x);
      if (!CasTreeHasOpcode(retry, kOpIntegral)) {
        integral = retry;
        std::swap(mu, plain);
      } else {
        CasFreeTree(retry);
      }
      CasFreeTree(plain);
    }
  }
  if (integral == nullptr) integral = CasDSolveIntegrate(CasDiv(CasCopyTree(minusQ), CasCopyTree(mu)), x);
  CasFreeTree(minusQ);
  CasNode* particular = CasMul(CasMul(CasCopyTree(oneMinusN), CasCopyTree(mu)), integral);
  CasNode* general = CasMul(CasFirstConstant(), mu);
  CasNode* result = CasSub(CasPow(CasCopyTree(y), oneMinusN), CasAdd(particular, general));
  CasFreeTree(d);
  *found = 1;
  return result;
}

CasNode* CasDSolvePreferSubstitution(CasNode* linear, CasNode* copy, const CasNode* x, const CasNode* y,
                                     uint8_t* found) {
  *found = 1;
  if (CasTreeHasOpcode(linear, kOpIntegral) || CasTreeHasOpcode3(linear, kOpSin, kOpCos, kOpTan)) {
    uint8_t homogeneous = 0;
    CasNode* r = CasDSolveHomogeneous(copy, x, y, &homogeneous);
    if (homogeneous != 0) {
      CasFreeTree(linear);
      return r;
    }
    copy = r;
  }
  CasFreeTree(copy);
  return linear;
}

namespace {

// One try of the homogeneous method: eq (consumed) given to the separable
// method in x and u; a result with an integral counts as failure. On
// success u is replaced by back in the result.
CasNode* SeparableInU(CasNode* eq, const CasNode* x, const CasNode* u, const CasNode* back, bool acceptIntegrals,
                      uint8_t* found) {
  uint8_t ok = 0;
  CasNode* r = CasDSolveSeparable(eq, x, u, &ok);
  if (ok == 0 || (!acceptIntegrals && CasTreeHasOpcode(r, kOpIntegral))) {
    CasFreeTree(r);
    *found = 0;
    return nullptr;
  }
  Substitute(&r, u, back);
  *found = 1;
  return r;
}

// One substitution y -> y(x, u) of a homogeneous-type method: the
// replacement for y, whether g is expanded after it, the equation in u
// made from the substituted g (consumed), and u in terms of x and y.
struct SubstitutionTry {
  CasNode* (*replacement)(const CasNode* x, const CasNode* u);
  bool expand;
  CasNode* (*equation)(const CasNode* x, const CasNode* u, CasNode* g);
  CasNode* (*back)(const CasNode* x, const CasNode* y);
};

// y' = g(x, y) solved by the first of the two substitutions whose equation
// in u the separable method solves; d is returned when neither does.
CasNode* SolveBySubstitution(CasNode* d, const CasNode* x, const CasNode* y, const SubstitutionTry (&tries)[2],
                             bool acceptIntegrals, uint8_t* found) {
  *found = 0;
  CasNode* g = nullptr;
  int form = dsolve::LinearQuotient(d, y, &g);
  if (form == 0) return d;
  if (form == 2) return ConstantSolution(d, y, found);
  dsolve::TempVariable u(g);
  if (!u) {
    CasFreeTree(g);
    return d;
  }
  CasNode* aside = CasCopyTree(g);
  for (int i = 0; i < 2; ++i) {
    const SubstitutionTry& t = tries[i];
    CasNode* gu = SubstituteAndNormalize(i == 0 ? g : aside, y, t.replacement(x, u.get()), t.expand);
    if (gu == nullptr) {
      if (i == 0) CasFreeTree(aside);
      return d;
    }
    CasNode* eq = t.equation(x, u.get(), gu);
    CasNode* back = t.back(x, y);
    CasNode* r = SeparableInU(eq, x, u.get(), back, acceptIntegrals, found);
    CasFreeTree(back);
    if (r != nullptr) {
      if (i == 0) CasFreeTree(aside);
      CasFreeTree(d);
      return r;
    }
  }
  return d;
}

// Homogeneous: u = y/x, then u' + (g + u)/x = 0; else u = x + y, then
// u' + g - 1 = 0. A result with an integral left in it counts as failure.
constexpr SubstitutionTry kHomogeneousTries[2] = {
    {[](const CasNode* x, const CasNode* u) { return CasMul(CasCopyTree(x), CasCopyTree(u)); }, true,
     [](const CasNode* x, const CasNode* u, CasNode* g) {
       return CasAdd(CasMakeFirstDerivative(u), CasDiv(CasAdd(g, CasCopyTree(u)), CasCopyTree(x)));
     },
     [](const CasNode* x, const CasNode* y) { return CasDiv(CasCopyTree(y), CasCopyTree(x)); }},
    {[](const CasNode* x, const CasNode* u) { return CasSub(CasCopyTree(u), CasCopyTree(x)); }, false,
     [](const CasNode*, const CasNode* u, CasNode* g) {
       return CasSub(CasAdd(CasMakeFirstDerivative(u), g), CasIntOne());
     },
     [](const CasNode* x, const CasNode* y) { return CasAdd(CasCopyTree(y), CasCopyTree(x)); }},
};

// Product: u = x·y, then (u' - u/x)/x + g = 0; else u = y - x, then
// u' + g + 1 = 0. A result may keep an integral.
constexpr SubstitutionTry kProductTries[2] = {
    {[](const CasNode* x, const CasNode* u) { return CasDiv(CasCopyTree(u), CasCopyTree(x)); }, true,
     [](const CasNode* x, const CasNode* u, CasNode* g) {
       CasNode* du = CasSub(CasMakeFirstDerivative(u), CasDiv(CasCopyTree(u), CasCopyTree(x)));
       return CasAdd(CasDiv(du, CasCopyTree(x)), g);
     },
     [](const CasNode* x, const CasNode* y) { return CasMul(CasCopyTree(y), CasCopyTree(x)); }},
    {[](const CasNode* x, const CasNode* u) { return CasAdd(CasCopyTree(u), CasCopyTree(x)); }, false,
     [](const CasNode*, const CasNode* u, CasNode* g) {
       return CasAdd(CasAdd(CasMakeFirstDerivative(u), g), CasIntOne());
     },
     [](const CasNode* x, const CasNode* y) { return CasSub(CasCopyTree(y), CasCopyTree(x)); }},
};

}  // namespace

CasNode* CasDSolveHomogeneous(CasNode* d, const CasNode* x, const CasNode* y, uint8_t* found) {
  return SolveBySubstitution(d, x, y, kHomogeneousTries, false, found);
}

CasNode* CasDSolveProductSubstitution(CasNode* d, const CasNode* x, const CasNode* y, uint8_t* found) {
  return SolveBySubstitution(d, x, y, kProductTries, true, found);
}

CasNode* CasDSolveFirstOrder(CasNode* d, const CasNode* x, const CasNode* y, uint8_t* found) {
  using Method = CasNode* (*)(CasNode*, const CasNode*, const CasNode*, uint8_t*);
  *found = 0;
  CasNode* r = CasDSolveSeparable(d, x, y, found);
  if (*found == 0) {
    CasNode* copy = CasCopyTree(r);
    r = CasDSolveLinear(r, x, y, found);
    if (*found != 0) r = CasDSolvePreferSubstitution(r, copy, x, y, found);
    else CasFreeTree(copy);
  }
  static constexpr Method kRest[] = {CasDSolveHomogeneous, CasDSolveLinearFraction, CasDSolveProductSubstitution,
                                     CasDSolveLinearArgumentPower, CasDSolveIntegratingFactor};
  for (Method method : kRest) {
    if (*found != 0) break;
    r = method(r, x, y, found);
  }
  if (*found == 0) return r;
  return CasDSolveToEquations(r, y);
}
