// Numeric factorisation: the leading coefficient times x − r over the
// numeric roots r, complex roots paired with their nearest conjugates into
// real quadratic factors in Real mode.
#include "algebra/polynomial/factor_numeric.h"

#include <cmath>
#include <complex>
#include <vector>

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/powers.h"
#include "algebra/core/evaluation/sums_products.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/polynomial/polynomial_roots_numeric.h"
#include "algebra/polynomial/polynomial_terms.h"
#include "algebra/polynomial/square_free.h"
#include "algebra/polynomial/term_lists.h"
#include "numbers/engine/host_double.h"

namespace {

using Complex = std::complex<double>;

bool HoldsComplex(const CasNode* e) { return CasTreeHasOpcode(e, kOpComplex) != 0; }

// Expects a node that IsRootNode accepts: anything but a Real is read as a pair of Real parts
// without a further check.
Complex RootValue(const CasNode* r) {
  if (r->opcode == kOpReal) {
    OBCD v = CasRealValue(r);
    return Complex(BcdObcdToDouble(&v), 0.0);
  }
  std::vector<CasNode*> parts = CasArgVector(r);
  OBCD re = CasRealValue(parts[0]), im = CasRealValue(parts[1]);
  return Complex(BcdObcdToDouble(&re), BcdObcdToDouble(&im));
}

CasNode* Real(double v) {
  OBCD r;
  BcdObcdFromDouble(v, &r);
  return CasNewReal(r);
}

// x − r for the root node r (consumed).
CasNode* LinearFactor(const CasNode* x, CasNode* r) { return CasSub(CasCopyTree(x), r); }

// x^2 − (r + s)·x + r·s with the real parts of its coefficients.
CasNode* QuadraticFactor(const CasNode* x, Complex r, Complex s) {
  // For r = 1 + 2i and s = 1 − 2i the sum is 2 and the product 5, giving x^2 − 2·x + 5. Taking
  // real parts drops the small imaginary rest left when two numeric roots are not exact
  // conjugates.
  CasNode* x2 = CasPow(CasCopyTree(x), CasNewInteger(2));
  CasNode* linear = CasMul(Real(-(r + s).real()), CasCopyTree(x));
  return CasAdd(CasAdd(x2, linear), Real((r * s).real()));
}

bool IsRootNode(const CasNode* r) {
  if (r->opcode == kOpReal) return true;
  if (r->opcode != kOpComplex || r->count != 2) return false;
  std::vector<CasNode*> parts = CasArgVector(r);
  return parts[0]->opcode == kOpReal && parts[1]->opcode == kOpReal;
}

}  // namespace

// Consumes terms, so the degree is read before they are turned back into a polynomial. The
// returned list belongs to the caller even when ok is 0; it may then be empty or hold unusable
// entries.
CasNode* CasNumericRoots(CasNode* terms, const CasNode* x, uint32_t* ok) {
  int16_t n = CasTermsDegree(terms);
  CasNode* answer = CasPolynomialRootsNumeric(CasPolynomialFromTerms(terms, CasCopyTree(x)), x, n, 0);
  CasNode* roots = CasNewNode(kOpList, 0);
  *ok = answer->opcode == kOpList && answer->count >= static_cast<uint32_t>(n);
  if (*ok)
    for (CasNode* equation : CasArgVector(answer)) {
      // Each answer is an equation whose right side is the root.
      CasNode* r = CasArgVector(equation)[1];
      if (!IsRootNode(r)) *ok = 0;
      CasAppendArg(roots, CasCopyTree(r));
    }
  CasFreeTree(answer);
  return roots;
}

