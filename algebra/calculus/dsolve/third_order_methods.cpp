// Third-order equations: the Euler equation (constant coefficients in
// t = ln x) and the linear equation with coefficients free of x. Both end in
// the characteristic polynomial: its roots completed by the cubic root
// finder, three fundamental solutions and a particular solution by variation
// of parameters.
#include "algebra/calculus/dsolve/arbitrary_constants.h"
#include "algebra/calculus/dsolve/dsolve.h"
#include "algebra/calculus/dsolve/dsolve_internal.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/tree/constants.h"
#include "algebra/matrix/eigen/cubic_roots.h"
#include "algebra/numbers/exact/kernel_real.h"
#include "algebra/core/tree/tree_shorthands.h"

using dsolve::Arg;
using dsolve::Has;
using dsolve::Is;

namespace {

CasNode* Int(int32_t v) { return CasNewIntegerFromInt32(v); }
// The tree builders take over their operands, so a borrowed tree goes in as a copy here and
// throughout the file.
CasNode* Cube(const CasNode* x) { return CasPow(Copy(x), Int(3)); }
CasNode* Square(const CasNode* x) { return CasPow(Copy(x), Int(2)); }
// e^(r·x)
CasNode* ExpRx(const CasNode* r, const CasNode* x) { return dsolve::Exp(CasMul(Copy(r), Copy(x))); }


// A root as the exponent of a real fundamental solution: its real part when
// its imaginary part is decimal noise below 1e-6, the root itself otherwise.
CasNode* RealExponent(const CasNode* r) {
  if (!CasTreeHasComplex(r)) return Copy(r);
  CasNode* im = CasImagPart(Copy(r));
  // Only a decimal imaginary part can count as noise; an exact one is kept however small it is.
  bool noise = Is(im, kOpReal) && CasRealIsBelowMicro(CasRealValue(im));
  CasFreeTree(im);
  return noise ? CasRealPart(Copy(r)) : Copy(r);
}

}  // namespace

// One term of the particular solution: ⅇ^(ri·x) times the integral of
// ⅇ^(-ri·x)·R/((ri-rj)(ri-rk)). The three roots must be distinct, or the divisor is zero. All
// arguments are borrowed.
CasNode* CasDSolveParticularTerm(const CasNode* R, const CasNode* ri, const CasNode* rj, const CasNode* rk,
                                 const CasNode* x) {
  CasNode* integrand = CasDiv(CasMul(ExpRx(dsolve::Negate(Copy(ri)), x), Copy(R)),
                              CasMul(CasSub(Copy(ri), Copy(rj)), CasSub(Copy(ri), Copy(rk))));
  return CasMul(ExpRx(ri, x), CasDSolveIntegrate(integrand, x));
}

