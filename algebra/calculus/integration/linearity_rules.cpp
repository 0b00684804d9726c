// The first methods of the integration back-end: a sum integrated term by
// term, constant factors taken out of a product, a polynomial times one
// heaviside step integrated term by term, and the reverse chain rule for
// u^n·u' and f·f'. Each reports success (the whole integrand integrated)
// with 1 and leaves *expr unchanged on 0.
#include "algebra/calculus/derivatives/derivative.h"
#include "algebra/calculus/integration/integration.h"
#include "algebra/calculus/integration/integration_rules.h"
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/calculus/sums/numbered_variables.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/polynomial/gcd/normal_forms.h"
#include "algebra/polynomial/terms/polynomial_terms.h"

namespace {

// A coefficient that is a constant: it holds no variable.
bool IsConstantTree(const CasNode* t) { return !CasTreeHasOpcode(t, kOpVariable) && !CasTreeHasOpcode(t, kOpResultWord); }

// The polynomial factor of c·x^n·heaviside(a·x+b): c·(x^(n+1) − (−b/a)^(n+1))/(n+1).
// c consumed.
CasNode* HeavisidePolynomialPart(int32_t n, const CasNode* var, const CasNode* a, const CasNode* b, CasNode* c) {
  // Subtracting the power of the jump point −b/a makes this factor zero where the step switches,
  // so its product with the step is continuous there. With n = 1, c = 4 and the step argument 2·x
  // − 6, the jump is 3 and the result 4·(x^2 − 9)/2. The divisor is n + 1, so n must not be −1.
  CasNode* up = CasNewIntegerFromInt32(n + 1);
  CasNode* jump = CasDiv(CasMul(CasIntMinusOne(), CasCopyTree(b)), CasCopyTree(a));
  CasNode* part = CasSub(CasPow(CasCopyTree(var), CasCopyTree(up)), CasPow(jump, CasCopyTree(up)));
  return CasMul(c, CasDiv(part, up));
}

}  // namespace

// Works on a copy, which CasSplitByDependence divides into terms holding var (left in c) and terms
// free of it (k). *expr is replaced after the last term has succeeded, so a failure halfway leaves
// it intact.
int CasIntegrateSumTermwise(CasNode** expr, const CasNode* var, char marker) {
  CasNode* c = CasCopyTree(*expr);
  CasNode* k = CasSplitByDependence(&c, var);
  if (c->count == 0) {
    CasFreeTree(c);
    CasFreeTree(k);
    return 0;
  }
  if (k->count == 0) {
    CasFreeTree(k);
  } else {
    // The terms free of var are integrated together as one last term: x + a + 3 gives the terms x
    // and a + 3.
    CasAppendArg(c, CasCollapseOperands(k));
  }
  CasNode* sum = nullptr;
  while (c->count > 0) {
    CasBreakCheck();
    CasNode* rest = nullptr;
    CasNode* f = CasIntegrateExpr(CasPopFirstArg(c), var, marker, &rest);
    // A nonzero or null remainder means the term was not fully integrated, and one such term
    // abandons the whole sum, including the antiderivatives already added.
    if (rest == nullptr || !CasIsIntegerEqual(rest, 0)) {
      if (rest != nullptr) CasFreeTree(rest);
      if (f != nullptr) CasFreeTree(f);
      if (sum != nullptr) CasFreeTree(sum);
      CasFreeTree(c);
      return 0;
    }
    CasFreeTree(rest);
    sum = CasAddOrNull(sum, f);
  }
  CasFreeTree(c);
  CasFreeTree(*expr);
  *expr = sum != nullptr ? sum : CasIntZero();
  return 1;
}

// Splits the product into k, free of var, and c, which holds it, integrates c and multiplies k
// back in. A product without constant factors goes on to CasIntegrateHeavisideProduct instead.
int CasIntegrateConstantFactor(CasNode** expr, const CasNode* var, char marker) {
  CasNode* c = CasCopyTree(*expr);
  CasNode* k = CasSplitByDependence(&c, var);
  if (k->count == 0) {
    CasFreeTree(k);
    CasFreeTree(c);
    return CasIntegrateHeavisideProduct(expr, var);
  }
  CasNode* rest = nullptr;
  // c has lost its constant factors, so if the recursion comes back here with the same product, k
  // is empty and the call ends in the heaviside branch instead of repeating.
  CasNode* f = CasIntegrateExpr(CasCollapseOperands(c), var, marker, &rest);
  if (rest == nullptr || !CasIsIntegerEqual(rest, 0)) {
    if (rest != nullptr) CasFreeTree(rest);
    if (f != nullptr) CasFreeTree(f);
    CasFreeTree(k);
    return 0;
  }
  CasFreeTree(rest);
  CasFreeTree(*expr);
  *expr = CasEvaluateExpanded(CasMul(CasCollapseOperands(k), f));
  return 1;
}

