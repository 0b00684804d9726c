// Factorisation with radicals and over the complex numbers: rFactor's side
// of a fraction (integer factors split further over the radicals, the
// non-real factors of Real mode paired back into real ones) and factor's
// pass over sums with complex coefficients, where the imaginary unit is a
// temporary variable while the sum is factored as a polynomial.
#include "algebra/polynomial/factor/factor_radicals.h"

#include <vector>

#include "algebra/calculus/sums/numbered_variables.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/complex/complex_expansion.h"
#include "algebra/polynomial/simplify/complexity.h"
#include "algebra/polynomial/factor/factor_driver.h"
#include "algebra/polynomial/factor/factor_polynomial.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/terms/held_atoms.h"
#include "algebra/polynomial/terms/polynomial_terms.h"
#include "algebra/polynomial/simplify/product_rules.h"
#include "algebra/polynomial/factor/radical_factoring.h"
#include "algebra/polynomial/gcd/square_free.h"
#include "algebra/polynomial/terms/term_lists.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {

// The number of the temporary variable that stands for the imaginary unit.
constexpr uint16_t kImaginaryUnitVariable = 30;

// The two callers test the input before converting it: when this is true they factor over exact
// fractions and approximate the result afterwards, and an exact input skips both steps.
bool HoldsReals(const CasNode* e) { return CasTermsHaveOpcode(e, kOpReal) != 0; }
bool IsOneNode(const CasNode* n) { return n->opcode == kOpInteger && CasIsOne(n); }

// The complex-results flag set to a value for the duration.
class ComplexFlagScope {
 public:
  explicit ComplexFlagScope(uint32_t on) : saved_(CasGetKernelComplexFlag()) { CasSetKernelComplexFlag(on); }
  ~ComplexFlagScope() { CasSetKernelComplexFlag(saved_); }
  ComplexFlagScope(const ComplexFlagScope&) = delete;
  ComplexFlagScope& operator=(const ComplexFlagScope&) = delete;

 private:
  uint32_t saved_;
};

// Complex results allowed for the duration: the kernel's complex-results
// flag and the complex mode that the power rules read, both put back when
// the scope ends (also when a raise unwinds through it).
class ComplexResultsScope {
 public:
  // The old mode is read in the initialiser list, before the body overwrites it. On exit the
  // destructor body restores the mode first, and flag_ then restores the flag.
  ComplexResultsScope() : flag_(1), mode_(CasGetComplexMode()) { CasSetComplexMode(kComplexMode); }
  ~ComplexResultsScope() { CasSetComplexMode(mode_); }
  ComplexResultsScope(const ComplexResultsScope&) = delete;
  ComplexResultsScope& operator=(const ComplexResultsScope&) = delete;

 private:
  static constexpr int kComplexMode = 2;
  ComplexFlagScope flag_;
  int mode_;
};

// Kernel flag 37 restored to its value on entry.
class Flag37Scope {
 public:
  // Nothing is set here; the scope only undoes what the calls made during its lifetime do to the
  // flag, on every return path.
  Flag37Scope() : saved_(CasGetKernelFlag37()) {}
  ~Flag37Scope() { CasSetKernelFlag37(saved_); }
  Flag37Scope(const Flag37Scope&) = delete;
  Flag37Scope& operator=(const Flag37Scope&) = delete;

 private:
  uint32_t saved_;
};

// The variable "__30" put back as the imaginary unit, the tree re-evaluated.
CasNode* ShowImaginaryUnit(CasNode* e) {
  CasNode* t = CasNumberedVariable(kImaginaryUnitVariable);
  CasNode* i = CasImaginaryUnit();
  // While hidden, the unit is an ordinary variable without the rule i² = −1. The evaluation after
  // the replacement applies that rule again; a tree without "__30" skips it.
  if (CasReplaceSubtree(&e, t, i)) e = CasEvaluate(e);
  CasFreeTree(t);
  CasFreeTree(i);
  return e;
}

// The factors of a product (or the tree alone) as copies; the tree freed.
std::vector<CasNode*> FactorsOf(CasNode* p) {
  std::vector<CasNode*> factors;
  if (p->opcode == kOpProduct) {
    for (CasNode* f : CasArgVector(p)) factors.push_back(Copy(f));
    CasFreeTree(p);
  } else {
    factors.push_back(p);
  }
  return factors;
}

// Consumes the factors and leaves the vector with dangling pointers. An empty vector gives 1,
// which callers use as a neutral factor.
CasNode* ProductOf(const std::vector<CasNode*>& factors) {
  CasNode* p = CasIntOne();
  for (CasNode* f : factors) p = CasMul(p, f);
  return p;
}

