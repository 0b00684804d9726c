// First-order methods on M dx + N dy = 0: the integrating factor (the last
// method of the chain), the integral substitution v = ∫ q(y) dy and the
// plain exactness test.
#include "algebra/calculus/dsolve/arbitrary_constants.h"
#include "algebra/calculus/dsolve/dsolve.h"
#include "algebra/calculus/dsolve/dsolve_internal.h"
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/polynomial/terms/fractions.h"

using dsolve::Arg;
using dsolve::Has;
using dsolve::Is;

namespace {

// ∂M/∂y - ∂N/∂x, simplified.
CasNode* ExactnessDefect(const CasNode* M, const CasNode* N, const CasNode* x, const CasNode* y) {
  // Both derivatives are taken of copies, so the caller still owns M and N. For M = 2y and N = x
  // the defect is 2 - 1 = 1.
  CasNode* my = CasDSolveDerivative(CasCopyTree(M), y);
  CasNode* nx = CasDSolveDerivative(CasCopyTree(N), x);
  return CasDSolveSimplify(CasSub(my, nx));
}

// F = ∫ M dx and F + ∫ (N - ∂F/∂y) dy; consumes M and N.
CasNode* Potential(CasNode* M, CasNode* N, const CasNode* x, const CasNode* y) {
  // Needs an exact pair: only then is N - ∂F/∂y free of x, so that the second integral adds just
  // the part in y. With M = 2x + y and N = x + 2y, F = x^2 + x·y, the remainder is 2y, and the sum
  // is x^2 + x·y + y^2.
  CasNode* F = CasDSolveIntegrate(M, x);
  CasNode* Fy = CasDSolveDerivative(CasCopyTree(F), y);
  CasNode* G = CasDSolveIntegrate(CasSub(N, Fy), y);
  return CasAdd(F, G);
}

bool IsIntegerOne(const CasNode* n) { return Is(n, kOpInteger) && CasIsOne(n); }

}  // namespace

// Takes ownership of d, but hands the same tree back while *found is 0, so the chain can pass it
// to another method.
CasNode* CasDSolveIntegratingFactor(CasNode* d, const CasNode* x, const CasNode* y, uint8_t* found) {
  *found = 0;
  CasNode* g = nullptr;
  if (dsolve::LinearQuotient(d, y, &g) != 1) return d;
  CasNode* M = nullptr;
  CasNode* N = nullptr;
  // The quotient g belongs to y' + g = 0, so its numerator and denominator are the M and N of M dx
  // + N dy = 0.
  CasSplitFraction(CasDSolveSimplify(g), &M, &N);
  CasNode* D = ExactnessDefect(M, N, x, y);
  CasNode* mu = nullptr;
  if (CasIsZero(D)) {
    mu = CasIntOne();
  } else {
    // D/N free of y allows a factor in x alone, mu = e^∫(D/N) dx. For y' + 2y/x = 0, D/N = 1/x and
    // mu = x when x > 0; the pair becomes 2x·y and x^2 with the potential x^2·y.
    CasNode* p = CasDSolveSimplify(CasDiv(CasCopyTree(D), CasCopyTree(N)));
    if (!Has(p, y)) {
      mu = CasPow(CasEuler(), CasDSolveIntegrate(p, x));
    } else {
      CasFreeTree(p);
      // D/M free of x gives mu = e^(-∫(D/M) dy), with the opposite sign. M = y, N = 2x - y has D/M
      // = -1/y, hence mu = y for y > 0.
      CasNode* q = CasDSolveSimplify(CasDiv(CasCopyTree(D), CasCopyTree(M)));
      if (!Has(q, x)) {
        CasNode* integral = CasDSolveIntegrate(CasExpandFully(q), y);
        mu = CasPow(CasEuler(), CasExpandProduct(CasIntMinusOne(), integral));
      } else {
        CasFreeTree(q);
      }
    }
  }
  CasFreeTree(D);
  if (mu == nullptr) {
    CasFreeTree(M);
    CasFreeTree(N);
    return d;
  }
  M = CasMul(M, CasCopyTree(mu));
  // The last use of mu hands over the tree itself, so M has to be multiplied first, with a copy.
  N = CasMul(N, mu);
  CasNode* result = CasSub(Potential(M, N, x, y), CasFirstConstant());
  CasFreeTree(d);
  *found = 1;
  return result;
}

