// Second-order equations: the Euler equation x^2·y'' + A1·x·y' + A0·y + R = 0
// with constant A's, the linear equation y'' + P·y' + Q·y = R with
// constant P and Q, their characteristic roots and the particular solutions
// by variation of parameters.
#include "algebra/calculus/dsolve/arbitrary_constants.h"
#include "algebra/calculus/dsolve/dsolve.h"
#include "algebra/calculus/dsolve/dsolve_internal.h"
#include "algebra/calculus/integration/integration_rules.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/tree/constants.h"
#include "algebra/numbers/complex/complex_expansion.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/numbers/exact/kernel_real.h"
#include "algebra/core/tree/tree_shorthands.h"

using dsolve::Arg;
using dsolve::Has;
using dsolve::Is;

namespace {

// Solves second-order equations in y by trying the Euler form, then constant coefficients, then
// reduction of order, and stops at the first method that reports success through *found. The two
// solvers defined here split the equation into coefficients, build a quadratic in x itself and
// turn its roots into two homogeneous solutions, then add a particular solution from two
// integrals. Constructors such as CasMul take over their arguments, so a tree needed again goes in
// as a Copy. A method that does not apply returns the equation it was given, because the next one
// starts from it.
CasNode* Int(int32_t v) { return CasNewIntegerFromInt32(v); }
CasNode* Fn(uint8_t op, CasNode* arg) { return CasEvaluate(CasNewUnary(op, arg)); }


// The general solution of y'' = 0 or y''' = 0 as a difference with y.
CasNode* PolynomialSolution(const CasNode* x, const CasNode* y, int order) {
  CasNode* p = CasAdd(CasMul(CasFirstConstant(), Copy(x)), CasSecondConstant());
  if (order == 3)
    p = CasAdd(CasAdd(CasMul(CasFirstConstant(), CasPow(Copy(x), Int(2))), CasMul(CasSecondConstant(), Copy(x))),
               CasThirdConstant());
  return CasSub(Copy(y), p);
}

// The imaginary part of v when it carries a complex number: accepted (and
// dropped) when it is decimal noise below 1e-6; false otherwise.
bool DropNoise(CasNode** v) {
  if (CasTreeHasOpcode2(*v, kOpResultWord, kOpUndefined)) return false;
  if (!CasTreeHasComplex(*v)) return true;
  CasNode* im = CasImagPart(Copy(*v));
  // Only a decimal imaginary part can count as noise. An exact one, such as the integer -1, makes
  // the function fail, which is how two distinct real roots are told from a conjugate pair.
  bool noise = Is(im, kOpReal) && CasRealIsBelowMicro(CasRealValue(im));
  CasFreeTree(im);
  if (!noise) return false;
  *v = CasRealPart(*v);
  return true;
}

}  // namespace

int CasTreeHasComplex(const CasNode* tree) { return CasTreeHasOpcode(tree, kOpComplex); }

// Accepts only if the derivatives by x and by y are both the integer zero, so one that vanishes
// but does not simplify to 0 counts as not constant. Primes are tested separately at the end.
bool CasDSolveIsConstant(const CasNode* expr, const CasNode* x, const CasNode* y) {
  for (const CasNode* v : {x, y}) {
    CasNode* d = CasDSolveDerivative(Copy(expr), v);
    bool zero = dsolve::IsIntZero(d);
    CasFreeTree(d);
    if (!zero) return false;
  }
  return !dsolve::HasPrime(expr);
}