// Every sum in x reached through products and power bases with its leading
// coefficient taken out.
CasNode* LeadingOutIn(CasNode* e, const CasNode* x) {
  CasDepthGuard guard;
  if (!CasTermsContain(x, e)) return e;
  if (e->opcode == kOpSum) return CasLeadingCoefficientOut(e, x);
  if (e->opcode == kOpProduct) {
    std::vector<CasNode*> factors = FactorsOf(e);
    // The factors are collected in a raw product node and evaluated once at the end, after each
    // has been rewritten.
    CasNode* p = CasNewNode(kOpProduct, 0);
    for (CasNode* f : factors) CasAppendArg(p, LeadingOutIn(f, x));
    return CasEvaluate(p);
  }
  if (e->opcode == kOpPower) {
    // The exponent is copied first, since popping the base shifts the arguments and the node is
    // then freed.
    CasNode* exponent = Copy(CasGetArg(e, 1));
    CasNode* base = CasPopFirstArg(e);
    CasFreeTree(e);
    return CasPow(LeadingOutIn(base, x), exponent);
  }
  return e;
}

bool HoldsTrig(const CasNode* e) { return CasTreeHasOpcode2(e, kOpSin, kOpCos) != 0; }

// The many-variable case of the complex sum: content and primitive part of
// numerator and denominator with i hidden, each side factored in "__30"
// when it has a content.
CasNode* FactorComplexSumOfManyKernels(CasNode* e) {
  // With the flag set the sum is returned untouched.
  if (CasGetKernelFlag37()) return e;
  CasNode *n = nullptr, *d = nullptr;
  // Works on a copy, so that e can still be returned unchanged when either side fails.
  CasSplitFraction(Copy(e), &n, &d);
  CasNode* t = CasNumberedVariable(kImaginaryUnitVariable);
  bool failed = false;
  // Consumes one side and returns its replacement. On failure it sets the flag and returns a
  // placeholder 0, so that n and d remain trees that can be freed.
  auto factorSide = [&](CasNode* part) {
    // The unit is hidden before parts are held, because CasHideImaginaryUnit does not enter held
    // nodes and would leave an i inside them.
    part = CasHoldNonPolynomialPartsEx(CasHideImaginaryUnit(part));
    CasNode* content = nullptr;
    CasNode* primitive = CasContentAndPrimitive(part, &content, 0);
    if (primitive->opcode == kOpResultWord || (content != nullptr && content->opcode == kOpResultWord)) {
      failed = true;
      CasFreeTree(primitive);
      if (content) CasFreeTree(content);
      return CasIntZero();
    }
    primitive = CasReleaseHeldAtoms(primitive);
    content = content ? CasReleaseHeldAtoms(content) : CasIntOne();
    // With content 1 there is nothing to separate, so the primitive part is returned without a
    // factoring pass.
    if (IsOneNode(content)) {
      CasFreeTree(content);
      return primitive;
    }
    return CasFactorThenRadicals(CasMul(primitive, content), t);
  };
  n = factorSide(n);
  // A denominator of 1 needs no work, and after a failed numerator the denominator is left alone
  // since the result is discarded.
  if (!failed && !IsOneNode(d)) d = factorSide(d);
  CasFreeTree(t);
  if (failed) {
    CasFreeTree(n);
    CasFreeTree(d);
    return e;
  }
  CasFreeTree(e);
  return ShowImaginaryUnit(CasDiv(n, d));
}

}  // namespace

// Leading coefficients come out while the numbers are still exact, and only then are they
// approximated: 2x + 1 turns into 2·(x + 1/2) and then 2·(x + 0.5). The radical step works on
// these approximate factors.
CasNode* CasFactorThenRadicals(CasNode* e, const CasNode* x) {
  const bool reals = HoldsReals(e);
  if (reals) e = CasRealsToFractions(e);
  CasNode* f = CasFactorPolynomial(e);
  if (reals) f = CasApproximateTree(CasLeadingCoefficientsOut(f));
  return CasFactorProductOverRadicals(f, x, 0);
}

