// Second-order equations brought down to what the other methods solve: the
// reduction of order through p = y' (equations without x, or without y),
// and the removal of the first derivative from a linear equation with
// variable coefficients through y = u·μ.
#include "algebra/calculus/dsolve/arbitrary_constants.h"
#include "algebra/calculus/dsolve/dsolve.h"
#include "algebra/calculus/dsolve/dsolve_internal.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/core/tree/tree_shorthands.h"

using dsolve::Arg;
using dsolve::Has;
using dsolve::Is;

namespace {


// The constant counter raised by one while it lives (the second integration
// of a reduction of order names its constant const(counter + 1)); put back
// on every exit, a raise included.
class RaisedCounter {
 public:
  // The second integration needs a constant different from the one already inside the slopes. For
  // y'' = 2x the first step gives y' = x^2 + c, the second x^3/3 + c·x plus the next constant. The
  // old value is saved before the counter is set.
  RaisedCounter() : saved_(CasGetConstantCounter()) { CasSetConstantCounter(static_cast<uint16_t>(saved_ + 1)); }
  ~RaisedCounter() { CasSetConstantCounter(saved_); }
  // A copy would put the counter back a second time, so copying is ruled out.
  RaisedCounter(const RaisedCounter&) = delete;
  RaisedCounter& operator=(const RaisedCounter&) = delete;

 private:
  uint16_t saved_;
};

// A list of the trees, for a temporary variable fresh against all of them.
CasNode* ListOf(std::initializer_list<const CasNode*> trees) {
  CasNode* list = dsolve::EmptyList();
  for (const CasNode* t : trees) CasAppendArg(list, Copy(t));
  return list;
}

}  // namespace

// Solves for p = y' first, then solves each resulting y' = s for y. Works on a copy of d, so that
// d can be returned whole from each failing exit.
CasNode* CasDSolveReduceOrder(CasNode* d, const CasNode* x, const CasNode* y, uint8_t* found) {
  *found = 0;
  const bool autonomous = !Has(d, x);
  // An equation without x says nothing about the name of x, so x and y are listed beside d to keep
  // p distinct from both.
  CasNode* avoid = ListOf({d, x, y});
  dsolve::TempVariable p(avoid);
  CasFreeTree(avoid);
  if (!p) return d;
  CasNode* eq = Copy(d);
  {
    CasNode* y2 = CasMakeSecondDerivative(y);
    CasNode* pPrime = CasMakeFirstDerivative(p.get());
    // Without x, p is taken as a function of y, and the chain rule gives y'' = dp/dy·y' = p·p'. So
    // y·y'' = y'^2 turns into y·p·p' = p^2. Otherwise p depends on x and y'' is just p'.
    CasNode* replacement = autonomous ? CasMul(pPrime, Copy(p.get())) : pPrime;
    CasReplaceSubtree(&eq, y2, replacement);
    CasFreeTree(replacement);
    CasFreeTree(y2);
    CasNode* y1 = CasMakeFirstDerivative(y);
    CasSubstituteAndReevaluate(&eq, y1, p.get());
    CasFreeTree(y1);
  }
  // With x as the variable, a remaining y would be a second unknown, as in y'' + x·y = 0.
  if (!autonomous && Has(eq, y)) {
    CasFreeTree(eq);
    return d;
  }
  uint8_t ok = 0;
  CasNode* first = CasDSolveFirstOrder(eq, autonomous ? y : x, p.get(), &ok);
  if (ok == 0) {
    CasFreeTree(first);
    return d;
  }
  if (!Is(first, kOpList)) first = CasNewUnary(kOpList, first);
  CasNode* yPrime = CasMakeFirstDerivative(y);
  CasSubstituteAndReevaluate(&first, p.get(), yPrime);
  // Each first integral solved for y'.
  CasNode* slopes = dsolve::EmptyList();
  bool solved = true;
  for (CasNode* e : dsolve::TakeArgs(first)) {
    // TakeArgs has handed over the elements, so after a failure the loop runs on just to free the
    // rest.
    if (!solved) {
      CasFreeTree(e);
      continue;
    }
    CasNode* s = nullptr;
    {
      CasDSolveUserComplexScope user;
      s = dsolve::Solved(CasEquationToDifference(e), yPrime);
    }
    // One first integral that can't be solved for y' gives up the whole reduction; a partial list
    // would lose solutions.
    if (!Is(s, kOpList) || s->count == 0) {
      CasFreeTree(s);
      solved = false;
      continue;
    }
    for (CasNode* item : dsolve::TakeArgs(s)) {
      // A slope counts only as y' = s with s free of y'. A first integral y'^2 = c can give two
      // slopes, √c and -√c, each integrated on its own.
      if (Is(item, kOpEqual) && item->count == 2 && CasTreesEqual(Arg(item, 0), yPrime) && !Has(Arg(item, 1), yPrime))
        CasAppendArg(slopes, item);
      else {
        CasFreeTree(item);
        solved = false;
      }
    }
  }
  CasFreeTree(yPrime);
  if (!solved) {
    CasFreeTree(slopes);
    return d;
  }
  CasNode* result = dsolve::EmptyList();
  {
    // The block ends before the function returns, so the raised counter covers these second
    // integrations and nothing after them.
    RaisedCounter raised;
    for (CasNode* s : dsolve::TakeArgs(slopes)) {
      if (!solved) {
        CasFreeTree(s);
        continue;
      }
      CasNode* r = CasDSolveFirstOrder(CasEquationToDifference(s), x, y, &ok);
      if (ok == 0) {
        CasFreeTree(r);
        solved = false;
        continue;
      }
      if (!Is(r, kOpList)) r = CasNewUnary(kOpList, r);
      for (CasNode* e : dsolve::TakeArgs(r)) CasAppendArg(result, e);
    }
  }
  if (!solved) {
    CasFreeTree(result);
    return d;
  }
  CasFreeTree(d);
  *found = 1;
  return result;
}

