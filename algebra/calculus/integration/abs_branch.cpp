// Integrands with one factor abs(u), u linear in the variable or an odd
// power of a linear w (r below the zero of w), met by the
// square-root method. That method would read abs(u) as the root (u²)^(1/2)
// and follow the branch where the root is u, right for u > 0 only. Instead
// f = abs(u)·h is integrated as u·h: with F an antiderivative of u·h on the
// whole line and r the zero of u, signum(u)·(F − F(r)) is one of f on both
// sides of r and continuous at r (where f has a pole at r, signum(u)·F). A
// term c·u^k of F is written c·u^(k−1)·abs(u) (c·u^(k+1)/abs(u) for k < 0),
// without signum.
#include "algebra/calculus/integration/integration.h"
#include "algebra/calculus/integration/integration_rules.h"
#include "algebra/calculus/integration/method_support.h"
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/calculus/sums/numbered_variables.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"

namespace {

// The linear w for u = w or u = w^k with k odd (u changes sign at the zero
// of w only), else null.
const CasNode* LinearBase(const CasNode* u, const CasNode* var) {
  if (u->opcode == kOpPower && u->count == 2) {
    const CasNode* k = CasArgOf(u, 1);
    bool odd = false;
    for (uint32_t n = 3; n < 64 && !odd; n += 2) odd = CasIsIntegerEqual(k, n);
    if (!odd) return nullptr;
    u = CasArgOf(u, 0);
  }
  return CasIsPolynomialIn(u, var) && CasPolynomialDegree(u, var) == 1 ? u : nullptr;
}

// The argument u of the one factor abs(u) of the product f holding var, when
// u changes sign at one point only (LinearBase) and no other factor holds
// abs or signum; else null.
const CasNode* SingleLinearAbs(const CasNode* f, const CasNode* var) {
  if (f->opcode != kOpProduct) return nullptr;
  const CasNode* u = nullptr;
  for (uint32_t i = 0; i < f->count; ++i) {
    const CasNode* factor = CasArgOf(f, i);
    if (!CasHoldsVar(factor, var)) continue;
    if (u == nullptr && factor->opcode == kOpAbs && factor->count == 1 &&
        CasTreeHasOpcode2(CasArgOf(factor, 0), kOpAbs, kOpSignum) == 0) {
      u = CasArgOf(factor, 0);
    } else if (CasTreeHasOpcode2(factor, kOpAbs, kOpSignum) != 0) {
      return nullptr;
    }
  }
  return u != nullptr && LinearBase(u, var) != nullptr ? u : nullptr;
}

// The exponent k (0 < |k| < 255) of the factor u^k (or u) of the term t, or 0.
int32_t PowerOfU(const CasNode* t, const CasNode* u, uint32_t* at) {
  const bool product = t->opcode == kOpProduct;
  const uint32_t n = product ? t->count : 1;
  for (uint32_t i = 0; i < n; ++i) {
    const CasNode* f = product ? CasArgOf(t, i) : t;
    *at = i;
    if (CasTreesEqual(f, u)) return 1;
    if (f->opcode == kOpPower && f->count == 2 && CasTreesEqual(CasArgOf(f, 0), u)) {
      const CasNode* k = CasArgOf(f, 1);
      if (k->opcode != kOpInteger) continue;
      for (uint32_t e = 1; e < 255; ++e) {
        if (CasIsIntegerEqual(k, e)) return static_cast<int32_t>(e);
        if (CasIsNegIntegerEqual(k, e)) return -static_cast<int32_t>(e);
      }
    }
  }
  return 0;
}

// signum(u)·F, F evaluated (consumed): terms c·u^k become c·u^(k−1)·abs(u),
// the others are summed under signum(u).
CasNode* SignedBranch(CasNode* F, const CasNode* u) {
  CasNode* withAbs = CasNewNode(kOpSum, 0);
  CasNode* signedTerms = CasNewNode(kOpSum, 0);
  const bool sum = F->opcode == kOpSum;
  while (true) {
    CasNode* t = sum ? (F->count > 0 ? CasPopFirstArg(F) : nullptr) : F;
    if (t == nullptr) break;
    uint32_t at = 0;
    const int32_t k = PowerOfU(t, u, &at);
    if (k != 0) {
      // signum(u)·u^k is u^(k−1)·abs(u), and u^(k+1)/abs(u) for k < 0.
      CasNode* absU = CasNewUnary(kOpAbs, CasCopyTree(u));
      CasNode* lowered = k > 0 ? CasMul(CasPow(CasCopyTree(u), CasNewInteger(k - 1)), absU)
                               : CasMul(CasPow(CasCopyTree(u), CasNewInteger(k + 1)), CasPow(absU, CasIntMinusOne()));
      if (t->opcode == kOpProduct) {
        CasNode* old = CasArgOf(t, at);
        CasSetArg(t, at, lowered);
        CasFreeTree(old);
      } else {
        CasFreeTree(t);
        t = lowered;
      }
      CasAppendArg(withAbs, t);
    } else {
      CasAppendArg(signedTerms, t);
    }
    if (!sum) break;
  }
  if (sum) CasFreeTree(F);
  CasNode* s = CasMul(CasNewUnary(kOpSignum, CasCopyTree(u)), CasCollapseOperands(signedTerms));
  return CasEvaluate(CasAdd(CasCollapseOperands(withAbs), s));
}

}  // namespace

CasNode* CasIntegrateOneAbsFactor(CasNode* f, const CasNode* var, CasNode** rest) {
  *rest = f;
  const CasNode* u = SingleLinearAbs(f, var);
  if (u == nullptr) return CasIntZero();
  CasNode* plain = CasCopyTree(f);
  for (uint32_t i = 0; i < plain->count; ++i) {
    if (CasArgOf(plain, i)->opcode == kOpAbs && CasTreesEqual(CasArgOf(CasArgOf(plain, i), 0), u)) {
      CasNode* old = CasArgOf(plain, i);
      CasSetArg(plain, i, CasCopyTree(u));
      CasFreeTree(old);
      break;
    }
  }
  CasNode* pair = CasIntegratePart(CasEvaluate(plain), CasCopyTree(var));
  CasNode* F = CasPopFirstArg(pair);
  CasNode* left = CasPopFirstArg(pair);
  CasFreeTree(pair);
  const bool whole = CasIsZero(left) && !CasIsZero(F) && !CasTreeHasOpcode2(F, kOpIntegral, kOpResultWord);
  CasFreeTree(left);
  if (!whole) {
    CasFreeTree(F);
    return CasIntZero();
  }
  // r = w(0)/(w(0) − w(1)) and F(r).
  const CasNode* w = LinearBase(u, var);
  CasNode* u0 = CasEvaluate(CasSubstituteValue(CasCopyTree(w), var, CasIntZero()));
  CasNode* u1 = CasEvaluate(CasSubstituteValue(CasCopyTree(w), var, CasIntOne()));
  CasNode* numerator = CasCopyTree(u0);
  CasNode* r = CasEvaluate(CasDiv(numerator, CasSub(u0, u1)));
  CasNode* atR = CasEvaluate(CasSubstituteValue(CasCopyTree(F), var, r));
  // Without a value at r (f has a pole there) F is kept as it is.
  if (CasHoldsVar(atR, var) || CasHasUndefinedPart(atR) || CasTreeHasOpcode2(atR, kOpInfinity, kOpResultWord)) {
    CasFreeTree(atR);
    atR = CasIntZero();
  }
  CasNode* g = SignedBranch(CasEvaluate(CasSub(F, atR)), u);
  *rest = CasIntZero();
  CasFreeTree(f);
  return g;
}
