// Antidifferences and antiquotients: S(k) − S(k − 1) = f(k) and
// P(k)/P(k − 1) = f(k), for the summands and factors that have closed forms
// here, and the Bernoulli numbers the series of the sum command use.
#include <vector>

#include "algebra/calculus/sums/gosper.h"
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/calculus/sums/numbered_variables.h"
#include "algebra/calculus/sums/symbolic_sums.h"
#include "algebra/calculus/series/taylor_commands.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/terms/term_lists.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/numbers/exact/exact_numbers.h"

namespace {

bool FreeOf(const CasNode* f, const CasNode* k) { return CasTreeContains(k, f) == 0; }

// a and b of g = a·k + b (new trees) when g is a polynomial of degree at
// most 1 in k.
bool LinearIn(const CasNode* g, const CasNode* k, CasNode** a, CasNode** b) {
  if (!CasIsPolynomialIn(g, k) || CasPolynomialDegree(g, k) > 1) return false;
  CasNode* terms = CasPolynomialTerms(CasCopyTree(g), k);
  bool ok = terms->opcode == kOpList;
  if (ok) {
    *a = CasPolyCoefficient(terms, 1);
    *b = CasPolyCoefficient(terms, 0);
  }
  CasFreeTree(terms);
  return ok;
}

// The antiquotient of one factor, or null.
CasNode* FactorAntiquotient(const CasNode* f, const CasNode* k) {
  if (FreeOf(f, k)) return CasPow(CasCopyTree(f), CasCopyTree(k));
  CasNode* a = nullptr;
  CasNode* b = nullptr;
  if (f->opcode == kOpPower && FreeOf(CasFirstArg(f), k) && LinearIn(CasGetArg(const_cast<CasNode*>(f), 1), k, &a, &b)) {
    // c^(a·k + b): the exponents a·j + b added for j = 1 .. k.
    CasNode* kk = CasCopyTree(k);
    CasNode* tri = CasDiv(CasMul(CasCopyTree(kk), CasAdd(CasCopyTree(kk), CasIntOne())), CasIntTwo());
    CasNode* e = CasAdd(CasMul(a, tri), CasMul(b, kk));
    return CasPow(CasCopyTree(CasFirstArg(f)), CasEvaluateExpanded(e));
  }
  if (LinearIn(f, k, &a, &b)) {
    // a·k + b = a·(k + b/a): a^k·(k + b/a)! when b/a is an integer.
    CasNode* shift = CasDiv(b, CasCopyTree(a));
    if (shift->opcode != kOpInteger || CasIsZero(a)) {
      CasFreeTree(shift);
      CasFreeTree(a);
      return nullptr;
    }
    CasNode* fact = CasApplyUnary(kOpFactorial, CasAdd(CasCopyTree(k), shift));
    return CasMul(CasPow(a, CasCopyTree(k)), fact);
  }
  return nullptr;
}

}  // namespace

CasNode* CasIndefiniteSum(const CasNode* f, const CasNode* k) {
  if (CasIsPolynomialIn(f, k)) return CasSumPolynomial(CasCopyTree(f), CasCopyTree(k), CasCopyTree(k));
  // The expanded form e1 and the form over a common denominator e2: a sum is
  // taken term by term, a single term by Gosper's algorithm; the other form
  // and, for two terms, the telescoping test are the fallbacks.
  CasNode* e1 = CasEvaluateExpanded(CasCopyTree(f));
  CasNode* e2 = CasToCommonDenominator(CasCopyTree(e1));
  bool different = CasTreesEqual(e1, e2) == 0;
  uint32_t fail = 0;
  CasNode* S = e2->opcode == kOpSum ? CasSumTermwise(e2, k, &fail) : CasGosperSum(e2, k, &fail);
  bool twoTerms = e1->opcode == kOpSum && e1->count == 2;
  if (fail != 0 && different) {
    S = e1->opcode != kOpSum ? CasGosperSum(e1, k, &fail) : CasSumTermwise(e1, k, &fail);
  }
  if (fail != 0 && twoTerms) S = CasTelescopingPair(e1, k, &fail);
  // A product whose expansion split it into terms without closed forms of
  // their own, such as (k^2 + 1)·k!, is taken whole.
  if (fail != 0 && f->opcode != kOpSum && e1->opcode == kOpSum) S = CasGosperSum(f, k, &fail);
  CasFreeTree(e1);
  CasFreeTree(e2);
  return fail != 0 ? nullptr : S;
}

CasNode* CasIndefiniteProduct(const CasNode* f, const CasNode* k) {
  if (f->opcode != kOpProduct) {
    CasNode* p = FactorAntiquotient(f, k);
    return p != nullptr ? p : CasNewResultWord(kCasResultNoClosedForm);
  }
  CasNode* result = CasIntOne();
  for (uint32_t i = 0; i < f->count; ++i) {
    CasNode* p = FactorAntiquotient(CasGetArg(const_cast<CasNode*>(f), i), k);
    if (p == nullptr) {
      CasFreeTree(result);
      return CasNewResultWord(kCasResultNoClosedForm);
    }
    result = CasMul(result, p);
  }
  return result;
}

CasNode* CasBernoulliAbs(int32_t n) {
  if (n < 0) return CasIntZero();
  std::vector<CasNode*> b;
  b.push_back(CasIntOne());
  for (int32_t m = 1; m <= n; ++m) {
    CasNode* sum = CasIntZero();
    CasNode* binom = CasIntOne();  // C(m + 1, j)
    for (int32_t j = 0; j < m; ++j) {
      sum = CasAdd(sum, CasMul(CasCopyTree(binom), CasCopyTree(b[static_cast<size_t>(j)])));
      binom = CasDiv(CasMul(binom, CasNewIntegerFromInt32(m + 1 - j)), CasNewIntegerFromInt32(j + 1));
    }
    CasFreeTree(binom);
    b.push_back(CasDiv(CasMul(CasIntMinusOne(), sum), CasNewIntegerFromInt32(m + 1)));
  }
  CasNode* r = b.back();
  b.pop_back();
  for (CasNode* x : b) CasFreeTree(x);
  if (CasIsNegativeNumber(r)) r = CasMul(CasIntMinusOne(), r);
  return r;
}