int CasIntegrateHeavisideProduct(CasNode** expr, const CasNode* var) {
  if (!CasTreeHasOpcode(*expr, kOpHeaviside)) return 0;
  CasNode* p = CasDistributePowers(CasCopyTree(*expr));
  if (p->opcode != kOpProduct) {
    CasFreeTree(p);
    return 0;
  }
  CasNode* step = nullptr;
  CasNode* others = CasNewNode(kOpProduct, 0);
  bool ok = true;
  while (p->count > 0) {
    CasNode* factor = CasPopFirstArg(p);
    if (CasTreeHasOpcode(factor, kOpHeaviside)) {
      // Two step factors, or a step buried in a larger factor such as a power, rule the method
      // out. The loop still runs to the end and frees a replaced step, so no factor is lost.
      if (step != nullptr || factor->opcode != kOpHeaviside) ok = false;
      if (step != nullptr) CasFreeTree(step);
      step = factor;
    } else {
      CasAppendArg(others, factor);
    }
  }
  CasFreeTree(p);
  if (!ok || step == nullptr || others->count == 0) {
    if (step != nullptr) CasFreeTree(step);
    CasFreeTree(others);
    return 0;
  }
  // Several factors are expanded so that the polynomial is one operand beside the step: x·(x + 1)
  // becomes x^2 + x.
  CasNode* poly = others->count == 1 ? CasCollapseOperands(others) : CasEvaluateExpanded(others);
  CasNode* product = CasMul(poly, step);
  int done = 0;
  if (product->opcode == kOpProduct && product->count == 2) {
    CasNode* first = CasGetArg(product, 0);
    CasNode* second = CasGetArg(product, 1);
    done = CasIntegratePolyTimesHeaviside(first, second, var, expr) ||
           CasIntegratePolyTimesHeaviside(second, first, var, expr);
  }
  CasFreeTree(product);
  return done;
}

// h is read again after *out has been freed, so it must not lie inside *out;
// CasIntegrateHeavisideProduct passes operands of a separate product for this reason.
int CasIntegratePolyTimesHeaviside(const CasNode* p, const CasNode* h, const CasNode* var, CasNode** out) {
  if (h->opcode != kOpHeaviside || h->count != 1 || !CasIsPolynomialIn(p, var)) return 0;
  CasNode* a = nullptr;
  CasNode* b = nullptr;
  if (!CasReadLinear(CasGetArg(const_cast<CasNode*>(h), 0), var, &a, &b)) return 0;
  CasNode* terms = CasPolynomialTerms(CasCopyTree(p), var);
  bool ok = terms->opcode == kOpList;
  for (uint32_t i = 0; ok && i < terms->count; ++i) {
    CasNode* pair = CasGetArg(terms, i);
    // A pair is (exponent, coefficient), both free of var. The exponent must be an integer from 0
    // to 1000, which keeps the conversion to int32_t and the later n + 1 in range.
    ok = pair->opcode == kOpList && pair->count == 2 && !CasHoldsVar(pair, var) &&
         CasGetArg(pair, 0)->opcode == kOpInteger && CasSign(CasGetArg(pair, 0)) != 2 &&
         BigIntCompareInt16(CasIntegerValue(CasGetArg(pair, 0)), 1000) != 1;
  }
  if (!ok) {
    CasFreeTree(terms);
    CasFreeTree(a);
    CasFreeTree(b);
    return 0;
  }
  // The polynomial factor summed first, so that the step is one factor.
  CasNode* sum = CasIntZero();
  for (uint32_t i = 0; i < terms->count; ++i) {
    CasNode* pair = CasGetArg(terms, i);
    const int32_t n = BigIntToInt32(CasIntegerValue(CasGetArg(pair, 0)));
    // For 2·x + 1 times heaviside(x − 2), the pairs (1, 2) and (0, 1) add 2·(x^2 − 4)/2 and (x −
    // 2)/1, in total x^2 + x − 6, which is 0 at x = 2.
    sum = CasAdd(sum, HeavisidePolynomialPart(n, var, a, b, CasCopyTree(CasGetArg(pair, 1))));
  }
  CasFreeTree(terms);
  CasFreeTree(a);
  CasFreeTree(b);
  CasFreeTree(*out);
  *out = CasMul(CasCopyTree(h), CasEvaluateExpanded(sum));
  return 1;
}

CasNode* CasHeavisideMonomialTerm(int32_t n, const CasNode* h, const CasNode* var, const CasNode* a,
                                  const CasNode* b, CasNode* c) {
  return CasMul(CasCopyTree(h), HeavisidePolynomialPart(n, var, a, b, c));
}