// Returns yp for the equation with R on the right side, although R stands on the left of the
// equation being solved; the caller therefore subtracts it. Passing only r1 means a triple root,
// and passing r1 and r2 means that r1 is simple and r2 is double. Null when there is no R.
CasNode* CasDSolveThirdParticular(const CasNode* R, const CasNode* r1, const CasNode* r2, const CasNode* r3,
                                  const CasNode* x) {
  if (R == nullptr || r1 == nullptr) return nullptr;
  auto X = [&] { return Copy(x); };
  if (r2 != nullptr && r3 != nullptr) {
    CasNode* yp = nullptr;
    const CasNode* roots[3] = {r1, r2, r3};
    for (int i = 0; i < 3 && yp == nullptr; ++i) {
      CasNode* probe = CasAdd(Copy(R), ExpRx(roots[i], x));
      // When R is exactly -ⅇ^(ri·x), one term is enough: the other two integrals give multiples of
      // ⅇ^(ri·x), which the homogeneous solution already covers. The indices modulo 3 pick the
      // other two roots, so i=1 uses 2 and 0.
      if (dsolve::IsIntZero(probe)) yp = CasDSolveParticularTerm(R, roots[i], roots[(i + 1) % 3], roots[(i + 2) % 3], x);
      CasFreeTree(probe);
    }
    if (yp == nullptr)
      yp = dsolve::Smallest(CasAdd(CasAdd(CasDSolveParticularTerm(R, r1, r2, r3, x),
                                             CasDSolveParticularTerm(R, r2, r3, r1, x)),
                                      CasDSolveParticularTerm(R, r3, r1, r2, x)));
    return CasDSolveSmallerExpanded(CasDSolveSimplify(yp));
  }
  if (r2 != nullptr) {
    // s is r1-r2 and s2 is its square, written out. The terms t1 and t2 copy what a later term
    // still needs; the last use of each, s2 in t2 and s in t3, takes the tree itself, so the order
    // of the three matters.
    CasNode* s = CasSub(Copy(r1), Copy(r2));
    CasNode* s2 = CasSub(CasAdd(Square(r1), Square(r2)), CasMul(CasIntTwo(), CasMul(Copy(r1), Copy(r2))));
    CasNode* t1 = CasMul(ExpRx(r1, x), CasDSolveIntegrate(
                                           CasDiv(CasMul(Copy(R), ExpRx(dsolve::Negate(Copy(r1)), x)), Copy(s2)), x));
    CasNode* t2 = CasMul(ExpRx(r2, x),
                         CasDSolveIntegrate(CasDiv(CasMul(CasMul(CasSub(CasMul(Copy(s), X()), CasIntOne()),
                                                                 ExpRx(dsolve::Negate(Copy(r2)), x)),
                                                          Copy(R)),
                                                   s2),
                                            x));
    CasNode* t3 = CasMul(CasMul(X(), ExpRx(r2, x)),
                         CasDSolveIntegrate(CasDiv(CasMul(ExpRx(dsolve::Negate(Copy(r2)), x), dsolve::Negate(Copy(R))), s),
                                            x));
    return dsolve::Smallest(CasAdd(CasAdd(t1, t2), t3));
  }
  // For a triple root the kernel (x-u)²/2 is multiplied out into u²/2, -x·u and x²/2, one product
  // per term. f is copied twice and used up in t3.
  CasNode* f = CasMul(ExpRx(dsolve::Negate(Copy(r1)), x), Copy(R));
  CasNode* t1 = CasMul(ExpRx(r1, x), CasDSolveIntegrate(CasMul(CasHalf(), CasMul(Square(x), Copy(f))), x));
  CasNode* t2 = CasMul(CasMul(X(), ExpRx(r1, x)), CasDSolveIntegrate(dsolve::Negate(CasMul(X(), Copy(f))), x));
  CasNode* t3 = CasMul(CasMul(Square(x), ExpRx(r1, x)), CasDSolveIntegrate(CasMul(CasHalf(), f), x));
  return dsolve::Smallest(CasAdd(CasAdd(t1, t2), t3));
}

void CasDSolveThirdBasis(CasNode* const roots[3], const CasNode* x, CasNode** y1, CasNode** y2, CasNode** y3) {
  // The first two indices are the candidate pair and the third is the root left over.
  static constexpr int kPairs[3][3] = {{1, 2, 0}, {0, 2, 1}, {1, 0, 2}};
  for (const auto& pairing : kPairs) {
    CasNode* pair = CasNewBinary(kOpList, Copy(roots[pairing[0]]), Copy(roots[pairing[1]]));
    // On success the list holds alpha and beta instead of the two roots. The remaining root gives
    // y1 and the pair gives y2 and y3, so roots 0, ⅈ and -ⅈ lead to 1, cos(x) and sin(x) in that
    // order.
    if (CasDSolveConjugatePair(&pair)) {
      CasNode* r = RealExponent(roots[pairing[2]]);
      *y1 = ExpRx(r, x);
      CasFreeTree(r);
      CasDSolveOscillatingPair(pair, x, y2, y3);
      CasFreeTree(pair);
      return;
    }
    CasFreeTree(pair);
  }
  CasNode** out[3] = {y1, y2, y3};
  // No pair was found, so each root gives its own exponential, in the order of the roots.
  for (int i = 0; i < 3; ++i) {
    CasNode* r = RealExponent(roots[i]);
    *out[i] = ExpRx(r, x);
    CasFreeTree(r);
  }
}