CasNode* CasRFactorPart(CasNode* e, uint32_t thorough) {
  // Read before ComplexResultsScope changes the flag; afterwards it would be nonzero in both
  // modes. True means that complex results are enabled only temporarily here.
  const bool switched = CasGetKernelComplexFlag() == 0;
  CasNode* kernels = CasVariableKernels(e);
  if (kernels->count != 1) {
    CasFreeTree(kernels);
    CasFactorCommandScope scope(thorough ? 2 : 1);
    return CasFactorDriver(e, thorough);
  }
  CasNode* x = Copy(CasFirstArg(kernels));
  CasFreeTree(kernels);
  // CasFactorThenRadicals consumes e, so the fallback below needs its own copy. No fallback exists
  // when complex results were already on, hence no copy.
  CasNode* copy = switched ? Copy(e) : nullptr;
  CasNode* r = nullptr;
  {
    ComplexResultsScope complexResults;
    r = CasFactorThenRadicals(e, x);
    // Complex results let a real polynomial split completely, as x² + 1 into (x − i)·(x + i); the
    // pairing then restores the real quadratic.
    if (switched) r = CasPairNonRealFactors(r);
  }
  if (switched && CasIsNonReal(r)) {
    // Real mode keeps no non-real factor: the plain factorisation instead.
    CasFreeTree(r);
    CasFactorCommandScope scope(1);
    r = CasFactorDriver(copy, thorough);
    // The driver has consumed the copy; clearing the pointer keeps the free below from running on
    // it again.
    copy = nullptr;
  }
  if (copy) CasFreeTree(copy);
  CasFreeTree(x);
  return CasReleaseHeldAtoms(CasLeadingCoefficientsOut(r));
}

// Pairs are neighbours in argument order, not searched conjugates: (x − i)·(x + i) gives x² + 1.
// Pairs that stay non-real are multiplied together in a second attempt. A product with at most one
// non-real factor is returned unchanged, so callers must still test the result for non-real parts.
CasNode* CasPairNonRealFactors(CasNode* p) {
  if (p->opcode != kOpProduct) return p;
  std::vector<CasNode*> real, nonReal;
  for (CasNode* f : CasArgVector(p)) (CasIsNonReal(f) ? nonReal : real).push_back(f);
  if (nonReal.size() <= 1) return p;
  std::vector<CasNode*> newReal, rest;
  for (size_t i = 0; i < nonReal.size(); i += 2) {
    CasBreakCheck();
    // An odd count leaves the last factor without a partner; it is carried over as it stands.
    if (i + 1 == nonReal.size()) {
      newReal.push_back(Copy(nonReal[i]));
      break;
    }
    CasNode* pair = CasEvaluateExpanded(CasComplexNormalizeTree(CasMul(Copy(nonReal[i]), Copy(nonReal[i + 1]))));
    (CasIsNonReal(pair) ? rest : newReal).push_back(pair);
  }
  // The vectors point into p, so the real factors must be copied before p is freed.
  std::vector<CasNode*> realCopies;
  for (CasNode* f : real) realCopies.push_back(Copy(f));
  CasFreeTree(p);
  CasNode* remainder = ProductOf(rest);
  if (!rest.empty()) {
    ComplexFlagScope complexResults(1);
    remainder = CasEvaluateExpanded(CasComplexNormalizeTree(remainder));
  }
  CasNode *n = nullptr, *d = nullptr;
  {
    // The combined factors are split and factored again with complex results off, so that the real
    // quadratics just formed are handled under the real setting. The factors that were real from
    // the start stay out of this.
    ComplexFlagScope realResults(0);
    CasSplitFraction(CasMul(ProductOf(newReal), remainder), &n, &d);
    n = CasFactorPolynomial(n);
    d = CasFactorPolynomial(d);
  }
  return CasDiv(CasMul(ProductOf(realCopies), n), d);
}

