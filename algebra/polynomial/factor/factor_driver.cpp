// The factoring strategy: numerator and denominator apart, products, powers
// and absolute values piecewise, and each sum tried as a homogeneous
// polynomial in two kernels before content, square-free decomposition and
// the univariate (binomial, then modular over the integers) or multivariate
// method.
#include "algebra/polynomial/factor/factor_driver.h"

#include <vector>

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/signs/sign_functions.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/layer_nesting.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/polynomial/factor/binomial_factoring.h"
#include "algebra/polynomial/factor/multivariate/factor_multivariate.h"
#include "algebra/polynomial/factor/factor_numeric.h"
#include "algebra/polynomial/factor/factor_radicals.h"
#include "algebra/polynomial/factor/factor_polynomial.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/terms/held_atoms.h"
#include "algebra/polynomial/factor/modular/int_factoring.h"
#include "algebra/polynomial/terms/kernels.h"
#include "algebra/polynomial/gcd/normal_forms.h"
#include "algebra/polynomial/terms/polynomial_terms.h"
#include "algebra/polynomial/gcd/square_free.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {

// Both flags are file-wide state read deep inside the recursion instead of being passed down. In
// the functions here a nonzero factorCommandFlag opens the complex-number passes when complex
// results are allowed, and the value 2 opens the radical method in Real mode.
uint32_t factorCommandFlag = 0;
uint32_t partialFractionFlag = 0;


int IsError(const CasNode* n) { return Op(n) == kOpResultWord && CasFirstErrorCode(n) != 0; }

// A fraction node reached through the sums, products and powers of e.
int HasInnerFraction(const CasNode* e) {
  CasDepthGuard guard;
  if (Op(e) == kOpFraction) return 1;
  if (Op(e) == kOpPower) return HasInnerFraction(CasFirstArg(e));  // a fractional exponent is no fraction inside
  if (Op(e) != kOpSum && Op(e) != kOpProduct) return 0;
  for (const CasNode* a : CasArgVector(e))
    if (HasInnerFraction(a)) return 1;
  return 0;
}

CasNode* Marker() { return CasNewNode(kOpMarker, 0); }

// The total degree of every term equals the first one's: the largest degree
// of a term in y; 0 when the terms differ (or e does not hold y).
int32_t HomogeneousDegree(const CasNode* e, const CasNode* x, const CasNode* y) {
  if (Op(e) != kOpSum) {
    int32_t d = CasDegree(e, y);
    return d > 0 ? d : 0;
  }
  // A total of -1 means that no term has been read yet. For x^2 + x·y + y^2 the totals are all 2
  // and the result is 2; for x^2 + y the second total, 1, differs from the first and the result is
  // 0.
  int32_t total = -1, t = 0;
  for (const CasNode* term : CasArgVector(e)) {
    int32_t dx = CasDegree(term, x), dy = CasDegree(term, y);
    if (dx < 0 || dy < 0) return 0;
    if (total < 0) total = dx + dy;
    if (dx + dy != total) return 0;
    if (dy > t) t = dy;
  }
  return t;
}

CasNode* YPower(const CasNode* y, int32_t k) {
  if (k == 1) return CasCopyTree(y);
  return CasPow(CasCopyTree(y), CasNewIntegerFromInt32(k));
}

// Every term of a sum multiplied by y^(deg_x(sum) - deg_x(term)).
CasNode* HomogenizeSum(CasNode* sum, const CasNode* x, const CasNode* y) {
  // The gap in degree is filled with y: x^2 + x + 1 has degree 2, so its terms get k = 0, 1 and 2
  // and the result is x^2 + x·y + y^2.
  int32_t degree = CasDegree(sum, x);
  CasNode* result = CasNewNode(kOpSum, 0);
  for (CasNode* term : CasArgVector(sum)) {
    int32_t k = degree - CasDegree(term, x);
    CasNode* t = CasCopyTree(term);
    CasAppendArg(result, k > 0 ? CasMul(t, YPower(y, k)) : t);
  }
  CasFreeTree(sum);
  return CasEvaluate(result);
}

// Each factor is made homogeneous by its own degree, which is enough because a product of
// homogeneous factors is homogeneous. A power of y that divided the original sum is not restored
// here; CasFactorHomogeneous adds it.
CasNode* Rehomogenize(CasNode* f, const CasNode* x, const CasNode* y) {
  CasDepthGuard guard;
  if (Op(f) == kOpSum) return HomogenizeSum(f, x, y);
  if (Op(f) == kOpPower && Op(CasFirstArg(f)) == kOpSum) {
    std::vector<CasNode*> args = CasArgVector(f);
    CasNode* base = Rehomogenize(CasCopyTree(args[0]), x, y);
    CasNode* exponent = CasCopyTree(args[1]);
    CasFreeTree(f);
    return CasPow(base, exponent);
  }
  if (Op(f) == kOpProduct) {
    CasNode* result = CasNewNode(kOpProduct, 0);
    for (CasNode* a : CasArgVector(f)) CasAppendArg(result, Rehomogenize(CasCopyTree(a), x, y));
    CasFreeTree(f);
    return CasEvaluate(result);
  }
  return f;
}

