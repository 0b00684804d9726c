// The factorisation that the partial-fraction expansion asks for: over the
// radicals for one variable up to degree 3 (complex factors paired back
// into real ones in Real mode), with the sum factors made positive.
#include <vector>

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/signs/sign_functions.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/polynomial/simplify/combine_logs.h"
#include "algebra/polynomial/factor/factor_driver.h"
#include "algebra/polynomial/factor/factor_polynomial.h"
#include "algebra/polynomial/factor/factor_radicals.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/terms/held_atoms.h"
#include "algebra/polynomial/terms/polynomial_terms.h"
#include "algebra/polynomial/terms/term_lists.h"
#include "algebra/polynomial/gcd/normal_forms.h"
#include "algebra/polynomial/gcd/square_free.h"

namespace {

// The passes that bring a product's factors over their denominators, at
// most; each pass moves at least one denominator out.
constexpr int kMaxDenominatorPasses = 16;

// The complex-results flag set for the duration in Real mode.
class ComplexResultsScope {
 public:
  ComplexResultsScope() : switched_(CasGetKernelComplexFlag() == 0) {
    if (switched_) CasSetKernelComplexFlag(1);
  }
  ~ComplexResultsScope() {
    if (switched_) CasSetKernelComplexFlag(0);
  }
  ComplexResultsScope(const ComplexResultsScope&) = delete;
  ComplexResultsScope& operator=(const ComplexResultsScope&) = delete;
  bool Switched() const { return switched_; }

 private:
  bool switched_;
};

// One factor of a product that holds a fraction below it brought over its
// denominator: the factor becomes its factored numerator and the product is
// divided by the denominator. 0 when no factor changed.
int MoveOneDenominator(CasNode** product) {
  std::vector<CasNode*> factors = CasArgVector(*product);
  for (size_t i = 0; i < factors.size(); ++i) {
    CasNode* g = factors[i];
    if (g->opcode == kOpFraction || !CasTreeHasOpcode(g, kOpFraction)) continue;
    CasNode *n = nullptr, *d = nullptr;
    CasSplitFraction(CasToCommonDenominator(CasCopyTree(g)), &n, &d);
    if (d->opcode == kOpInteger && CasIsOne(d)) {
      CasFreeTree(n);
      CasFreeTree(d);
      continue;
    }
    CasNode* rebuilt = CasNewNode(kOpProduct, 0);
    for (size_t j = 0; j < factors.size(); ++j)
      CasAppendArg(rebuilt, j == i ? CasFactorPolynomial(n) : CasCopyTree(factors[j]));
    CasFreeTree(*product);
    *product = CasDiv(CasEvaluate(rebuilt), d);
    return 1;
  }
  return 0;
}

// How far r splits in x: twice the factors holding x (a power counted by
// its exponent), one more when each of them has the leading coefficient 1.
int32_t SplitScore(const CasNode* r, const CasNode* x) {
  std::vector<CasNode*> factors =
      r->opcode == kOpProduct ? CasArgVector(r) : std::vector<CasNode*>{const_cast<CasNode*>(r)};
  int32_t count = 0;
  bool monic = true;
  for (const CasNode* f : factors) {
    if (!CasTreeHasOpcode(f, kOpVariable)) continue;
    int32_t k = 1;
    const CasNode* base = f;
    if (f->opcode == kOpPower && f->count == 2) {
      const CasNode* e = CasCellItem(CasRestCells(f));
      for (uint32_t n = 2; n < 64 && k == 1; ++n)
        if (CasIsIntegerEqual(e, n)) k = static_cast<int32_t>(n);
      if (k > 1) base = CasFirstArg(f);
    }
    count += k;
    CasNode* terms = CasPolynomialTerms(CasCopyTree(base), x);
    const CasNode* lead = terms->opcode == kOpList && terms->count > 0 ? CasTermsLeadingCoefficient(terms) : nullptr;
    monic = monic && lead != nullptr && CasIsOne(lead);
    CasFreeTree(terms);
  }
  return 2 * count + (monic ? 1 : 0);
}

// The factorisation r of e (consumed), or, where e has complex
// coefficients, e factored with i as a variable when that splits it
// further: (x - i)^2·(x + 2) expanded is left whole by the radicals, and
// the plain factorisation, which holds i as an opaque coefficient, splits
// (x - 2i)·(x^2 + 4) no further although x^2 + 4 holds x - 2i.
CasNode* FactorComplexLeftWhole(CasNode* r, CasNode* e) {
  CasNode* released = CasReleaseHeldAtoms(e);
  CasNode* kernels = CasVariableKernels(released);
  if (!CasTreeHasOpcode(released, kOpComplex) || kernels->count != 1) {
    CasFreeTree(kernels);
    CasFreeTree(released);
    return r;
  }
  CasNode* split = CasFactorComplexSum(released);
  const CasNode* x = CasFirstArg(kernels);
  CasNode* plain = CasReleaseHeldAtoms(CasCopyTree(r));
  const bool better = SplitScore(split, x) > SplitScore(plain, x);
  CasFreeTree(plain);
  CasFreeTree(kernels);
  if (better) {
    CasFreeTree(r);
    return split;
  }
  CasFreeTree(split);
  return r;
}

}  // namespace