// Peels off coefficients from the highest derivative down, after multiplying by x^order. For y'' +
// y'/x - 4y/x^2 of order 2 the product is x^2·y'' + x·y' - 4y, giving A2 = 1, A1 = 1, A0 = -4 and
// a null R. Returning 1 leaves *d unchanged. Returning 0 leaves the coefficients null, and *found
// tells two cases apart: 0 for no Euler form, 1 when *d has been replaced by the solution.
int CasDSolveEulerForm(CasNode** d, const CasNode* x, const CasNode* y, uint8_t* found, CasNode** A2, CasNode** A1,
                       CasNode** A0, CasNode** R, int order) {
  *found = 0;
  *A2 = *A1 = *A0 = *R = nullptr;
  CasNode* a = nullptr;
  CasNode* b = nullptr;
  CasNode* e = CasMul(Copy(*d), CasPow(Copy(x), Int(order)));
  // Captures by reference, so it frees whatever e, a, b and the outputs hold at that moment. That
  // is why a and b are set to null once their trees are handed on; otherwise they would be freed
  // twice.
  auto fail = [&](CasNode* extra) {
    for (CasNode* t : {e, a, b, extra, *A2, *A1, *A0, *R}) CasFreeTree(t);
    *A2 = *A1 = *A0 = *R = nullptr;
    return 0;
  };
  auto solvedAtOnce = [&](CasNode* extra) {
    for (CasNode* t : {e, a, b, extra, *A2}) CasFreeTree(t);
    *A2 = nullptr;
    CasFreeTree(*d);
    *d = PolynomialSolution(x, y, order);
    *found = 1;
    return 0;
  };
  if (order == 3) {
    if (!dsolve::LinearIn(e, y, 3, &a, &b)) return fail(nullptr);
    if (b == nullptr) return solvedAtOnce(nullptr);
    CasNode* A3 = CasDiv(a, CasPow(Copy(x), Int(3)));
    a = nullptr;
    // A3 must be nonzero as well as constant because the remainder is divided by it, which makes
    // the later coefficients relative to a leading 1.
    if (!CasDSolveIsConstant(A3, x, y) || CasIsZero(A3)) return fail(A3);
    CasFreeTree(e);
    e = CasDiv(b, A3);
    b = nullptr;
  }
  if (!dsolve::LinearIn(e, y, 2, &a, &b)) return fail(nullptr);
  *A2 = CasDiv(a, CasPow(Copy(x), Int(2)));
  a = nullptr;
  if (!CasDSolveIsConstant(*A2, x, y)) return fail(nullptr);
  if (b == nullptr) {
    // With order 2 nothing but y'' is left. With order 3 the y''' term is still there, so this is
    // a valid form with A1 = A0 = 0.
    if (order == 2) return solvedAtOnce(nullptr);
    *A1 = CasIntZero();
    *A0 = CasIntZero();
    CasFreeTree(e);
    return 1;
  }
  CasFreeTree(e);
  e = b;
  b = nullptr;
  if (!dsolve::LinearIn(e, y, 1, &a, &b)) return fail(nullptr);
  *A1 = CasDiv(a, Copy(x));
  a = nullptr;
  if (!CasDSolveIsConstant(*A1, x, y)) return fail(nullptr);
  if (b == nullptr) {
    *A0 = CasIntZero();
    CasFreeTree(e);
    return 1;
  }
  CasFreeTree(e);
  e = b;
  b = nullptr;
  if (!dsolve::LinearIn(e, y, 0, &a, &b)) return fail(nullptr);
  if (b != nullptr && dsolve::HasFunction(b, y)) return fail(nullptr);
  *A0 = a;
  a = nullptr;
  if (!CasDSolveIsConstant(*A0, x, y)) return fail(nullptr);
  *R = b;
  b = nullptr;
  CasFreeTree(e);
  return 1;
}

// Turns two roots alpha ± i·beta into [alpha, beta]. From 2+3i and 2-3i, alpha = 4/2 = 2 and beta
// = (-6i/2)/i = -3. For the real roots 1 and 3, beta = 1/i = -i keeps an imaginary part, so the
// function returns 0 and *pair still holds the roots.
int CasDSolveConjugatePair(CasNode** pair) {
  const CasNode* r1 = Arg(*pair, 0);
  const CasNode* r2 = Arg(*pair, 1);
  CasNode* alpha = CasEvaluateExpanded(CasDiv(CasAdd(Copy(r1), Copy(r2)), Int(2)));
  if (!DropNoise(&alpha)) {
    CasFreeTree(alpha);
    return 0;
  }
  CasNode* beta = CasEvaluateExpanded(CasDiv(CasDiv(CasSub(Copy(r2), Copy(r1)), Int(2)), CasImaginaryUnit()));
  if (!DropNoise(&beta)) {
    CasFreeTree(alpha);
    CasFreeTree(beta);
    return 0;
  }
  // Changing the sign of beta is harmless: the cosine keeps its value, and the sine's change of
  // sign is absorbed by its arbitrary constant.
  if (CasSign(beta) == 2) beta = dsolve::Negate(beta);
  CasFreeTree(*pair);
  *pair = CasNewBinary(kOpList, alpha, beta);
  return 1;
}