// The product of the factors of a product each raised to exponent, not
// evaluated again. Both consumed.
CasNode* RaiseEach(CasNode* product, CasNode* exponent) {
  CasNode* result = CasNewNode(kOpProduct, 0);
  for (CasNode* a : CasArgVector(product)) CasAppendArg(result, CasPow(CasCopyTree(a), CasCopyTree(exponent)));
  CasFreeTree(product);
  CasFreeTree(exponent);
  return result;
}

// A product factor by factor and a power through its base with self, a sum
// with sum; anything else unchanged.
CasNode* FactorPieces(CasNode* node, CasNode* (*self)(CasNode*), CasNode* (*sum)(CasNode*)) {
  switch (Op(node)) {
    case kOpProduct:
      CasMapArgs(&node, self);
      // An error word that comes out of the mapping is handed back without evaluation.
      return IsError(node) ? node : CasEvaluate(node);
    case kOpPower: {
      std::vector<CasNode*> args = CasArgVector(node);
      CasNode* base = self(CasCopyTree(args[0]));
      CasNode* exponent = CasCopyTree(args[1]);
      CasFreeTree(node);
      if (Op(base) != kOpProduct) return CasPow(base, exponent);
      return CasEvaluate(RaiseEach(base, exponent));
    }
    case kOpSum:
      return sum(node);
    default:
      return node;
  }
}

// Real mode: complex results are not allowed in the running calculation.
bool RealMode() { return CasGetKernelComplexFlag() == 0; }

}  // namespace

void CasSetFactorCommandFlag(uint32_t value) { factorCommandFlag = value; }
uint32_t CasGetFactorCommandFlag() { return factorCommandFlag; }
// The initialiser saves the old value before the body overwrites it, so nested scopes restore the
// flag level by level.
CasFactorCommandScope::CasFactorCommandScope(uint32_t value) : saved_(factorCommandFlag) { factorCommandFlag = value; }
CasFactorCommandScope::~CasFactorCommandScope() { factorCommandFlag = saved_; }
void CasSetPartialFractionFlag(uint32_t on) { partialFractionFlag = on; }
uint32_t CasGetPartialFractionFlag() { return partialFractionFlag; }

// e is consumed even when the marker comes back, so a caller that still needs the sum passes a
// copy. The kernels argument also picks the method: null sends the reduced sum through all of
// CasFactorPolynomial, a given list sends it straight to CasFactorSum, without a content or
// square-free step.
CasNode* CasFactorHomogeneous(CasNode* e, const CasNode* kernels) {
  CasNode* list = kernels ? CasCopyTree(kernels) : CasCollectKernels(e);
  std::vector<CasNode*> k = CasArgVector(list);
  if (k.size() < 2) {
    CasFreeTree(list);
    CasFreeTree(e);
    return Marker();
  }
  // HomogeneousDegree compares the terms one by one, so products and powers of sums have to be
  // multiplied out first.
  e = CasEvaluateExpanded(e);
  const CasNode *x = nullptr, *y = nullptr;
  int32_t t = 0;
  for (size_t i = 0; i + 1 < k.size() && t == 0; ++i)
    for (size_t j = i + 1; j < k.size() && t == 0; ++j) {
      t = HomogeneousDegree(e, k[i], k[j]);
      if (t != 0) x = k[i], y = k[j];
    }
  if (t == 0) {
    CasFreeTree(list);
    CasFreeTree(e);
    return Marker();
  }
  CasNode* one = CasNewInteger(1);
  int replaced = CasReplaceInTerms(&e, y, one);
  CasFreeTree(one);
  // y can survive inside another kernel, such as sin(y). Setting it to 1 in some places and not in
  // others could not be undone by Rehomogenize, so the attempt is given up.
  if (!replaced || CasTreeContains(y, e)) {
    CasFreeTree(list);
    CasFreeTree(e);
    return Marker();
  }
  e = CasEvaluate(e);
  CasNode* f = kernels ? CasFactorSum(e) : CasFactorPolynomial(e);
  f = Rehomogenize(f, x, y);
  // Setting y to 1 loses a power of y common to all terms, and the shortfall against t brings it
  // back. For x^2·y - y^3, t is 3; x^2 - 1 factors into (x - 1)·(x + 1), which becomes (x - y)·(x
  // + y) of degree 2 in y, so one factor y is multiplied in.
  int32_t degree = CasDegree(f, y);
  if (degree < 0) degree = 0;
  if (degree < t) f = CasMul(f, YPower(y, t - degree));
  // x and y point into this list, so it has to outlive their last use.
  CasFreeTree(list);
  return f;
}