// With y = u·μ the coefficient of u' is 2μ' + P·μ, which vanishes for μ = e^(-∫P/2 dx). For y'' +
// (2/x)·y' + y = 0, μ = 1/x and the equation left is u'' + u = 0.
CasNode* CasDSolveRemoveFirstDerivative(CasNode* d, const CasNode* x, const CasNode* y, uint8_t* found) {
  *found = 0;
  // R starts as the whole equation; the call below splits it into y'' + P·y' + Q·y = R. When form
  // is 0 only R is left to free.
  CasNode* R = Copy(d);
  CasNode *P, *Q;
  uint8_t form = 0;
  CasDSolveLinearSecondForm(&R, &P, &Q, x, y, &form);
  if (form == 0) {
    CasFreeTree(R);
    return d;
  }
  CasNode* I = CasDSolveIntegrate(CasDiv(Copy(P), CasIntTwo()), x);
  if (CasTreeHasOpcode(I, kOpIntegral) || dsolve::HoldsUnfinished(I)) {
    for (CasNode* t : {I, P, Q, R}) CasFreeTree(t);
    return d;
  }
  // Dropping abs changes μ by a constant sign at most where its argument keeps its sign, and u
  // takes up that factor.
  CasNode* mu = dsolve::Exp(dsolve::Negate(dsolve::WithoutAbs(I)));
  CasNode* avoid = ListOf({d, x, y});
  dsolve::TempVariable u(avoid);
  CasFreeTree(avoid);
  if (!u) {
    for (CasNode* t : {mu, P, Q, R}) CasFreeTree(t);
    return d;
  }
  CasNode* mu1 = CasDSolveDerivative(Copy(mu), x);
  CasNode* mu2 = CasDSolveDerivative(Copy(mu1), x);
  CasNode* U = Copy(u.get());
  CasNode* U1 = CasMakeFirstDerivative(u.get());
  CasNode* U2 = CasMakeSecondDerivative(u.get());
  CasNode* yd1 = CasAdd(CasMul(Copy(U1), Copy(mu)), CasMul(Copy(U), Copy(mu1)));
  // Product rule, y'' = u''·μ + 2u'·μ' + u·μ''. This uses up U1 and mu1, so y' has to be built
  // before it. U and mu live on for the next line, and mu also for the way back from u to y.
  CasNode* yd2 = CasAdd(CasAdd(CasMul(U2, Copy(mu)), CasMul(CasMul(CasIntTwo(), U1), mu1)), CasMul(Copy(U), mu2));
  CasNode* eq = CasSub(CasAdd(CasAdd(yd2, CasMul(P, yd1)), CasMul(Q, CasMul(U, Copy(mu)))), R);
  eq = dsolve::Smallest(eq);
  uint8_t ok = 0;
  CasNode* r = CasDSolveSecondOrder(eq, x, u.get(), &ok);
  if (ok == 0) {
    CasFreeTree(r);
    CasFreeTree(mu);
    return d;
  }
  const CasNode* single = Is(r, kOpList) && r->count == 1 ? Arg(r, 0) : r;
  if (Is(single, kOpEqual) && single->count == 2 && CasTreesEqual(Arg(single, 0), u.get())) {
    // The right side is copied before r is freed, because single points into r.
    CasNode* f = Copy(Arg(single, 1));
    CasFreeTree(r);
    r = CasNewUnary(kOpList, dsolve::Equation(Copy(y), CasMul(f, mu)));
  } else {
    // A result not of the form u = f gets y/μ in place of u, and stays implicit.
    CasNode* back = CasDiv(Copy(y), mu);
    CasSubstituteAndReevaluate(&r, u.get(), back);
    CasFreeTree(back);
  }
  CasFreeTree(d);
  *found = 1;
  return CasDSolveToEquations(r, y);
}
