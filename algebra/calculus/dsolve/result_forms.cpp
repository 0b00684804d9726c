// A method's result made into solution equations, the unsolved forms
// returned when no method applies, and the tidying of the arbitrary
// constants after a solve.
#include "algebra/calculus/dsolve/arbitrary_constants.h"
#include "algebra/calculus/dsolve/dsolve.h"
#include "algebra/calculus/dsolve/dsolve_internal.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/signs/sign_functions.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/polynomial/terms/polynomial_terms.h"

using dsolve::Arg;
using dsolve::Has;
using dsolve::Is;

namespace {

// The terms of an expanded expression; anything but a sum is one term.
std::vector<CasNode*> Terms(CasNode* e) {
  // Either way the caller owns the terms afterwards; a sum is taken apart.
  if (Is(e, kOpSum)) return dsolve::TakeArgs(e);
  return {e};
}

// A null side means that nothing has been collected yet, which avoids starting from 0 + term.
CasNode* AddTo(CasNode* side, CasNode* term) { return side == nullptr ? term : CasAdd(side, term); }
CasNode* SubFrom(CasNode* side, CasNode* term) {
  return side == nullptr ? dsolve::Negate(term) : CasSub(side, term);
}
CasNode* OrZero(CasNode* side) { return side == nullptr ? CasIntZero() : side; }

bool IsConstantTerm(const CasNode* t) {
  // Numbers such as 5 or ln(2) pass; a term holding an arbitrary constant does not, even though it
  // may carry the flag.
  return (t->flags & kCasConstant) != 0 && !CasTreeHasOpcode2(t, kOpConst, kOpConstn);
}

// -1·const(n): a product of exactly the integer -1 and a const node.
bool IsMinusConst(const CasNode* t) {
  return Is(t, kOpProduct) && t->count == 2 && Is(Arg(t, 0), kOpInteger) && CasIsNegIntegerEqual(Arg(t, 0), 1) &&
         Is(Arg(t, 1), kOpConst);
}

}  // namespace

// Reads d as d = 0 and moves the terms without y to the right. Consumes d. Undefined and result
// words come back unchanged, and what can't be split, a single term or an expression with an
// integral, is set equal to 0 as a whole.
CasNode* CasDSolveToEquation(CasNode* d, const CasNode* y) {
  if (CasTreeHasOpcode2(d, kOpUndefined, kOpResultWord)) return d;
  if (!Is(d, kOpSum) || CasTreeHasOpcode(d, kOpIntegral)) return dsolve::Equation(d, CasIntZero());
  d = CasExpandSumTerms(d);
  CasNode* left = nullptr;
  CasNode* right = nullptr;
  bool lnOnLeft = false;
  for (CasNode* t : Terms(d)) {
    if (Has(t, y)) {
      lnOnLeft = lnOnLeft || CasTreeHasOpcode(t, kOpLn);
      left = AddTo(left, t);
    } else if (IsMinusConst(t) && (right == nullptr || (right->flags & kCasConstant) != 0)) {
      CasFreeTree(right);
      right = CasCopyTree(Arg(t, 1));
      CasFreeTree(t);
    } else if (right != nullptr && Is(right, kOpConst) && IsConstantTerm(t)) {
      CasFreeTree(t);
    } else {
      right = SubFrom(right, t);
    }
  }
  left = OrZero(left);
  right = OrZero(right);
  // Both sides change sign together, and then -c is renamed c, as the sign of an arbitrary
  // constant is free: -y = -x^2 + c becomes y = x^2 - c and then y = x^2 + c.
  if (CasHasLeadingMinus(left)) {
    left = dsolve::Negate(left);
    right = dsolve::Negate(right);
    CasNode* c = CasFirstConstant();
    CasNode* minusC = dsolve::Negate(CasCopyTree(c));
    CasReplaceAndReevaluate(&right, minusC, c);
    CasFreeTree(minusC);
    CasFreeTree(c);
  }
  // Raising e to both sides removes the logarithm: ln(y) = x + c becomes y = e^(x + c).
  if (lnOnLeft) {
    left = CasPow(CasEuler(), left);
    right = CasPow(CasEuler(), right);
    // The power may come out as a sum. From ln(y + 1) the left side is y + 1, and the 1 moves over
    // to leave y alone.
    if (Is(left, kOpSum)) {
      CasNode* kept = nullptr;
      for (CasNode* t : dsolve::TakeArgs(left)) {
        if (Has(t, y)) kept = AddTo(kept, t);
        else right = CasSub(right, t);
      }
      left = OrZero(kept);
    }
  }
  return dsolve::Equation(left, right);
}

CasNode* CasDSolveToEquations(CasNode* result, const CasNode* y) {
  if (Is(result, kOpList)) {
    if (result->count == 0) return result;
    std::vector<CasNode*> items;
    // Items may be equations already or plain differences; turning each into a difference first
    // lets both take the same path.
    for (CasNode* e : dsolve::TakeArgs(result)) items.push_back(CasDSolveToEquation(CasEquationToDifference(e), y));
    return dsolve::Build(kOpList, items);
  }
  return CasDSolveToEquation(CasEquationToDifference(result), y);
}