CasNode* CasFactorUnivariate(CasNode* e, const CasNode* x) {
  uint32_t done = 0;
  e = CasFactorNumeric(e, x, &done);
  if (!done) e = CasFactorBinomial(e, x, &done);
  if (!done) {
    // The terms come from a copy, because e is still needed unchanged when a coefficient is not an
    // integer.
    CasNode* terms = CasPolynomialTerms(CasRealsToFractions(CasCopyTree(e)), x);
    int integral = Op(terms) == kOpList && CasTermsHaveNaturalDegrees(terms);
    if (integral)
      for (CasNode* pair : CasArgVector(terms))
        if (Op(CasArgVector(pair)[1]) != kOpInteger) integral = 0;
    if (integral) {
      CasFreeTree(e);
      CasNode* factors = CasFactorIntTerms(terms, 1, &done);
      e = CasFactorTermListBinomials(factors, CasCopyTree(x));
      done = 0;  // the exact factors may still be refined numerically below
    } else {
      CasFreeTree(terms);
    }
  }
  if (!done && Op(x) != kOpTan && CasWantsNumericFactor(e, x)) {
    uint32_t numeric = 0;
    // The coefficients are turned into decimals because CasFactorNumeric declines an expression
    // without them. x^2 - 3x + 1 does not split over the integers, but its roots are about 2.618
    // and 0.382 and give two linear factors here. If the attempt fails, the exact e stays.
    CasNode* r = CasFactorNumeric(CasApproximateTree(CasCopyTree(e)), x, &numeric);
    if (numeric) {
      CasFreeTree(e);
      e = r;
    } else {
      CasFreeTree(r);
    }
  }
  if (!RealMode() && CasGetFactorCommandFlag() != 0) e = CasFactorComplexPass(e);
  return e;
}

CasNode* CasFactorComplexPass(CasNode* node) {
  CasDepthGuard guard;
  return FactorPieces(node, CasFactorComplexPass, CasFactorComplexSum);
}

CasNode* CasFactorSum(CasNode* e) {
  CasNode* kernels = CasCollectKernels(e);
  std::vector<CasNode*> k = CasArgVector(kernels);
  CasNode* result = e;
  if (k.size() > 1) {
    result = CasFactorMultivariate(CasEvaluateExpanded(e), kernels);
    // The list was handed to CasFactorMultivariate; null keeps it from being freed again below.
    kernels = nullptr;
  } else if (k.size() == 1) {
    if (Op(k[0]) != kOpVariable) e = CasEvaluateExpanded(e);
    result = nullptr;
    if (RealMode() && CasGetFactorCommandFlag() == 2 && Op(k[0]) == kOpVariable) {
      // The radicals are tried on a copy, because they can lead to a non-real result, which Real
      // mode rejects; e then goes to CasFactorUnivariate instead.
      CasNode* r = CasFactorProductOverRadicals(CasCopyTree(e), k[0], 0);
      if (CasResultWordHasCode(r, kCasErrNonRealInCalc)) {
        CasFreeTree(r);
      } else {
        CasFreeTree(e);
        result = r;
      }
    }
    if (result == nullptr) result = CasFactorUnivariate(e, k[0]);
  }
  if (kernels) CasFreeTree(kernels);
  return result;
}

CasNode* CasFactorFactors(CasNode* node) {
  CasDepthGuard guard;
  return FactorPieces(node, CasFactorFactors, CasFactorSum);
}

