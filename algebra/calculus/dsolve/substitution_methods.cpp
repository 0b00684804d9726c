// First-order substitutions: the quotient of two linear forms (a shifted
// centre, or u = a2 x + b2 y for parallel lines) and a power of a linear
// argument.
#include "algebra/calculus/derivatives/derivative.h"
#include "algebra/calculus/dsolve/arbitrary_constants.h"
#include "algebra/calculus/dsolve/dsolve.h"
#include "algebra/calculus/dsolve/dsolve_internal.h"
#include "algebra/calculus/limits/limit.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/polynomial/terms/fractions.h"

using dsolve::Arg;
using dsolve::Has;

namespace {

// Solves first-order equations of the form y' + g = 0 when g is a quotient of linear expressions
// or a power of one. For a quotient, numerator and denominator are reduced to a·x + b·y + c;
// crossing lines are shifted to pass through the origin and handed to the homogeneous solver,
// while parallel lines are solved on the spot through one new variable. A power uses the same
// new-variable step. Solutions are substituted back into x and y, and an equation that does not
// fit is returned as it came.
bool FreeOfBoth(const CasNode* e, const CasNode* x, const CasNode* y) { return !Has(e, x) && !Has(e, y); }

void FreeAll(std::initializer_list<CasNode*> nodes) {
  for (CasNode* n : nodes) CasFreeTree(n);
}

}  // namespace

// Reads the slopes as derivatives: 2x + 3y - 5 gives a = 2, b = 3 and c = -5. Expansion lets the
// a·x and b·y parts cancel, and an x or y left in c rejects the expression. On failure the three
// outputs are null and *found is 0; on success *found is not touched.
int CasDSolveLinearForm(const CasNode* expr, CasNode** a, CasNode** b, CasNode** c, const CasNode* x,
                        const CasNode* y, uint8_t* found) {
  *a = CasDSolveDerivative(CasCopyTree(expr), x);
  *b = CasDSolveDerivative(CasCopyTree(expr), y);
  *c = nullptr;
  if (FreeOfBoth(*a, x, y) && FreeOfBoth(*b, x, y)) {
    CasNode* rest = CasSub(CasCopyTree(expr), CasMul(CasCopyTree(*a), CasCopyTree(x)));
    *c = CasExpandFully(CasSub(rest, CasMul(CasCopyTree(*b), CasCopyTree(y))));
    if (FreeOfBoth(*c, x, y)) return 1;
  }
  FreeAll({*a, *b, *c});
  *a = *b = *c = nullptr;
  *found = 0;
  return 0;
}

// Three outcomes: 1 means num and den were shifted and backX and backY are set; 0 with *found = 1
// means *num now holds the finished solution; 0 with *found = 0 means no solution was found here.
int CasDSolveShiftCentre(CasNode** num, CasNode** den, CasNode** backX, CasNode** backY, const CasNode* x,
                         const CasNode* y, uint8_t* found) {
  *found = 0;
  CasNode *a1, *b1, *c1, *a2, *b2, *c2;
  if (!CasDSolveLinearForm(*num, &a1, &b1, &c1, x, y, found)) return 0;
  if (!CasDSolveLinearForm(*den, &a2, &b2, &c2, x, y, found)) {
    FreeAll({a1, b1, c1});
    return 0;
  }
  CasNode* det = CasSub(CasMul(CasCopyTree(a1), CasCopyTree(b2)), CasMul(CasCopyTree(a2), CasCopyTree(b1)));
  if (!(dsolve::Is(det, kOpInteger) && CasIsZero(det))) {
    // (h, k) is the point where both lines are zero. For x + y - 3 over x - y - 1, det = -2, h =
    // -4/-2 = 2 and k = -2/-2 = 1, and the shift leaves x + y over x - y.
    CasNode* h = CasDiv(CasSub(CasMul(CasCopyTree(b1), CasCopyTree(c2)), CasMul(CasCopyTree(b2), CasCopyTree(c1))),
                        CasCopyTree(det));
    CasNode* k = CasDiv(CasSub(CasMul(CasCopyTree(a2), CasCopyTree(c1)), CasMul(CasCopyTree(a1), CasCopyTree(c2))), det);
    FreeAll({a1, b1, c1, a2, b2, c2});
    CasNode* shiftedX = CasAdd(CasCopyTree(x), CasCopyTree(h));
    CasNode* shiftedY = CasAdd(CasCopyTree(y), CasCopyTree(k));
    for (CasNode** side : {num, den}) {
      CasSubstituteAndReevaluate(side, x, shiftedX);
      CasSubstituteAndReevaluate(side, y, shiftedY);
    }
    FreeAll({shiftedX, shiftedY});
    *backX = CasSub(CasCopyTree(x), h);
    *backY = CasSub(CasCopyTree(y), k);
    return 1;
  }
  CasFreeTree(det);
  // Parallel lines: u = a2 x + b2 y turns the equation separable.
  if (!CasIsZero(a2)) {
    CasNode* fresh = CasNewBinary(kOpList, CasCopyTree(*num), CasCopyTree(*den));
    dsolve::TempVariable u(fresh);
    CasFreeTree(fresh);
    if (u) {
      // With det = 0 the numerator is (a1/a2)·u + c1, which is why a2 must not be zero. For 2x +
      // 2y + 1 over x + y + 3 the equation becomes u' - 1 + (2u + 1)/(u + 3) = 0.
      CasNode* ratio = CasMul(CasDiv(CasCopyTree(a1), CasCopyTree(a2)), CasCopyTree(u.get()));
      CasNode* quotient = CasDiv(CasAdd(ratio, CasCopyTree(c1)), CasAdd(CasCopyTree(u.get()), CasCopyTree(c2)));
      CasNode* eq = CasAdd(CasSub(CasMakeFirstDerivative(u.get()), CasCopyTree(a2)), CasMul(CasCopyTree(b2), quotient));
      uint8_t ok = 0;
      CasNode* r = CasDSolveSeparable(eq, x, u.get(), &ok);
      if (ok != 0) {
        CasNode* back = CasAdd(CasMul(CasCopyTree(a2), CasCopyTree(x)), CasMul(CasCopyTree(b2), CasCopyTree(y)));
        CasSubstituteAndReevaluate(&r, u.get(), back);
        CasFreeTree(back);
        CasFreeTree(*num);
        *num = r;
        *found = 1;
      } else {
        CasFreeTree(r);
      }
    }
  }
  FreeAll({a1, b1, c1, a2, b2, c2});
  return 0;
}