CasNode* CasFactorComplexSum(CasNode* e) {
  Flag37Scope flag37;
  CasNode* kernels = CasVariableKernels(e);
  if (kernels->count != 1) {
    CasFreeTree(kernels);
    return FactorComplexSumOfManyKernels(e);
  }
  CasNode* x = Copy(CasFirstArg(kernels));
  CasFreeTree(kernels);
  // A sum of degree below 2 without complex numbers has nothing to split. A linear one with
  // complex coefficients goes on, since a common factor may come out.
  if (CasDegree(e, x) < 2 && !CasTreeHasOpcode(e, kOpComplex)) {
    CasFreeTree(x);
    return e;
  }
  // Read before the inner scope sets the flag to 0, because the acceptance test below depends on
  // the command that is running.
  const uint32_t command = CasGetFactorCommandFlag();
  CasNode* f = nullptr;
  CasNode* r = nullptr;
  {
    CasFactorCommandScope inner(0);
    f = Copy(e);
    const bool reals = HoldsReals(f);
    if (reals) f = CasRealsToFractions(f);
    f = ShowImaginaryUnit(CasFactorPolynomial(CasHideImaginaryUnit(f)));
    if (reals) f = CasApproximateTree(CasLeadingCoefficientsOut(f));
    r = CasFactorProductOverRadicals(Copy(f), x, 0);
  }
  CasFreeTree(x);
  // The radical step may express roots through sin and cos. Such a result is accepted only if the
  // input already contained one of them.
  const bool trigAllowed = !HoldsTrig(r) || HoldsTrig(e);
  // Radicals in the result are accepted only at command level 2; otherwise the original sum is
  // returned, which is why e has been kept until here.
  if ((command == 2 || !CasHasRadicalExponent(r)) && trigAllowed) {
    CasFreeTree(e);
    CasFreeTree(f);
    CasNode* distributed = Copy(r);
    // The form with distributed coefficients wins only when it is strictly less complex; on a tie
    // the factored form stays.
    if (CasDistributeCoefficients(&distributed) && CasComplexity(distributed) < CasComplexity(r)) {
      CasFreeTree(r);
      return distributed;
    }
    CasFreeTree(distributed);
    return r;
  }
  CasFreeTree(r);
  CasFreeTree(f);
  return e;
}

// For example 3 + 2i becomes 3 + 2·__30. Subtrees without a complex number are returned untouched,
// and the others are rewritten in place through their arguments.
CasNode* CasHideImaginaryUnit(CasNode* tree) {
  CasDepthGuard guard;
  if (tree->opcode == kOpComplex) {
    CasNode* b = Copy(CasGetArg(tree, 1));
    CasNode* a = CasPopFirstArg(tree);
    CasFreeTree(tree);
    return CasAdd(a, CasMul(b, CasNumberedVariable(kImaginaryUnitVariable)));
  }
  if (tree->opcode == kOpHeld || CasIsLeafOpcode(tree->opcode) || tree->count == 0 ||
      !CasTreeHasOpcode(tree, kOpComplex))
    return tree;
  CasMapArgs(&tree, CasHideImaginaryUnit);
  return tree;
}

// x^(1/2) and (x^(1/2) + 1)^2 give 1, the second through its base. A root inside a function
// argument gives 0, as does an exponent that is not itself a fraction node.
int CasHasRadicalExponent(const CasNode* tree) {
  CasDepthGuard guard;
  switch (tree->opcode) {
    case kOpSum:
    case kOpProduct:
      for (CasNode* a : CasArgVector(tree))
        if (CasHasRadicalExponent(a)) return 1;
      return 0;
    case kOpPower:
      return CasGetArg(const_cast<CasNode*>(tree), 1)->opcode == kOpFraction || CasHasRadicalExponent(CasFirstArg(tree));
    default:
      return 0;
  }
}

// For 2x² + 4x + 6 the coefficient is 2 and the result 2·(x² + 2x + 3). The sum is returned
// unchanged when the coefficient is 1, when it is 0 or a result word and cannot be divided by, or
// when no term list could be formed.
CasNode* CasLeadingCoefficientOut(CasNode* e, const CasNode* x) {
  CasNode* terms = CasPolynomialTerms(Copy(e), x);
  CasNode* lc = terms->opcode == kOpList && terms->count > 0 ? CasTermsLeadingCoefficient(terms) : CasIntOne();
  CasFreeTree(terms);
  if (IsOneNode(lc) || CasIsZero(lc) || lc->opcode == kOpResultWord) {
    CasFreeTree(lc);
    return e;
  }
  CasNode* monic = CasEvaluateExpanded(CasMul(e, CasPow(Copy(lc), CasIntMinusOne())));
  CasNode* p = CasNewNode(kOpProduct, 0);
  CasAppendArg(p, lc);
  CasAppendArg(p, monic);
  return CasEvaluate(p);
}

CasNode* CasLeadingCoefficientsOut(CasNode* e) {
  CasNode* kernels = CasVariableKernels(e);
  CasNode* x = nullptr;
  if (kernels->count == 1) {
    x = Copy(CasFirstArg(kernels));
  } else if (kernels->count == 2) {
    // The kernel of lower degree is the main one and is set aside.
    std::vector<CasNode*> k = CasArgVector(kernels);
    // Takes the kernel of higher degree; on equal degrees the second one.
    x = Copy(CasDegree(e, k[0]) <= CasDegree(e, k[1]) ? k[1] : k[0]);
  }
  CasFreeTree(kernels);
  if (x == nullptr) return e;
  e = LeadingOutIn(e, x);
  CasFreeTree(x);
  return e;
}
