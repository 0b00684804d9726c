// The power rules of the integration back-end: the power rule on the terms
// of a polynomial form (any exponent free of the variable, -1 included), the
// integral of a power of a linear or monomial base, and the integral of
// 1/sin of a linear argument. Logarithms are built in the form the
// complex-mode flag asks for.
#include "algebra/calculus/derivatives/derivative.h"
#include "algebra/calculus/integration/integration_rules.h"
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/terms/polynomial_terms.h"

namespace {

// The term pairs of e in var without expanding powers of var away: any
// exponent free of var is a degree. Consumes e.
CasNode* RawTerms(CasNode* e, const CasNode* var) { return CasPolynomialTermsAnyExponent(e, var); }

CasNode* PairDegree(CasNode* pair) { return CasGetArg(pair, 0); }
CasNode* PairCoefficient(CasNode* pair) { return CasGetArg(pair, 1); }

}  // namespace

void CasIntegrateMonomial(CasNode* pair, const CasNode* var) {
  CasNode* d = CasGetArg(pair, 0);
  CasNode* c = CasGetArg(pair, 1);
  CasNode* e = CasToCommonDenominator(CasEvaluateExpanded(CasAdd(CasCopyTree(d), CasIntOne())));
  CasNode* coefficient;
  if (CasIsZero(e)) {
    coefficient = CasMul(CasCopyTree(c), CasLnForm(CasCopyTree(var)));
  } else {
    coefficient = CasMul(CasCopyTree(c), CasPow(CasCopyTree(e), CasIntMinusOne()));
  }
  CasSetArg(pair, 0, e);
  CasSetArg(pair, 1, coefficient);
  CasFreeTree(d);
  CasFreeTree(c);
}

CasNode* CasIntegrateMonomials(CasNode* expr, const CasNode* var, CasNode** restList) {
  CasNode* pairs = RawTerms(expr, var);
  CasNode* kept = CasNewNode(kOpList, 0);
  CasNode* moved = CasNewNode(kOpList, 0);
  if (pairs->opcode == kOpList) {
    while (pairs->count > 0) {
      CasNode* pair = CasPopFirstArg(pairs);
      if (pair->opcode != kOpList || pair->count != 2 || CasHoldsVar(pair, var)) {
        CasAppendArg(moved, pair);
        continue;
      }
      CasIntegrateMonomial(pair, var);
      CasAppendArg(kept, pair);
    }
    CasFreeTree(pairs);
  } else {
    // Not read as terms (a result word): the whole expression is the rest.
    CasNode* pair = CasNewNode(kOpList, 0);
    CasAppendArg(pair, CasIntZero());
    CasAppendArg(pair, pairs);
    CasAppendArg(moved, pair);
  }
  *restList = moved;
  if (kept->count == 0) {
    CasFreeTree(kept);
    return CasIntZero();
  }
  return CasTermListToSum(kept, CasCopyTree(var));
}

int CasIntegrateLinearPower(CasNode** expr, const CasNode* var) {
  CasNode* e = *expr;
  if (!CasHoldsVar(e, var)) {
    *expr = CasMul(e, CasCopyTree(var));
    return 1;
  }
  if (e->opcode != kOpPower || e->count != 2) return 0;
  CasNode* base = CasGetArg(e, 0);
  CasNode* n = CasGetArg(e, 1);
  if (CasHoldsVar(n, var)) return 0;
  // 1/sin(u), u linear: ln-form(tan(u/2))/u'.
  if (base->opcode == kOpSin && base->count == 1 && CasIsMinusOne(n)) {
    CasNode* a = nullptr;
    CasNode* b = nullptr;
    const CasNode* u = CasGetArg(base, 0);
    if (!CasReadLinear(u, var, &a, &b)) return 0;
    CasFreeTree(a);
    CasFreeTree(b);
    CasNode* du = CasDerivative(CasCopyTree(u), var);
    CasNode* half = CasDiv(CasCopyTree(u), CasIntTwo());
    *expr = CasDiv(CasLnForm(CasNewUnary(kOpTan, half)), du);
    CasFreeTree(e);
    return 1;
  }
  // The base as p·x + q or p·x^d.
  CasNode* terms = RawTerms(CasCopyTree(base), var);
  bool ok = terms->opcode == kOpList && (terms->count == 1 || terms->count == 2);
  for (uint32_t i = 0; ok && i < terms->count; ++i) {
    CasNode* pair = CasGetArg(terms, i);
    ok = pair->opcode == kOpList && pair->count == 2 && !CasHoldsVar(pair, var);
  }
  if (ok && terms->count == 2)
    ok = CasIsIntegerEqual(PairDegree(CasGetArg(terms, 0)), 1) && CasIsZero(PairDegree(CasGetArg(terms, 1)));
  const bool linear = ok && CasIsIntegerEqual(PairDegree(CasGetArg(terms, 0)), 1);
  if (ok && !linear && CasIsNegative(PairDegree(CasGetArg(terms, 0)))) ok = false;
  if (!ok) {
    CasFreeTree(terms);
    return 0;
  }
  CasNode* d = CasCopyTree(PairDegree(CasGetArg(terms, 0)));
  CasNode* p = CasCopyTree(PairCoefficient(CasGetArg(terms, 0)));
  CasFreeTree(terms);
  CasNode* m = CasToCommonDenominator(CasEvaluateExpanded(CasAdd(CasMul(d, CasCopyTree(n)), CasIntOne())));
  CasNode* result;
  if (!CasIsZero(m)) {
    if (linear) {
      CasNode* raised = CasPow(CasCopyTree(base), CasCopyTree(m));
      result = CasDiv(raised, CasMul(p, m));
    } else {
      CasFreeTree(p);
      result = CasDiv(CasMul(CasCopyTree(var), CasCopyTree(e)), m);
    }
  } else {
    CasFreeTree(m);
    if (linear) {
      result = CasDiv(CasLnForm(CasCopyTree(base)), p);
    } else {
      CasFreeTree(p);
      result = CasMul(CasLnForm(CasCopyTree(var)), CasMul(CasCopyTree(e), CasCopyTree(var)));
    }
  }
  CasFreeTree(e);
  *expr = result;
  return 1;
}