// With done at 0 the caller gets e back unchanged, which is why all work up to the end is done on
// copies. An e without x counts as done, as there is nothing to split.
CasNode* CasFactorNumeric(CasNode* e, const CasNode* x, uint32_t* done) {
  *done = 0;
  if (CasGetApproxFlag() == 0) return e;
  if (!CasTreeContains(x, e)) {
    *done = 1;
    return e;
  }
  if (!CasTermsHaveOpcode(e, kOpReal)) return e;
  CasNode* terms = CasPolynomialTerms(CasCopyTree(e), x);
  if (terms->opcode != kOpList || !CasTermsHaveNaturalDegrees(terms) || terms->count == 0) {
    CasFreeTree(terms);
    return e;
  }
  // The lowest degree m taken out as x^m in front.
  CasNode* lowest = CasCopyTree(CasFirstArg(CasLastArg(terms)));
  // Only records whether there is a power of x to take out; the degree itself stays in lowest.
  int32_t m = CasIsZero(lowest) ? 0 : 1;
  CasNode* c = CasTermsLeadingCoefficient(terms);
  if (m != 0) {
    CasNode* shifted = CasNewNode(kOpList, 0);
    for (CasNode* pair : CasArgVector(terms)) {
      std::vector<CasNode*> p = CasArgVector(pair);
      CasNode* q = CasNewNode(kOpList, 0);
      // Lowering every degree by the same amount keeps the coefficients: 2·x^5 − 8·x^3 becomes
      // 2·x^2 − 8, and c becomes 2·x^3.
      CasAppendArg(q, CasSub(CasCopyTree(p[0]), CasCopyTree(lowest)));
      CasAppendArg(q, CasCopyTree(p[1]));
      CasAppendArg(shifted, q);
    }
    CasFreeTree(terms);
    terms = shifted;
    c = CasMul(c, CasPow(CasCopyTree(x), CasCopyTree(lowest)));
  }
  CasFreeTree(lowest);
  int16_t degree = CasTermsDegree(terms);
  // Tested after the shift, so x^3 times a linear polynomial is left alone here.
  if (degree < 2 || degree > 15) {
    CasFreeTree(terms);
    CasFreeTree(c);
    return e;
  }
  uint32_t ok = 0;
  CasNode* roots = CasNumericRoots(terms, x, &ok);
  if (!ok || roots->count == 0) {
    CasFreeTree(roots);
    CasFreeTree(c);
    return e;
  }
  bool real = CasGetKernelComplexFlag() == 0;
  // These pointers borrow from roots, so the list must outlive the loop and each linear factor
  // gets a copy.
  std::vector<CasNode*> left = CasArgVector(roots);
  std::vector<bool> used(left.size(), false);
  CasNode* product = CasNewNode(kOpProduct, 0);
  CasAppendArg(product, c);
  for (size_t i = 0; i < left.size(); ++i) {
    if (used[i]) continue;
    used[i] = true;
    CasNode* r = left[i];
    if (!real || r->opcode == kOpReal) {
      CasAppendArg(product, LinearFactor(x, CasCopyTree(r)));
      continue;
    }
    // The remaining root nearest to the conjugate of r is its partner.
    Complex a = RootValue(r);
    // The value left.size() means that no partner has been found yet; the first unused root is
    // then taken whatever its distance, so the starting value of best does not matter.
    size_t partner = left.size();
    double best = 0;
    for (size_t j = i + 1; j < left.size(); ++j) {
      if (used[j]) continue;
      double distance = std::abs(a - std::conj(RootValue(left[j])));
      if (partner == left.size() || distance < best) partner = j, best = distance;
    }
    if (partner == left.size()) {
      CasAppendArg(product, LinearFactor(x, Real(a.real())));
      continue;
    }
    used[partner] = true;
    CasAppendArg(product, QuadraticFactor(x, a, RootValue(left[partner])));
  }
  CasFreeTree(roots);
  product = CasEvaluate(product);
  // A complex number can still be present here, for instance through the leading coefficient. In
  // Real mode the product is then dropped and e, still intact, is returned.
  if (real && HoldsComplex(product)) {
    CasFreeTree(product);
    return e;
  }
  CasFreeTree(e);
  *done = 1;
  return product;
}

// Only reads e. An expression that already holds a Real is turned down here, while
// CasFactorNumeric requires one, so the two do not both accept the same expression.
int CasWantsNumericFactor(const CasNode* e, const CasNode* x) {
  if (CasGetApproxFlag() == 0) return 0;
  if (CasTermsHaveOpcode(e, kOpReal) || CasTermsHaveOpcode(e, kOpPi) || CasTermsHaveOpcode(e, kOpEuler)) return 0;
  CasNode* terms = CasPolynomialTerms(CasCopyTree(e), x);
  int polynomial = terms->opcode == kOpList && CasTermsHaveNaturalDegrees(terms);
  CasFreeTree(terms);
  // The degree is asked for only once the terms are known to form a polynomial, and must be at
  // least 2.
  return polynomial && CasDegree(e, x) > 1;
}