// Takes over yp and returns one tree, freeing the other. The expanded form wins only when it is
// strictly lighter.
CasNode* CasDSolveSmallerExpanded(CasNode* yp) {
  if (CasContainsSpecialFunction(yp)) return yp;
  CasNode* expanded = CasComplexExpand(Copy(yp));
  if (CasTreeWeight(expanded) < CasTreeWeight(yp) &&
      !(CasDSolveForcedComplex() != 0 && CasTreeHasComplex(expanded))) {
    CasFreeTree(yp);
    return expanded;
  }
  CasFreeTree(expanded);
  return yp;
}

// Variation of parameters for x^2·y'' + ... + R = 0 with the sign reversed: the result has to be
// subtracted from the homogeneous part. For x^2·y'' - 2y + 4 = 0 with r1 = 2 and r2 = -1, D =
// 4/(3x^2), the two products are -4/3 and -2/3, and their sum -2 gives y = 2 after subtraction. A
// null r2 stands for a double root r1.
CasNode* CasDSolveEulerParticular(const CasNode* R, const CasNode* r1, const CasNode* r2, const CasNode* x) {
  auto X = [&] { return Copy(x); };
  if (r2 == nullptr) {
    CasNode* xr = CasPow(X(), Copy(r1));
    // For a double root the second solution is x^r1·ln x and the Wronskian is x^(2·r1 - 1), the
    // last factor of this denominator.
    CasNode* D = CasDiv(CasMul(Copy(xr), Copy(R)),
                        CasMul(CasPow(X(), Int(2)), CasPow(X(), CasSub(CasMul(Int(2), Copy(r1)), Int(1)))));
    CasNode* lnx = Fn(kOpLn, X());
    CasNode* first = CasMul(Copy(xr), CasDSolveIntegrate(dsolve::Negate(CasMul(Copy(lnx), Copy(D))), x));
    CasNode* second = CasMul(CasMul(xr, lnx), CasDSolveIntegrate(D, x));
    return dsolve::Smallest(CasAdd(first, second));
  }
  CasNode* D = CasDiv(Copy(R), CasMul(CasMul(CasPow(X(), Int(2)), CasSub(Copy(r1), Copy(r2))),
                                      CasPow(X(), CasSub(CasAdd(Copy(r1), Copy(r2)), Int(1)))));
  CasNode* first =
      CasMul(CasPow(X(), Copy(r2)), CasDSolveIntegrate(dsolve::Negate(CasMul(Copy(D), CasPow(X(), Copy(r1)))), x));
  CasNode* second = CasMul(CasPow(X(), Copy(r1)), CasDSolveIntegrate(CasMul(D, CasPow(X(), Copy(r2))), x));
  return CasDSolveSmallerExpanded(dsolve::Smallest(CasAdd(first, second)));
}

CasNode* CasDSolveEulerSecond(CasNode* d, const CasNode* x, const CasNode* y, uint8_t* found) {
  CasNode *A2, *A1, *A0, *R;
  if (CasDSolveEulerForm(&d, x, y, found, &A2, &A1, &A0, &R, 2) == 0) return d;
  // Trying y = x^r gives r^2 + (A1/A2 - 1)·r + A0/A2 = 0, with x serving as the unknown r. A2 = A1
  // = 1 and A0 = -4 give x^2 - 4, so the roots are 2 and -2. A1 and A0 are used up here, so the
  // exit below frees only A2 and R.
  CasNode* poly = CasAdd(CasAdd(CasPow(Copy(x), Int(2)), CasMul(CasSub(CasDiv(A1, Copy(A2)), Int(1)), Copy(x))),
                         CasDiv(A0, Copy(A2)));
  std::vector<CasNode*> roots = dsolve::RootsOf(dsolve::CharacteristicRoots(poly, x), x);
  if (roots.empty() || roots.size() > 2) {
    dsolve::FreeAll(roots);
    CasFreeTree(A2);
    CasFreeTree(R);
    return d;
  }
  // The remainder of x^2·y'' + ... with the leading coefficient divided out.
  if (R != nullptr) R = CasDiv(R, Copy(A2));
  CasFreeTree(A2);
  CasNode* y1 = nullptr;
  CasNode* y2 = nullptr;
  CasNode* yp = nullptr;
  CasNode* lnx = Fn(kOpLn, Copy(x));
  if (roots.size() == 2) {
    CasNode* pair = CasNewBinary(kOpList, Copy(roots[0]), Copy(roots[1]));
    if (CasDSolveConjugatePair(&pair)) {
      const CasNode* alpha = Arg(pair, 0);
      const CasNode* beta = Arg(pair, 1);
      CasNode* xa = CasPow(Copy(x), Copy(alpha));
      y1 = CasMul(Copy(xa), Fn(kOpCos, CasMul(Copy(beta), Copy(lnx))));
      y2 = CasMul(xa, Fn(kOpSin, CasMul(Copy(beta), Copy(lnx))));
      if (R != nullptr) {
        CasNode* ib = CasMul(Copy(beta), CasImaginaryUnit());
        CasNode* p = CasAdd(Copy(alpha), Copy(ib));
        CasNode* m = CasSub(Copy(alpha), ib);
        yp = CasDSolveEulerParticular(R, p, m, x);
        CasFreeTree(p);
        CasFreeTree(m);
      }
    } else {
      y1 = CasPow(Copy(x), Copy(roots[0]));
      y2 = CasPow(Copy(x), Copy(roots[1]));
      if (R != nullptr) yp = CasDSolveEulerParticular(R, roots[0], roots[1], x);
    }
    CasFreeTree(pair);
  } else {
    y1 = CasPow(Copy(x), Copy(roots[0]));
    y2 = CasMul(CasPow(Copy(x), Copy(roots[0])), Copy(lnx));
    if (R != nullptr) yp = CasDSolveEulerParticular(R, roots[0], nullptr, x);
  }
  CasFreeTree(lnx);
  dsolve::FreeAll(roots);
  CasFreeTree(R);
  CasNode* right = CasAdd(CasMul(CasSecondConstant(), y2), CasMul(CasFirstConstant(), y1));
  if (yp != nullptr) right = CasSub(right, yp);
  CasFreeTree(d);
  *found = 1;
  return CasNewUnary(kOpList, dsolve::Equation(Copy(y), right));
}