// Reduces the product to two factors holding var and tries the chain rules on them. f1 and f2
// point into *expr, so the result has to be complete before *expr is freed.
int CasIntegrateChainProduct(CasNode** expr, const CasNode* var) {
  CasNode* e = *expr;
  if (e->opcode != kOpProduct || e->count < 2 || !CasHoldsVar(e, var)) return 0;
  const CasNode* f1 = nullptr;
  const CasNode* f2 = nullptr;
  CasNode* k = nullptr;
  if (e->count == 2) {
    f1 = CasGetArg(e, 0);
    f2 = CasGetArg(e, 1);
  } else {
    k = CasNewNode(kOpProduct, 0);
    int holding = 0;
    for (uint32_t i = 0; i < e->count; ++i) {
      CasNode* factor = CasGetArg(e, i);
      if (!CasHoldsVar(factor, var)) {
        CasAppendArg(k, CasCopyTree(factor));
      } else if (++holding == 1) {
        f1 = factor;
      } else {
        f2 = factor;
      }
    }
    // A third factor holding var has overwritten f2 by now, but the count refuses the product
    // before f2 is used.
    if (holding != 2) {
      CasFreeTree(k);
      return 0;
    }
    k = CasEvaluate(CasCollapseOperands(k));
  }
  CasNode* result = nullptr;
  // The power rule picks the power out of the two factors itself; the square rule takes its first
  // argument as f, so it is tried in both orders.
  const int done = CasChainPowerRule(f1, f2, var, &result) || CasChainSquareRule(f1, f2, var, &result) ||
                   CasChainSquareRule(f2, f1, var, &result);
  if (!done) {
    if (k != nullptr) CasFreeTree(k);
    return 0;
  }
  if (k != nullptr) result = CasMul(k, result);
  CasFreeTree(*expr);
  *expr = result;
  return 1;
}

// Looks for g·u^n with g = k·u' and returns k·u^(n+1)/(n+1). For x·(x^2 + 1)^3, u' is 2·x, k is
// 1/2 and the result is 1/2·1/4·(x^2 + 1)^4.
int CasChainPowerRule(const CasNode* f1, const CasNode* f2, const CasNode* var, CasNode** expr) {
  const CasNode* power = f2->opcode == kOpPower ? f2 : f1;
  const CasNode* g = power == f2 ? f1 : f2;
  if (power->opcode != kOpPower || power->count != 2) return 0;
  const CasNode* u = CasGetArg(const_cast<CasNode*>(power), 0);
  const CasNode* n = CasGetArg(const_cast<CasNode*>(power), 1);
  // A symbolic exponent is refused, since the choice below between power and logarithm needs to
  // know whether n + 1 is zero.
  if (!IsConstantTree(n)) return 0;
  CasNode* d = CasDerivative(CasCopyTree(u), var);
  // u' becomes a divisor, so zero is refused, as is a derivative that still holds an unevaluated
  // kOpDiff node.
  if (CasIsZero(d) || CasTreeHasOpcode(d, kOpDiff)) {
    CasFreeTree(d);
    return 0;
  }
  CasNode* k = CasDiv(CasCopyTree(g), d);
  k = CasTreeHasOpcode(k, kOpSignum) ? CasDistributePowers(k) : CasNormalizeQuotient(k);
  if (!IsConstantTree(k)) {
    CasFreeTree(k);
    return 0;
  }
  CasNode* up = CasEvaluate(CasAdd(CasCopyTree(n), CasIntOne()));
  CasNode* result;
  // With n = −1 the power form would divide by zero, so x·(x^2 + 1)^(−1) gives 1/2·ln(x^2 + 1).
  if (CasIsZero(up)) {
    CasFreeTree(up);
    result = CasMul(k, CasLnForm(CasCopyTree(u)));
  } else {
    CasNode* reciprocal = CasPow(CasCopyTree(up), CasIntMinusOne());
    result = CasMul(k, CasMul(reciprocal, CasPow(CasCopyTree(u), up)));
  }
  *expr = result;
  return 1;
}

// Looks for g = k·f' and returns k·f^2/2: for sin(x)·cos(x) with f = sin(x), k is 1 and the result
// sin(x)^2/2.
int CasChainSquareRule(const CasNode* f, const CasNode* g, const CasNode* var, CasNode** expr) {
  CasNode* d = CasDerivative(CasCopyTree(f), var);
  if (CasIsZero(d) || CasTreeHasOpcode(d, kOpDiff) || (CasTreeHasOpcode(d, kOpInfinity) && CasHoldsVar(d, var))) {
    CasFreeTree(d);
    return 0;
  }
  CasNode* k = CasNormalizeQuotient(CasDiv(CasCopyTree(g), d));
  // k must hold no variable at all, which is stricter than being free of var.
  if (!IsConstantTree(k)) {
    CasFreeTree(k);
    return 0;
  }
  *expr = CasDiv(CasMul(k, CasPow(CasCopyTree(f), CasIntTwo())), CasIntTwo());
  return 1;
}