CasNode* CasDSolveLinearFraction(CasNode* d, const CasNode* x, const CasNode* y, uint8_t* found) {
  *found = 0;
  CasNode* g = nullptr;
  int form = dsolve::LinearQuotient(d, y, &g);
  if (form == 0) return d;
  if (form == 2) {
    CasFreeTree(d);
    *found = 1;
    return CasNewUnary(kOpList, dsolve::Equation(CasCopyTree(y), CasFirstConstant()));
  }
  CasNode* num = nullptr;
  CasNode* den = nullptr;
  CasSplitFraction(CasToCommonDenominator(g), &num, &den);
  if (CasIsOne(den) && dsolve::Is(den, kOpInteger)) {
    FreeAll({num, den});
    return d;
  }
  CasNode* backX = nullptr;
  CasNode* backY = nullptr;
  if (!CasDSolveShiftCentre(&num, &den, &backX, &backY, x, y, found)) {
    CasFreeTree(den);
    if (*found == 0) {
      CasFreeTree(num);
      return d;
    }
    CasFreeTree(d);
    return num;
  }
  CasNode* eq = CasAdd(CasMakeFirstDerivative(y), CasDiv(num, den));
  uint8_t ok = 0;
  CasNode* r = CasDSolveHomogeneous(eq, x, y, &ok);
  if (ok == 0) {
    FreeAll({r, backX, backY});
    return d;
  }
  // The solver worked in shifted coordinates, so x - h and y - k go back in.
  CasSubstituteAndReevaluate(&r, x, backX);
  CasSubstituteAndReevaluate(&r, y, backY);
  FreeAll({backX, backY, d});
  *found = 1;
  return r;
}

CasNode* CasDSolveLinearArgumentPower(CasNode* d, const CasNode* x, const CasNode* y, uint8_t* found) {
  *found = 0;
  CasNode* g = nullptr;
  int form = dsolve::LinearQuotient(d, y, &g);
  if (form == 0) return d;
  if (form == 2) {
    CasFreeTree(d);
    *found = 1;
    return CasSub(CasCopyTree(y), CasFirstConstant());
  }
  // The isolation and the coefficient list expand powers of sums: a sum is
  // factored to find the power of the linear argument again.
  if (dsolve::Is(g, kOpSum)) g = CasApplyOperator(CasNewUnary(kOpFactor, g));
  CasNode* K = nullptr;
  CasNode* R = nullptr;
  CasSplitConstantFactor(g, y, &K, &R, CasDependsOn);
  if (!dsolve::Is(R, kOpPower) || R->count != 2 || (Arg(R, 1)->flags & kCasConstant) == 0) {
    FreeAll({K, R});
    return d;
  }
  const CasNode* L = Arg(R, 0);
  CasNode* alpha = CasDSolveDerivative(CasCopyTree(L), x);
  CasNode* beta = CasDSolveDerivative(CasCopyTree(L), y);
  if (!FreeOfBoth(alpha, x, y) || !FreeOfBoth(beta, x, y)) {
    FreeAll({K, R, alpha, beta});
    return d;
  }
  CasNode* fresh = CasNewBinary(kOpList, CasCopyTree(R), CasCopyTree(K));
  dsolve::TempVariable u(fresh);
  CasFreeTree(fresh);
  if (!u) {
    FreeAll({K, R, alpha, beta});
    return d;
  }
  // u = L: u' + beta·K·u^n - alpha = 0.
  CasNode* power = CasPow(CasCopyTree(u.get()), CasCopyTree(Arg(R, 1)));
  // For y' = (x + y)^2, K = -1 and alpha = beta = 1, so the equation is u' - u^2 - 1 = 0. K, alpha
  // and beta are used up here, so the failure exit below frees only r and R.
  CasNode* eq = CasSub(CasAdd(CasMakeFirstDerivative(u.get()), CasMul(CasMul(beta, K), power)), alpha);
  uint8_t ok = 0;
  CasNode* r = CasDSolveSeparable(eq, x, u.get(), &ok);
  if (ok == 0) {
    FreeAll({r, R});
    return d;
  }
  // L points into R, so R may be freed only after this substitution.
  CasSubstituteAndReevaluate(&r, u.get(), L);
  FreeAll({R, d});
  *found = 1;
  return r;
}
