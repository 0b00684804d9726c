// The two substitution rules the integral command offers an integrand before
// the symbolic driver: a product of exactly two factors that hold the
// variable (constant factors aside) where one factor is the derivative of the
// other up to a numeric factor, k·u'·u^n (the power rule in u) and k·u'·u
// (the square rule). Definite integrals are evaluated in place when the pole
// test finds nothing and the jump search finds no interior jump.
#include "algebra/calculus/derivatives/derivative.h"
#include "algebra/calculus/integration/definite_bounds.h"
#include "algebra/calculus/integration/integration_rules.h"
#include "algebra/calculus/integration/method_support.h"
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/calculus/limits/limit.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/polynomial/terms/held_atoms.h"
#include "algebra/polynomial/gcd/normal_forms.h"
#include "numbers/engine/engine_dispatch.h"

namespace {

// The number engine in mode 1 for the length of a scope.
class EngineModeOneScope {
 public:
  EngineModeOneScope() : saved_(BcdSetEngineMode(1)) {}
  ~EngineModeOneScope() { BcdSetEngineMode(saved_); }
  EngineModeOneScope(const EngineModeOneScope&) = delete;
  EngineModeOneScope& operator=(const EngineModeOneScope&) = delete;

 private:
  uint32_t saved_;
};

// 1 when the approximation of t (only read) is a number: t is free of the
// variable up to a numeric factor.
bool ApproximatesToNumber(const CasNode* t) {
  CasNode* v = CasApproximateTree(CasCopyTree(t));
  const bool number = v->opcode == kOpReal || v->opcode == kOpInteger || v->opcode == kOpFraction;
  CasFreeTree(v);
  return number;
}

// An unusable value at a bound or as the difference: the unsigned infinity,
// an error word or Undefined.
bool IsUnusable(const CasNode* v) {
  return CasIsUnsignedInfinity(v) || v->opcode == kOpResultWord || v->opcode == kOpUndefined;
}

// F at the bound: substituted, again with the engine in mode 1 after error
// 15, and the one-sided limit (direction) when that gives no value; null when
// the limit stays unevaluated.
CasNode* ValueAtBound(const CasNode* f, const CasNode* x, const CasNode* bound, int32_t direction) {
  CasNode* v = CasCopyTree(f);
  if (CasSubstituteAndReevaluate(&v, x, bound) == nullptr) v = CasEvaluate(v);
  if (v->opcode == kOpResultWord && CasResultWordHasCode(v, 15)) {
    CasFreeTree(v);
    EngineModeOneScope engine;
    v = CasCopyTree(f);
    if (CasSubstituteAndReevaluate(&v, x, bound) == nullptr) v = CasEvaluate(v);
  }
  if (!IsUnusable(v)) return v;
  CasFreeTree(v);
  CasNode* lim = CasNewNode(kOpLim, 0);
  CasAppendArg(lim, CasCopyTree(f));
  CasAppendArg(lim, CasCopyTree(x));
  CasAppendArg(lim, CasCopyTree(bound));
  CasAppendArg(lim, CasNewInteger(direction));
  v = CasLimInternal(lim);
  if (v->opcode == kOpLim) {
    CasFreeTree(v);
    return nullptr;
  }
  return v;
}

// The power rule's definite part on the definite node (a copy is tested,
// the node itself is only read): the value of the integral from F (consumed),
// an error word that the pole test put in place of the node, or null when the
// rule does not apply. swap exchanges the bounds for the pole and jump tests.
CasNode* DefiniteValue(const CasNode* node, CasNode* f, bool swap) {
  CasNode* probe = CasCopyTree(node);
  if (swap) {
    CasNode* a = CasGetArg(probe, 2);
    CasNode* b = CasGetArg(probe, 3);
    CasSetArg(probe, 2, b);
    CasSetArg(probe, 3, a);
  }
  const int32_t p = CasPoleDivergence(&probe);
  if (p != 0) {
    CasFreeTree(f);
    if (p == 2) return probe;
    CasFreeTree(probe);
    return nullptr;
  }
  int undecided = 0;
  CasNode* jumps = CasFindJumpPoints(probe, f, &undecided);
  CasFreeTree(probe);
  // An undecided search, like one that found points, leaves the integral to
  // the general driver.
  if (jumps != nullptr || undecided != 0) {
    if (jumps != nullptr) CasFreeTree(jumps);
    CasFreeTree(f);
    return nullptr;
  }
  const CasNode* x = CasArgOf(node, 1);
  CasNode* fb = ValueAtBound(f, x, CasArgOf(node, 3), -1);
  if (fb == nullptr) {
    CasFreeTree(f);
    return nullptr;
  }
  CasNode* fa = ValueAtBound(f, x, CasArgOf(node, 2), 1);
  CasFreeTree(f);
  if (fa == nullptr) {
    CasFreeTree(fb);
    return nullptr;
  }
  CasNode* v = CasSub(fb, fa);
  if (IsUnusable(v)) {
    CasFreeTree(v);
    return nullptr;
  }
  if (CasTreeHasOpcode2(v, kOpLn, kOpLog)) {
    v = CasEvaluateExpanded(v);
    CasNode* unified = CasUnifyLogarithms(CasCopyTree(v));
    if (unified->opcode == kOpResultWord) {
      CasFreeTree(unified);
    } else {
      CasFreeTree(v);
      v = unified;
    }
    v = CasEvaluate(CasReleaseHeldOperators(CasMarkType89Nodes(v)));
  }
  return v;
}

// The antiderivative F of the rule, or its value over the bounds of a
// definite node; null when the rule does not apply.
CasNode* Finish(const CasNode* node, CasNode* f, bool swap) {
  if (node->count != 4) return f;
  return DefiniteValue(node, f, swap);
}

}  // namespace

