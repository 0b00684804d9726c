// Numeric factorisation: the leading coefficient times x − r over the
// numeric roots r, complex roots paired with their nearest conjugates into
// real quadratic factors in Real mode.
#include "algebra/polynomial/factor/factor_numeric.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/polynomial/solve/polynomial_roots_numeric.h"
#include "algebra/polynomial/terms/polynomial_terms.h"
#include "algebra/polynomial/gcd/square_free.h"
#include "algebra/polynomial/terms/term_lists.h"
#include "numbers/engine/host_double.h"

namespace {

using Complex = std::complex<double>;

// A root finder that misses this many roots or more leaves the polynomial
// unfactored.
constexpr int32_t kMaxMissingRoots = 6;

bool HoldsComplex(const CasNode* e) { return CasTreeHasOpcode(e, kOpComplex) != 0; }

// The node has to be a decimal, or a complex number with two decimal parts, which are the forms
// IsRootNode accepts.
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
  // For r = 1 + 2i and s = 1 - 2i this gives x^2 - 2x + 5. Partners found numerically need not be
  // exact conjugates, and taking the real parts drops the small imaginary rest.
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

CasNode* CasConjugateDistance(const CasNode* a, const CasNode* b) {
  if (!IsRootNode(a) || !IsRootNode(b) || a->opcode != kOpComplex || b->opcode != kOpComplex) return nullptr;
  CasNode* product = CasMul(CasCopyTree(a), CasCopyTree(b));
  // A real product means that b is a real multiple of the conjugate of a: (1 + 2i)·(1 - 2i) is 5,
  // and (2 + 4i)·(1 - 2i) is 10. This test comes before the distance in doubles, where rounding
  // could leave a small nonzero value.
  const bool conjugates = product->opcode != kOpComplex;
  CasFreeTree(product);
  if (conjugates) return CasIntZero();
  return Real(std::abs(RootValue(a) - std::conj(RootValue(b))));
}

CasNode* CasRealizeOddComplexRoot(CasNode* roots) {
  std::vector<CasNode*> r = CasArgVector(roots);
  size_t complexCount = 0;
  for (CasNode* root : r) complexCount += root->opcode == kOpComplex;
  // Non-real roots of a real polynomial come in conjugate pairs, so an odd count points to a real
  // root that picked up an imaginary part by rounding.
  if (complexCount % 2 == 0) return roots;
  // The smallest distance of each root to a conjugate partner (100 when it
  // has none); the complex root farthest from any partner is the one
  // without a conjugate and loses its imaginary part.
  std::vector<double> nearest(r.size(), 100.0);
  for (size_t i = 0; i < r.size(); ++i)
    for (size_t j = i + 1; j < r.size(); ++j) {
      CasNode* d = CasConjugateDistance(r[i], r[j]);
      if (d == nullptr) continue;
      const double v = d->opcode == kOpReal ? RootValue(d).real() : 0.0;
      CasFreeTree(d);
      nearest[i] = std::min(nearest[i], v);
      nearest[j] = std::min(nearest[j], v);
    }
  // r.size() means that nothing is chosen yet; the odd count ensures that a complex root will be.
  // With 1 + 2i, 1 - 2i and 3 + 0.001i the first two have distance 0 and the third about 2.83, so
  // the third becomes 3. Real roots keep their 100 but are passed over.
  size_t chosen = r.size();
  for (size_t i = 0; i < r.size(); ++i)
    if (r[i]->opcode == kOpComplex && (chosen == r.size() || nearest[i] > nearest[chosen])) chosen = i;
  CasNode* realized = CasNewNode(kOpList, 0);
  for (size_t i = 0; i < r.size(); ++i)
    CasAppendArg(realized, i == chosen ? Real(RootValue(r[i]).real()) : CasCopyTree(r[i]));
  CasFreeTree(roots);
  return realized;
}

CasNode* CasSolutionsToRoots(CasNode* solutions, uint32_t clean) {
  CasNode* roots = CasNewNode(kOpList, 0);
  // An entry that does not have two arguments is taken as the root itself.
  for (CasNode* equation : CasArgVector(solutions))
    CasAppendArg(roots, CasCopyTree(equation->count == 2 ? CasArgVector(equation)[1] : equation));
  CasFreeTree(solutions);
  return clean ? CasRealizeOddComplexRoot(roots) : roots;
}

CasNode* CasNumericRoots(CasNode* terms, const CasNode* x, uint32_t* ok) {
  CasDepthGuard guard;
  // This is read before terms is consumed. Without complex coefficients, stray imaginary parts
  // count as rounding and are removed from an unpaired root and from the product of the found
  // factors.
  const uint32_t clean = !HoldsComplex(terms);
  const int16_t n = CasTermsDegree(terms);
  CasNode* answer =
      CasPolynomialRootsNumeric(CasPolynomialFromTerms(CasCopyTree(terms), CasCopyTree(x)), x, n, 0);
  *ok = answer->opcode == kOpList && answer->count >= 1;
  if (!*ok) {
    CasFreeTree(answer);
    CasFreeTree(terms);
    return CasNewNode(kOpList, 0);
  }
  CasNode* roots = CasSolutionsToRoots(answer, clean);
  for (CasNode* r : CasArgVector(roots))
    if (!IsRootNode(r)) *ok = 0;
  const int32_t missing = n - static_cast<int32_t>(roots->count);
  // The root list is returned even when *ok is 0, so the caller has to free it in both cases.
  if (!*ok || missing <= 0 || missing >= kMaxMissingRoots) {
    if (missing >= kMaxMissingRoots) *ok = 0;
    CasFreeTree(terms);
    return roots;
  }
  // Multiple roots come once: the polynomial is divided by the product of
  // the roots found and the quotient solved again.
  CasNode* found = CasIntOne();
  for (CasNode* r : CasArgVector(roots)) found = CasMul(found, LinearFactor(x, CasCopyTree(r)));
  found = CasEvaluateExpanded(found);
  if (clean && HoldsComplex(found)) found = CasRealPart(found);
  CasNode* quotient = CasTermsPseudoQuotient(terms, CasPolynomialTerms(found, x));
  if (quotient->opcode != kOpList || CasTermsDegree(quotient) < 1) {
    CasFreeTree(quotient);
    *ok = 0;
    return roots;
  }
  uint32_t more = 0;
  // At least one root has been divided out, so the quotient has a lower degree and the recursion
  // ends. A failure on the quotient makes the whole answer fail.
  CasNode* rest = CasNumericRoots(quotient, x, &more);
  if (!more) *ok = 0;
  for (CasNode* r : CasArgVector(rest)) CasAppendArg(roots, CasCopyTree(r));
  CasFreeTree(rest);
  return roots;
}

CasNode* CasFactorNumeric(CasNode* e, const CasNode* x, uint32_t* done) {
  *done = 0;
  if (CasGetApproxFlag() == 0) return e;
  if (!CasTreeContains(x, e)) {
    *done = 1;
    return e;
  }
  if (!CasTermsHaveOpcode(e, kOpReal)) return e;
  // The work is done on a copy and e is freed on success, so the failing returns below hand it
  // back unchanged and the exact methods can go on.
  CasNode* terms = CasPolynomialTerms(CasCopyTree(e), x);
  if (terms->opcode != kOpList || !CasTermsHaveNaturalDegrees(terms) || terms->count == 0) {
    CasFreeTree(terms);
    return e;
  }
  // The lowest degree m taken out as x^m in front.
  CasNode* lowest = CasCopyTree(CasFirstArg(CasLastArg(terms)));
  // m just tells whether a power has to come out; its exponent stays in lowest. For 1.5x^5 - 6x^3
  // lowest is 3, the shifted list stands for 1.5x^2 - 6, c becomes 1.5·x^3, and the roots 2 and -2
  // give 1.5·x^3·(x - 2)·(x + 2).
  int32_t m = CasIsZero(lowest) ? 0 : 1;
  CasNode* c = CasTermsLeadingCoefficient(terms);
  if (m != 0) {
    CasNode* shifted = CasNewNode(kOpList, 0);
    for (CasNode* pair : CasArgVector(terms)) {
      std::vector<CasNode*> p = CasArgVector(pair);
      CasNode* q = CasNewNode(kOpList, 0);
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
  // The degree is taken after the shift, so 2.5x^4 + x^3 ends here with degree 1.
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
  std::vector<CasNode*> left = CasArgVector(roots);
  std::vector<bool> used(left.size(), false);
  CasNode* product = CasNewNode(kOpProduct, 0);
  // The factors added below have leading coefficient 1, so c has to carry that of the polynomial.
  CasAppendArg(product, c);
  for (size_t i = 0; i < left.size(); ++i) {
    if (used[i]) continue;
    used[i] = true;
    CasNode* r = left[i];
    // Where complex results are allowed each root gets its own linear factor; in Real mode a
    // complex root needs a partner first.
    if (!real || r->opcode == kOpReal) {
      CasAppendArg(product, LinearFactor(x, CasCopyTree(r)));
      continue;
    }
    // The remaining root nearest to the conjugate of r is its partner.
    Complex a = RootValue(r);
    size_t partner = left.size();
    double best = 0;
    for (size_t j = i + 1; j < left.size(); ++j) {
      if (used[j]) continue;
      double distance = std::abs(a - std::conj(RootValue(left[j])));
      if (partner == left.size() || distance < best) partner = j, best = distance;
    }
    // No root is left to pair with, so the imaginary part is dropped to keep the factor real.
    if (partner == left.size()) {
      CasAppendArg(product, LinearFactor(x, Real(a.real())));
      continue;
    }
    used[partner] = true;
    CasAppendArg(product, QuadraticFactor(x, a, RootValue(left[partner])));
  }
  CasFreeTree(roots);
  product = CasEvaluate(product);
  // A complex number that survives evaluation has no place in a Real mode result, so the attempt
  // is dropped.
  if (real && HoldsComplex(product)) {
    CasFreeTree(product);
    return e;
  }
  CasFreeTree(e);
  *done = 1;
  return product;
}

int CasWantsNumericFactor(const CasNode* e, const CasNode* x) {
  if (CasGetApproxFlag() == 0) return 0;
  // CasFactorUnivariate has already offered an expression with decimals to CasFactorNumeric at its
  // start, so a second try is not asked for.
  if (CasTermsHaveOpcode(e, kOpReal) || CasTermsHaveOpcode(e, kOpPi) || CasTermsHaveOpcode(e, kOpEuler)) return 0;
  CasNode* terms = CasPolynomialTerms(CasCopyTree(e), x);
  int polynomial = terms->opcode == kOpList && CasTermsHaveNaturalDegrees(terms);
  CasFreeTree(terms);
  return polynomial && CasDegree(e, x) > 1;
}