namespace {

// Divides by the coefficient of y'' and leaves the right side in *d: 2y'' - 6y' + 4y - 8x gives P
// = -3, Q = 2 and *d = 4x. On 0 the equation in *d is untouched and P and Q are null. With
// constant set, P and Q must be free of x and y; without it they may depend on x. The value 2
// occurs only with constant set and means *d is already the solution.
int SecondForm(CasNode** d, CasNode** P, CasNode** Q, const CasNode* x, const CasNode* y, uint8_t* found,
                        bool constant) {
  *found = 0;
  *P = *Q = nullptr;
  CasNode* a = nullptr;
  CasNode* b = nullptr;
  if (!dsolve::LinearIn(*d, y, 2, &a, &b)) return 0;
  if (b == nullptr) {
    CasFreeTree(a);
    if (!constant) return 0;
    CasFreeTree(*d);
    *d = PolynomialSolution(x, y, 2);
    *found = 2;
    return 2;
  }
  CasNode* r = CasDiv(b, a);
  auto acceptable = [&](const CasNode* c) { return constant ? dsolve::FreeOf(c, x, y) : !dsolve::HasFunction(c, y); };
  CasNode* rest = nullptr;
  bool ok = dsolve::LinearIn(r, y, 1, P, &rest) && acceptable(*P);
  CasFreeTree(r);
  if (ok && rest == nullptr) {
    *Q = CasIntZero();
    CasFreeTree(*d);
    *d = CasIntZero();
    *found = 1;
    return 1;
  }
  CasNode* R = nullptr;
  ok = ok && dsolve::LinearIn(rest, y, 0, Q, &R) && acceptable(*Q) && (R == nullptr || !dsolve::HasFunction(R, y));
  CasFreeTree(rest);
  if (!ok) {
    CasFreeTree(*P);
    CasFreeTree(*Q);
    CasFreeTree(R);
    *P = *Q = nullptr;
    return 0;
  }
  CasFreeTree(*d);
  *d = R == nullptr ? CasIntZero() : dsolve::Negate(R);
  *found = 1;
  return 1;
}

}  // namespace

int CasDSolveConstantSecondForm(CasNode** d, CasNode** P, CasNode** Q, const CasNode* x, const CasNode* y,
                                uint8_t* found) {
  return SecondForm(d, P, Q, x, y, found, true);
}

int CasDSolveLinearSecondForm(CasNode** d, CasNode** P, CasNode** Q, const CasNode* x, const CasNode* y,
                              uint8_t* found) {
  return SecondForm(d, P, Q, x, y, found, false);
}