// Here x is both the unknown of the polynomial and the independent variable of the solution.
// Callers give up the polynomial but keep R and free it themselves. Null means that no solution
// was built.
CasNode* CasDSolveCharacteristic(CasNode* polynomial, const CasNode* R, const CasNode* x, const CasNode* y) {
  CasNode* S = dsolve::CharacteristicRoots(Copy(polynomial), x);
  if (Is(S, kOpResultWord)) {
    CasFreeTree(S);
    CasFreeTree(polynomial);
    return nullptr;
  }
  S = CasCompleteCubicRoots(S, polynomial, x);
  if (S == nullptr) return nullptr;
  // The list holds distinct roots, so its length tells the multiplicities: three simple roots, one
  // simple and one double, or one triple.
  std::vector<CasNode*> roots = dsolve::RootsOf(S, x);
  if (roots.empty() || roots.size() > 3) {
    dsolve::FreeAll(roots);
    return nullptr;
  }
  CasNode *y1, *y2, *y3, *yp;
  if (roots.size() == 3) {
    yp = CasDSolveThirdParticular(R, roots[0], roots[1], roots[2], x);
    CasNode* const three[3] = {roots[0], roots[1], roots[2]};
    CasDSolveThirdBasis(three, x, &y1, &y2, &y3);
  } else if (roots.size() == 2) {
    yp = CasDSolveThirdParticular(R, roots[0], roots[1], nullptr, x);
    y1 = ExpRx(roots[0], x);
    y2 = ExpRx(roots[1], x);
    // The double root has to be roots[1], as in the call above. For (r-2)(r-1)² the roots 2, 1
    // give ⅇ^(2x), ⅇ^x and x·ⅇ^x.
    y3 = CasMul(Copy(x), ExpRx(roots[1], x));
  } else {
    yp = CasDSolveThirdParticular(R, roots[0], nullptr, nullptr, x);
    y1 = ExpRx(roots[0], x);
    y2 = CasMul(Copy(x), ExpRx(roots[0], x));
    y3 = CasMul(Square(x), ExpRx(roots[0], x));
  }
  dsolve::FreeAll(roots);
  CasNode* right =
      CasAdd(CasAdd(CasMul(CasThirdConstant(), y3), CasMul(CasSecondConstant(), y2)), CasMul(CasFirstConstant(), y1));
  // R stands on the left side of the equation, so its particular solution enters with a minus
  // sign.
  if (yp != nullptr) right = CasSub(right, yp);
  return CasNewUnary(kOpList, dsolve::Equation(Copy(y), right));
}

// Solves the equation in t=ln(x), but keeps the name x for t between the two substitutions. On
// failure d goes back to the caller and *found must be 0, since the next method depends on it.
CasNode* CasDSolveEulerThird(CasNode* d, const CasNode* x, const CasNode* y, uint8_t* found) {
  CasNode *A2, *A1, *A0, *R;
  if (CasDSolveEulerForm(&d, x, y, found, &A2, &A1, &A0, &R, 3) == 0) return d;
  // x^3 + (A2 - 3)·x^2 + (A1 + 2 - A2)·x + A0
  CasNode* square = CasMul(CasSub(Copy(A2), Int(3)), Square(x));
  // With x=ⅇ^t, x³y''' turns into r(r-1)(r-2) and x²y'' into r(r-1), which gives these
  // coefficients. For A2=3, A1=1 and A0=0 the result is r³. A2 is used up here, after the copy
  // taken for the square term.
  CasNode* linear = CasMul(CasSub(CasAdd(A1, Int(2)), A2), Copy(x));
  CasNode* poly = CasAdd(CasAdd(CasAdd(Cube(x), square), linear), A0);
  if (R != nullptr) {
    CasNode* ex = dsolve::Exp(Copy(x));
    // R is still written in the old variable, so x becomes ⅇ^x before the integrals are formed.
    CasSubstituteAndReevaluate(&R, x, ex);
    CasFreeTree(ex);
  }
  CasNode* result = CasDSolveCharacteristic(poly, R, x, y);
  CasFreeTree(R);
  // A solution with an integral left in it is given up, and the caller gets the equation back.
  if (result == nullptr || CasTreeHasOpcode(result, kOpIntegral)) {
    CasFreeTree(result);
    return d;
  }
  CasNode* lnx = CasEvaluate(CasNewUnary(kOpLn, Copy(x)));
  // Going back from t turns ⅇ^(r·x) into x^r and the factor x of a repeated root into ln(x).
  CasSubstituteAndReevaluate(&result, x, lnx);
  CasFreeTree(lnx);
  CasFreeTree(d);
  *found = 1;
  return result;
}