CasNode* CasFactorPolynomial(CasNode* e) {
  CasDepthGuard guard;
  uint8_t op = Op(e);
  // The range test relies on the numeric order of the opcodes; one inside the range without a case
  // of its own reaches the default and stays unchanged. CasFactorRational splits off the common
  // denominator before it calls this function.
  if (op < kOpProduct || op > kOpAbs || HasInnerFraction(e)) return e;
  switch (op) {
    case kOpProduct:
      CasMapArgs(&e, CasFactorPolynomial);
      return IsError(e) ? e : CasEvaluate(e);
    case kOpAbs:
      CasSetFirstArg(e, CasFactorPolynomial(CasFirstArg(e)));
      return e;
    case kOpPower: {
      std::vector<CasNode*> args = CasArgVector(e);
      CasNode* base = CasFactorPolynomial(CasCopyTree(args[0]));
      CasNode* exponent = CasCopyTree(args[1]);
      CasFreeTree(e);
      // A power is spread over the factors for an integer exponent or a fraction with an odd
      // denominator. With an even one the value can change: for a = b = -1, (a·b)^(1/2) is 1, but
      // a^(1/2)·b^(1/2) is -1. The lowest bit of the first magnitude word tells odd from even.
      int distributes = Op(exponent) == kOpInteger;
      if (Op(exponent) == kOpFraction) {
        CasNode* denominator = CasArgVector(exponent)[1];
        distributes = Op(denominator) == kOpInteger && (BigIntMag(CasIntegerValue(denominator))[0] & 1) != 0;
      }
      if (!distributes || Op(base) != kOpProduct || CasHasLeadingMinus(base)) return CasPow(base, exponent);
      // Each factor raised; the product is not evaluated again, so the
      // factored form stays.
      return RaiseEach(base, exponent);
    }
    case kOpSum: {
      if (!RealMode() && CasGetFactorCommandFlag() != 0 && CasTermsHaveOpcode(e, kOpComplex))
        return CasReleaseHeldAtoms(CasFactorComplexSum(e));
      // Non-polynomial parts are held so that the steps below can treat them as atoms; the returns
      // that carry a factorisation release them again.
      e = CasHoldNonPolynomialPartsEx(CasNormalizeHeldPowers(CasEvaluate(e)));
      if (IsError(e)) return e;
      CasNode* h = CasFactorHomogeneous(CasRealsToFractions(CasCopyTree(e)), nullptr);
      if (Op(h) != kOpMarker) {
        CasFreeTree(e);
        return CasReleaseHeldAtoms(h);
      }
      CasFreeTree(h);
      CasNode* content = nullptr;
      // The innermost call fills content before the next statement reads it. The primitive part is
      // split into square-free pieces that are then factored, while a content other than 1 goes
      // through CasFactorPolynomial on its own.
      CasNode* f = CasFactorFactors(CasSquareFreeExpression(CasContentAndPrimitive(e, &content, 0)));
      if (content && !CasIsOne(content)) f = CasMul(f, CasFactorPolynomial(content));
      else if (content) CasFreeTree(content);
      return CasReleaseHeldAtoms(f);
    }
    default:
      return e;
  }
}

CasNode* CasFactorRational(CasNode* e) {
  // Decimals with an integral value become exact first, so that a number like 2.0 does not by
  // itself send e down the numeric path.
  e = CasIntegralRealsToExact(e);
  CasNode *n = nullptr, *d = nullptr;
  if (CasTermsHaveOpcode(e, kOpReal)) {
    // Decimals in one kernel: numerically when the calculation approximates.
    CasNode* kernels = CasCollectKernels(e);
    if (kernels->count == 1) {
      const CasNode* x = CasFirstArg(kernels);
      CasNode* copy = CasCopyTree(e);
      CasNode* q = CasIsExpanded(copy) ? copy : CasToCommonDenominator(copy);
      CasSplitFraction(q, &n, &d);
      // The numeric result is used when both parts report done, which a denominator free of x does
      // too. Otherwise both are dropped, and e, kept whole by working on a copy, goes on with
      // fractions in place of its decimals.
      uint32_t done = 0;
      n = CasFactorNumeric(n, x, &done);
      if (done) d = CasFactorNumeric(d, x, &done);
      if (done) {
        CasFreeTree(kernels);
        CasFreeTree(e);
        return CasDiv(n, d);
      }
      CasFreeTree(n);
      CasFreeTree(d);
      e = CasRealsToFractions(e);
    }
    CasFreeTree(kernels);
  }
  CasSplitFraction(CasToCommonDenominator(e), &n, &d);
  n = CasFactorPolynomial(n);
  if (IsError(n)) {
    CasFreeTree(d);
    return n;
  }
  d = CasFactorPolynomial(d);
  return CasDiv(n, d);
}

CasNode* CasFactorDriver(CasNode* e, uint32_t thorough) {
  CasLayerNesting level;  // factor, simplify and solve call one another
  // This has to be read before e is consumed below.
  int variables = CasTreeHasOpcode(e, kOpVariable);
  CasNode *n = nullptr, *d = nullptr;
  CasSplitFraction(CasToCommonDenominator(e), &n, &d);
  auto part = [thorough](CasNode* p) {
    p = CasIntegralRealsToExact(p);
    if (Op(p) == kOpInteger) return thorough ? CasFactorIntegerFull(p) : CasFactorIntegerTable(p);
    return CasReleaseHeldAtoms(CasFactorRational(p));
  };
  n = part(n);
  // With variables an integer denominator stays as it is, so (x^2 - 1)/12 keeps its 12; without
  // them the denominator of 5/12 becomes 2^2·3.
  if (!(variables && Op(d) == kOpInteger)) d = part(d);
  if (Op(d) == kOpInteger && CasIsOne(d)) {
    CasFreeTree(d);
    return n;
  }
  return CasDiv(n, d);
}