CasNode* CasIntegratePowerTimesDerivative(const CasNode* node, const CasNode* power, const CasNode* other) {
  const CasNode* x = CasArgOf(node, 1);
  const CasNode* u = CasArgOf(power, 0);
  const CasNode* n = CasArgOf(power, 1);
  if (!ApproximatesToNumber(n)) return nullptr;
  CasNode* du = CasDerivative(CasCopyTree(u), x);
  if (CasIsZero(du) || CasTreeHasOpcode(du, kOpDiff)) {
    CasFreeTree(du);
    return nullptr;
  }
  CasNode* q = CasNormalizeQuotient(CasDiv(CasCopyTree(other), du));
  if (!ApproximatesToNumber(q)) {
    CasFreeTree(q);
    return nullptr;
  }
  CasNode* up = CasAdd(CasCopyTree(n), CasIntOne());
  CasNode* f;
  if (CasIsIntegerEqual(up, 0)) {
    CasFreeTree(up);
    CasNode* w = CasCopyTree(u);
    if (CasComplexModeFlag() == 0) w = CasEvaluate(CasNewUnary(kOpAbs, w));
    f = CasMul(q, CasEvaluate(CasNewUnary(kOpLn, w)));
  } else {
    CasNode* reciprocal = CasPow(CasCopyTree(up), CasIntMinusOne());
    f = CasMul(CasMul(q, reciprocal), CasPow(CasCopyTree(u), up));
  }
  const bool swap = node->count == 4 && CasCompareExpressions(CasArgOf(node, 2), CasArgOf(node, 3)) == 1;
  return Finish(node, f, swap);
}

CasNode* CasIntegrateFactorTimesDerivative(const CasNode* node, const CasNode* a, const CasNode* b) {
  const CasNode* x = CasArgOf(node, 1);
  CasNode* da = CasDerivative(CasCopyTree(a), x);
  if (CasIsZero(da) || CasTreeHasOpcode(da, kOpDiff) || (CasHoldsInfinity(da) && CasHoldsVar(da, x))) {
    CasFreeTree(da);
    return nullptr;
  }
  CasNode* q = CasDiv(CasCopyTree(b), da);
  if (!ApproximatesToNumber(q)) {
    CasFreeTree(q);
    return nullptr;
  }
  CasNode* f = CasMul(CasMul(q, CasPow(CasIntTwo(), CasIntMinusOne())), CasPow(CasCopyTree(a), CasIntTwo()));
  return Finish(node, f, false);
}

CasNode* CasIntegrateTwoFactorProduct(CasNode* node) {
  if (node->count < 2 || node->count > 4) return nullptr;
  const CasNode* g = CasArgOf(node, 0);
  const CasNode* x = CasArgOf(node, 1);
  if (g->opcode != kOpProduct || g->count < 2 || x->opcode != kOpVariable || !CasHoldsVar(g, x)) return nullptr;
  const CasNode* a = nullptr;
  const CasNode* b = nullptr;
  CasNode* k = CasNewNode(kOpProduct, 0);
  int holding = 0;
  for (uint32_t i = 0; i < g->count; ++i) {
    const CasNode* factor = CasArgOf(g, i);
    if (!CasHoldsVar(factor, x)) {
      CasAppendArg(k, CasCopyTree(factor));
    } else if (++holding == 1) {
      a = factor;
    } else {
      b = factor;
    }
  }
  if (holding != 2) {
    CasFreeTree(k);
    return nullptr;
  }
  CasNode* r = nullptr;
  if (a->opcode == kOpPower && a->count == 2) r = CasIntegratePowerTimesDerivative(node, a, b);
  if (r == nullptr && b->opcode == kOpPower && b->count == 2) r = CasIntegratePowerTimesDerivative(node, b, a);
  if (r == nullptr) r = CasIntegrateFactorTimesDerivative(node, a, b);
  if (r == nullptr) r = CasIntegrateFactorTimesDerivative(node, b, a);
  if (r == nullptr) {
    CasFreeTree(k);
    return nullptr;
  }
  if (r->opcode == kOpResultWord) {
    // The error word of the pole test is the result of the whole integral.
    CasFreeTree(k);
  } else {
    if (k->count > 0) r = CasMul(CasEvaluate(CasCollapseOperands(k)), r);
    else CasFreeTree(k);
    if (node->count == 3) r = CasAdd(r, CasCopyTree(CasArgOf(node, 2)));
  }
  CasFreeTree(node);
  return r;
}