// Peels off y''', y'', y' and y in turn and returns the same code it stores in *found: 0 for no
// match, 1 for coefficients and R filled in, 2 for an equation solved at once. Only with 2 is *d
// replaced; the outputs are then still null.
int CasDSolveConstantThirdForm(CasNode** d, CasNode** a2, CasNode** a1, CasNode** a0, CasNode** R, const CasNode* x,
                               const CasNode* y, uint8_t* found) {
  *found = 0;
  *a2 = *a1 = *a0 = *R = nullptr;
  CasNode* a = nullptr;
  CasNode* b = nullptr;
  if (!dsolve::LinearIn(*d, y, 3, &a, &b)) return 0;
  // Nothing besides y''' means y'''=0, so *d becomes y minus a quadratic in x with the three
  // constants.
  if (b == nullptr) {
    CasFreeTree(a);
    CasFreeTree(*d);
    *d = CasSub(Copy(y), CasAdd(CasAdd(CasMul(CasFirstConstant(), Square(x)), CasMul(CasSecondConstant(), Copy(x))),
                                CasThirdConstant()));
    *found = 2;
    return 2;
  }
  // Dividing by the coefficient of y''' makes the polynomial monic, so coefficients that share a
  // factor depending on x can still qualify.
  CasNode* r = CasDiv(b, a);
  CasNode* rest = nullptr;
  // Each coefficient must be free of x and y: y'''+x·y''=0 fails here with a2=x. Once ok is false,
  // the later calls are skipped by the short circuit.
  bool ok = dsolve::LinearIn(r, y, 2, a2, &rest) && dsolve::FreeOf(*a2, x, y);
  CasFreeTree(r);
  if (ok && rest == nullptr) {
    *a1 = CasIntZero();
    *a0 = CasIntZero();
    *found = 1;
    return 1;
  }
  CasNode* rest2 = nullptr;
  ok = ok && dsolve::LinearIn(rest, y, 1, a1, &rest2) && dsolve::FreeOf(*a1, x, y);
  CasFreeTree(rest);
  if (ok && rest2 == nullptr) {
    *a0 = CasIntZero();
    *found = 1;
    return 1;
  }
  // R may depend on x but not on y; null stands for no such term.
  ok = ok && dsolve::LinearIn(rest2, y, 0, a0, R) && dsolve::FreeOf(*a0, x, y) && (*R == nullptr || !dsolve::HasFunction(*R, y));
  CasFreeTree(rest2);
  if (!ok) {
    // The caller does not free these after a 0, so partly filled outputs are released and cleared
    // here.
    for (CasNode** t : {a2, a1, a0, R}) {
      CasFreeTree(*t);
      *t = nullptr;
    }
    return 0;
  }
  *found = 1;
  return 1;
}

CasNode* CasDSolveConstantThird(CasNode* d, const CasNode* x, const CasNode* y, uint8_t* found) {
  *found = 0;
  // The form check may replace its argument, so it gets a copy and d can be returned unchanged on
  // failure.
  CasNode* work = Copy(d);
  CasNode *a2, *a1, *a0, *R;
  uint8_t form = 0;
  CasDSolveConstantThirdForm(&work, &a2, &a1, &a0, &R, x, y, &form);
  if (form == 2) {
    CasFreeTree(d);
    *found = 1;
    return work;
  }
  CasFreeTree(work);
  if (form == 0) return d;
  // The polynomial takes over a2, a1 and a0, which leaves only R to free afterwards.
  CasNode* poly = CasAdd(CasAdd(CasAdd(Cube(x), CasMul(a2, Square(x))), CasMul(a1, Copy(x))), a0);
  CasNode* result = CasDSolveCharacteristic(poly, R, x, y);
  CasFreeTree(R);
  // Unlike the Euler method, this one keeps a result that contains an unevaluated integral.
  if (result == nullptr) return d;
  CasFreeTree(d);
  *found = 1;
  return result;
}

// The second method relies on the first handing d back when it fails. With neither successful, the
// equation itself is the answer, solved for its highest derivative.
CasNode* CasDSolveThirdOrder(CasNode* d, const CasNode* x, const CasNode* y, uint8_t* found) {
  *found = 0;
  d = CasDSolveEulerThird(d, x, y, found);
  if (*found == 0) d = CasDSolveConstantThird(d, x, y, found);
  CasNode* r = *found != 0 ? CasDSolveToEquations(d, y) : CasDSolveUnsolvedForms(d, y, 2);
  // The answer is a list in either case, so a single equation is wrapped.
  return Is(r, kOpList) ? r : CasNewUnary(kOpList, r);
}
