// Antidifferences and antiquotients: S(k) − S(k − 1) = f(k) and
// P(k)/P(k − 1) = f(k), for the summands and factors that have closed forms
// here, and the Bernoulli numbers the series of the sum command use.
#include <vector>

#include "algebra/calculus/kernel_services.h"
#include "algebra/calculus/numbered_variables.h"
#include "algebra/calculus/symbolic_sums.h"
#include "algebra/calculus/taylor_commands.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/evaluation/powers.h"
#include "algebra/core/evaluation/sums_products.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/polynomial/term_lists.h"
#include "algebra/numbers/exact_numbers.h"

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
  // A constant ratio q = f(k + 1)/f(k) other than 1: S = f·q/(q − 1).
  CasNode* next = CasSubstituteValue(CasCopyTree(f), k, CasAdd(CasCopyTree(k), CasIntOne()));
  CasNode* q = CasEvaluateExpanded(CasDiv(next, CasCopyTree(f)));
  if (q->opcode == kOpResultWord || !FreeOf(q, k) || CasIsOne(q) || CasIsZero(q) ||
      CasTreeHasOpcode(q, kOpInfinity)) {
    CasFreeTree(q);
    return nullptr;
  }
  CasNode* qm1 = CasSub(CasCopyTree(q), CasIntOne());
  return CasDiv(CasMul(CasCopyTree(f), q), qm1);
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