// The highest derivative stays on the left: k = 0, 1, 2 stand for y', y'', y'''. With k = 1, y'' +
// y - x becomes y'' = x - y; a term in y' alone goes to the right as well.
CasNode* CasDSolveUnsolvedForm(CasNode* d, const CasNode* y, int k) {
  if (CasTreeHasOpcode2(d, kOpUndefined, kOpResultWord)) return d;
  if (!Is(d, kOpSum) || CasTreeHasOpcode(d, kOpIntegral)) return dsolve::Equation(d, CasIntZero());
  CasNode* D = k == 0 ? CasMakeFirstDerivative(y) : k == 1 ? CasMakeSecondDerivative(y) : CasMakeThirdDerivative(y);
  CasNode* left = nullptr;
  CasNode* right = nullptr;
  for (CasNode* t : dsolve::TakeArgs(d)) {
    if (Has(t, D)) left = AddTo(left, t);
    else right = SubFrom(right, t);
  }
  CasFreeTree(D);
  return dsolve::Equation(OrZero(left), OrZero(right));
}

CasNode* CasDSolveUnsolvedForms(CasNode* expr, const CasNode* y, int k) {
  // The null test has to come first, since the other two read the node.
  if (expr == nullptr || CasIsLeafOpcode(expr->opcode) || expr->count == 0) return expr;
  if (!Is(expr, kOpList)) return CasDSolveUnsolvedForm(expr, y, k);
  std::vector<CasNode*> items;
  for (CasNode* e : dsolve::TakeArgs(expr)) items.push_back(CasDSolveUnsolvedForm(e, y, k));
  return dsolve::Build(kOpList, items);
}

CasNode* CasDSolveTidyConstants(CasNode* list, int order) {
  if (order < 1 || order > 3) return CasFreeAndResultWord(list, kCasErrDomain);
  // Goes down to k = 0 last, because that step can also drop sign twins, which should be compared
  // after the other constants are absorbed.
  for (int k = order - 1; k >= 0; --k) list = CasDSolveAbsorbExpConstant(list, k);
  return list;
}

namespace {

// A side with every power of e^c written as the same power of c, or null
// when c occurs other than through e^c.
CasNode* AbsorbSide(const CasNode* side, const CasNode* c, const CasNode* expC) {
  // The side is read as a polynomial in e^c and rebuilt with c in its place: x·e^c becomes c·x,
  // and e^(2c) becomes c^2. A c left in the terms, as in x + c, would then mix the old constant
  // with the new one, so that side is refused.
  CasNode* terms = CasPolynomialTermsNoExpand(CasDSolveFlatten(CasCopyTree(side)), expC);
  if (!Is(terms, kOpList) || Has(terms, c)) {
    CasFreeTree(terms);
    return nullptr;
  }
  return CasPolynomialFromTerms(terms, CasCopyTree(c));
}

}  // namespace

CasNode* CasDSolveAbsorbExpConstant(CasNode* list, int k) {
  if (!Is(list, kOpList)) return list;
  CasNode* c = CasConstantNode(CasGetConstantCounter() + k);
  CasNode* expC = CasPow(CasEuler(), CasCopyTree(c));
  std::vector<CasNode*> items;
  for (CasNode* e : dsolve::TakeArgs(list)) {
    if (Is(e, kOpEqual) && e->count == 2) {
      CasNode* left = AbsorbSide(Arg(e, 0), c, expC);
      // A left side with c outside e^c leaves the equation as it was, the right side included. A
      // side without c passes, so y = x·e^c is handled through its left side y.
      if (left != nullptr) {
        CasNode* right = AbsorbSide(Arg(e, 1), c, expC);
        if (right == nullptr) right = CasCopyTree(Arg(e, 1));
        CasFreeTree(e);
        e = dsolve::Equation(left, right);
      }
    }
    items.push_back(e);
  }
  CasFreeTree(expC);
  CasFreeTree(c);
  CasNode* result = dsolve::Build(kOpList, items);
  if (k == 0 && CasDSolveForcedComplex() != 0) result = CasDSolveDropSignTwins(result, 0);
  return result;
}

// Two equations that differ only by c -> -c describe the same family, so one of them is kept.
// Consumes list.
CasNode* CasDSolveDropSignTwins(CasNode* list, int k) {
  if (!Is(list, kOpList)) return list;
  CasNode* c = CasConstantNode(CasGetConstantCounter() + k);
  CasNode* minusC = dsolve::Negate(CasCopyTree(c));
  std::vector<CasNode*> pending = dsolve::TakeArgs(list);
  CasNode* result = dsolve::EmptyList();
  for (size_t i = 0; i < pending.size(); ++i) {
    CasNode* e = pending[i];
    if (e == nullptr) continue;
    if (!Is(e, kOpEqual)) {
      CasAppendArg(result, e);
      continue;
    }
    // Looking only at later entries is enough, since earlier ones were already compared with e.
    // Entries merged away are set to null and skipped.
    for (size_t j = i + 1; j < pending.size(); ++j) {
      if (pending[j] == nullptr || !Is(pending[j], kOpEqual)) continue;
      CasNode* flipped = CasCopyTree(pending[j]);
      CasReplaceAndReevaluate(&flipped, c, minusC);
      bool twin = CasTreesEqual(flipped, e) != 0;
      CasFreeTree(flipped);
      if (!twin) continue;
      // The smaller tree survives: of y = -c·x and y = c·x the second is kept. It takes the place
      // of e, so the remaining entries are compared with it; on equal size the earlier one stays.
      if (CasTreeSize(pending[j]) < CasTreeSize(e)) {
        CasFreeTree(e);
        e = pending[j];
      } else {
        CasFreeTree(pending[j]);
      }
      pending[j] = nullptr;
    }
    CasAppendUnique(result, e);
  }
  CasFreeTree(minusC);
  CasFreeTree(c);
  return result;
}