// Multiplies the terms of expr that hold y by v/w. As v stands for w, the value is unchanged, but
// w can cancel: 1 - sin(y)/x with w = sin(y) becomes 1 - v/x. Consumes expr; w and v are copied.
CasNode* CasDSolveScaleByIntegral(CasNode* expr, const CasNode* y, const CasNode* w, const CasNode* v) {
  std::vector<CasNode*> terms = Is(expr, kOpSum) ? dsolve::TakeArgs(expr) : std::vector<CasNode*>{expr};
  CasNode* withY = nullptr;
  CasNode* rest = nullptr;
  for (CasNode* t : terms) {
    if (Has(t, y)) withY = withY == nullptr ? t : CasAdd(withY, t);
    else rest = rest == nullptr ? t : CasAdd(rest, t);
  }
  if (withY != nullptr) withY = CasMul(CasDiv(withY, CasCopyTree(w)), CasCopyTree(v));
  if (withY == nullptr) return rest == nullptr ? CasIntZero() : rest;
  return rest == nullptr ? withY : CasAdd(withY, rest);
}

CasNode* CasDSolveIntegralSubstitution(CasNode* d, const CasNode* x, const CasNode* y, uint8_t* found) {
  *found = 0;
  CasNode* g = nullptr;
  int form = dsolve::LinearQuotient(d, y, &g);
  if (form == 0) return d;
  if (form == 2) {
    CasFreeTree(d);
    *found = 1;
    return CasNewUnary(kOpList, dsolve::Equation(CasCopyTree(y), CasFirstConstant()));
  }
  // Written as sin/cos, a tangent puts its cosine into the denominator, the part that is separated
  // below.
  if (CasTreeHasOpcode(g, kOpTan)) g = CasTanToSinCos(g);
  CasNode* num = nullptr;
  CasNode* den = nullptr;
  CasSplitFraction(CasToCommonDenominator(g), &num, &den);
  CasNode* Y = nullptr;
  CasNode* X = nullptr;
  // A failed separation has already used up den, so den is freed here only when it is 1 and the
  // separation was not tried.
  if (IsIntegerOne(den) || !CasDSolveSeparate(den, &Y, &X, x, y)) {
    if (IsIntegerOne(den)) CasFreeTree(den);
    CasFreeTree(num);
    return d;
  }
  // The separation gives den = -X/Y, the same convention as in the separable method. So y' =
  // num·Y/X, and v = ∫ dy/Y satisfies v' = num/X. For y' = (x - sin(y))/(x·cos(y)) this is v =
  // sin(y) and v' = 1 - v/x.
  num = CasDiv(num, X);
  CasNode* w = CasDSolveIntegrate(CasPow(Y, CasIntMinusOne()), y);
  if (Is(w, kOpIntegral) || CasTreeHasOpcode(w, kOpResultWord)) {
    CasFreeTree(w);
    CasFreeTree(num);
    return d;
  }
  dsolve::TempVariable v(num);
  if (!v) {
    CasFreeTree(w);
    CasFreeTree(num);
    return d;
  }
  num = CasDSolveScaleByIntegral(num, y, w, v.get());
  CasSubstituteAndReevaluate(&num, w, v.get());
  // A y left over means that the equation is not one in x and v alone.
  if (Has(num, y)) {
    CasFreeTree(w);
    CasFreeTree(num);
    return d;
  }
  CasNode* eq = CasSub(CasMakeFirstDerivative(v.get()), num);
  uint8_t ok = 0;
  CasNode* r = CasDSolveFirstOrder(eq, x, v.get(), &ok);
  if (ok == 0) {
    CasFreeTree(r);
    CasFreeTree(w);
    return d;
  }
  // v is only temporary and must not reach the caller. The result stays implicit in y, as in
  // sin(y) = x/2 + c/x.
  CasSubstituteAndReevaluate(&r, v.get(), w);
  CasFreeTree(w);
  CasFreeTree(d);
  *found = 1;
  return r;
}

CasNode* CasDSolveExact(CasNode* d, const CasNode* x, const CasNode* y, uint8_t* found) {
  *found = 0;
  CasNode* M = nullptr;
  CasNode* N = nullptr;
  // Subtracting y' leaves M/N when y' stands in d with the coefficient 1.
  CasSplitFraction(CasDSolveSimplify(CasSub(CasCopyTree(d), CasMakeFirstDerivative(y))), &M, &N);
  CasNode* D = ExactnessDefect(M, N, x, y);
  bool exact = CasIsZero(D) != 0;
  CasFreeTree(D);
  if (!exact) {
    CasFreeTree(M);
    CasFreeTree(N);
    return d;
  }
  CasNode* result = dsolve::Equation(Potential(M, N, x, y), CasFirstConstant());
  CasFreeTree(d);
  *found = 1;
  return result;
}