CasNode* CasDSolveConstantSecond(CasNode* d, const CasNode* x, const CasNode* y, uint8_t* found) {
  *found = 0;
  // The splitting rewrites its argument, so it works on a copy and d stays intact for the failure
  // returns.
  CasNode* R = Copy(d);
  CasNode *P, *Q;
  uint8_t form = 0;
  CasDSolveConstantSecondForm(&R, &P, &Q, x, y, &form);
  if (form == 2) {
    CasFreeTree(d);
    *found = 1;
    return R;
  }
  if (form == 0) {
    CasFreeTree(R);
    return d;
  }
  CasNode* poly = CasAdd(CasAdd(CasPow(Copy(x), Int(2)), CasMul(P, Copy(x))), Q);
  std::vector<CasNode*> roots = dsolve::RootsOf(dsolve::CharacteristicRoots(poly, x), x);
  if (roots.empty() || roots.size() > 2) {
    dsolve::FreeAll(roots);
    CasFreeTree(R);
    return d;
  }
  CasNode* y1 = nullptr;
  CasNode* y2 = nullptr;
  if (roots.size() == 1) {
    y1 = dsolve::Exp(CasMul(Copy(roots[0]), Copy(x)));
    y2 = CasMul(Copy(x), Copy(y1));
  } else {
    CasNode* pair = CasNewBinary(kOpList, Copy(roots[0]), Copy(roots[1]));
    if (CasDSolveConjugatePair(&pair)) {
      CasDSolveOscillatingPair(pair, x, &y1, &y2);
    } else {
      y1 = dsolve::Exp(CasMul(Copy(roots[0]), Copy(x)));
      y2 = dsolve::Exp(CasMul(Copy(roots[1]), Copy(x)));
    }
    CasFreeTree(pair);
  }
  dsolve::FreeAll(roots);
  // The Wronskian y1·y2' - y2·y1'. For y'' - 3y' + 2y = 4x with y1 = e^x and y2 = e^(2x) it is
  // e^(3x), and the integrals below give yp = 2x + 3. R is divided by it, so a zero stops the
  // method.
  CasNode* W = dsolve::Smallest(CasSub(CasMul(Copy(y1), CasDSolveDerivative(Copy(y2), x)),
                                          CasMul(Copy(y2), CasDSolveDerivative(Copy(y1), x))));
  if (dsolve::IsIntZero(W)) {
    for (CasNode* t : {W, y1, y2, R}) CasFreeTree(t);
    return d;
  }
  CasNode* Rw = dsolve::Smallest(CasDiv(R, W));
  CasNode* first = CasMul(Copy(y1), CasDSolveIntegrate(dsolve::Negate(CasMul(Copy(y2), Copy(Rw))), x));
  CasNode* second = CasMul(Copy(y2), CasDSolveIntegrate(CasMul(Copy(y1), Rw), x));
  CasNode* yp = dsolve::Smallest(CasAdd(first, second));
  CasNode* H = CasAdd(CasMul(CasSecondConstant(), y2), CasMul(CasFirstConstant(), y1));
  CasFreeTree(d);
  *found = 1;
  return CasNewUnary(kOpList, dsolve::Equation(Copy(y), CasAdd(yp, H)));
}

// The pair [2, 3] gives e^(2x)·cos 3x and e^(2x)·sin 3x. The pair is only read; the caller owns
// both results.
void CasDSolveOscillatingPair(const CasNode* pair, const CasNode* x, CasNode** cosPart, CasNode** sinPart) {
  CasNode* growth = dsolve::Exp(CasMul(Copy(Arg(pair, 0)), Copy(x)));
  CasNode* angle = CasMul(Copy(Arg(pair, 1)), Copy(x));
  *cosPart = CasMul(Copy(growth), Fn(kOpCos, Copy(angle)));
  *sinPart = CasMul(growth, Fn(kOpSin, angle));
}

CasNode* CasDSolveSecondOrder(CasNode* d, const CasNode* x, const CasNode* y, uint8_t* found) {
  using Method = CasNode* (*)(CasNode*, const CasNode*, const CasNode*, uint8_t*);
  // For y'' - 3y' + 2y = 0 the Euler attempt finds -3x^2 before y', and -3x^2/x is not constant,
  // so the equation passes on to CasDSolveConstantSecond.
  static constexpr Method kChain[] = {CasDSolveEulerSecond, CasDSolveConstantSecond, CasDSolveReduceOrder};
  *found = 0;
  for (Method method : kChain) {
    d = method(d, x, y, found);
    if (*found != 0) return CasDSolveToEquations(d, y);
  }
  return d;
}