CasNode* CasPositiveSumFactors(CasNode* product) {
  if (product->opcode != kOpProduct) return product;
  CasNode* result = CasNewNode(kOpProduct, 0);
  int negated = 0;
  for (CasNode* f : CasArgVector(product)) {
    CasNode* g = CasCopyTree(f);
    if (g->opcode == kOpSum && CasHasLeadingMinus(g)) {
      g = CasExpandProduct(CasNewInteger(-1), g);
      ++negated;
    }
    CasAppendArg(result, g);
  }
  if (negated == 0) {
    CasFreeTree(result);
    return product;
  }
  CasFreeTree(product);
  result = CasEvaluate(result);
  return negated % 2 ? CasMul(CasNewInteger(-1), result) : result;
}

CasNode* CasFactorForPartialFractions(CasNode* e) {
  if (e->opcode == kOpSum) e = CasEvaluateExpanded(e);
  bool log = CasTreeHasOpcode(e, kOpLog) != 0, ln = CasTreeHasOpcode(e, kOpLn) != 0;
  CasNode* r = nullptr;
  if (log && ln) {
    r = CasNormalizeQuotient(CasLog10ToLn(e));
  } else if (log || ln) {
    r = CasFactorPolynomial(e);
  } else if (CasGetPartialFractionFlag() == 0) {
    r = FactorComplexLeftWhole(CasFactorPolynomial(CasCopyTree(e)), e);
  } else {
    ComplexResultsScope complexResults;
    CasNode* kernels = CasVariableKernels(e);
    const CasNode* x = kernels->count == 1 ? CasFirstArg(kernels) : nullptr;
    if (x == nullptr || CasDegree(e, x) > 3) {
      r = CasFactorPolynomial(e);
    } else {
      CasNode* copy = CasCopyTree(e);
      r = FactorComplexLeftWhole(CasReleaseHeldAtoms(CasFactorThenRadicals(CasReleaseHeldAtoms(e), x)),
                                 CasCopyTree(copy));
      if (complexResults.Switched()) {
        r = CasPairNonRealFactors(r);
        if (CasIsNonReal(r)) {
          CasFreeTree(r);
          r = CasFactorPolynomial(CasCopyTree(copy));
        }
      }
      CasFreeTree(copy);
    }
    CasFreeTree(kernels);
  }
  for (int pass = 0; pass < kMaxDenominatorPasses && r->opcode == kOpProduct && CasTreeHasOpcode(r, kOpFraction);
       ++pass)
    if (!MoveOneDenominator(&r)) break;
  CasSetPartialFractionFlag(0);
  return CasPositiveSumFactors(r);
}
