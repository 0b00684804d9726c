// Degree, square-free parts, content and the square-free normal form.
#include "algebra/polynomial/gcd/square_free.h"

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/ordered_sets.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/polynomial/terms/held_atoms.h"
#include "algebra/polynomial/terms/kernels.h"
#include "algebra/calculus/derivatives/derivative.h"
#include "algebra/polynomial/gcd/polynomial_gcd.h"
#include "algebra/polynomial/terms/polynomial_terms.h"
#include "algebra/polynomial/terms/term_lists.h"

namespace {

bool IsWord(const CasNode* n) { return n != nullptr && n->opcode == kOpResultWord; }
bool IsOne(const CasNode* n) { return CasIsIntegerEqual(n, 1) != 0; }

// Only the upper end is clipped; negative sums pass through, so a product can have a negative
// degree.
int32_t Capped(int32_t d) { return d > kCasDegreeCap ? kCasDegreeCap : d; }

}  // namespace

// Works on the tree as it stands, without expanding: a sum takes the largest degree of its terms,
// a product adds those of its factors, an integer power multiplies. x²·(x + 1) gives 2 + 1 = 3.
int32_t CasDegree(const CasNode* e, const CasNode* x) {
  if (e == nullptr || CasIsIntegerEqual(e, 0)) return kCasDegreeOfZero;
  CasDepthGuard guard;
  if (e->opcode == kOpSum) {
    if (e->count == 0) return 0;
    int32_t best = CasDegree(CasFirstArg(e), x);
    for (const CasArgCell* c = CasRestCells(e); c != nullptr; c = CasCellNext(c)) {
      int32_t d = CasDegree(CasCellItem(c), x);
      if (d > best) best = d;
    }
    return best;
  }
  if (e->opcode == kOpProduct) {
    if (e->count == 0) return 0;
    int32_t sum = CasDegree(CasFirstArg(e), x);
    // The cap has to end the walk: a later factor of negative degree, such as x^(−1), would
    // otherwise pull a capped 32767 back to 32766.
    if (sum >= kCasDegreeCap) return kCasDegreeCap;
    for (const CasArgCell* c = CasRestCells(e); c != nullptr; c = CasCellNext(c)) {
      sum = Capped(sum + CasDegree(CasCellItem(c), x));
      if (sum >= kCasDegreeCap) return kCasDegreeCap;
    }
    return sum;
  }
  if (e->opcode == kOpPower && e->count == 2) {
    int32_t d = CasDegree(CasFirstArg(e), x);
    if (d == 0) return 0;
    const CasNode* ex = CasCellItem(CasRestCells(e));
    if (ex->opcode == kOpInteger && CasIntegerValue(ex)->length == 1) {
      int32_t k = BigIntMag(CasIntegerValue(ex))[0];
      if (BigIntIsNegative(CasIntegerValue(ex))) k = -k;
      int32_t r = d * k;
      // The range keeps a power's degree apart from both the cap and the value for zero. A product
      // outside it, like an exponent that is not a one-word integer, falls through to the
      // comparison with x below.
      if (r >= -32766 && r <= 32766) return r;
    }
  }
  if (CasTreesEqual(e, x)) return 1;
  // In approximate mode e may already hold decimals where x is still exact, so x is compared again
  // in approximated form.
  if (CasGetApproxFlag() != 0 && (e->flags & kCasConstant) == 0 && e->opcode == x->opcode) {
    CasNode* approx = CasApproximateTree(CasCopyTree(x));
    bool equal = CasTreesEqual(e, approx) != 0;
    CasFreeTree(approx);
    if (equal) return 1;
  }
  return 0;
}

CasNode* CasMainKernel(const CasNode* e) {
  CasNode* kernels = CasCollectKernels(e);
  if (kernels->count == 0) {
    CasFreeTree(kernels);
    return nullptr;
  }
  const CasNode* best = CasFirstArg(kernels);
  int32_t bestDegree = CasDegree(e, best);
  for (const CasArgCell* c = CasRestCells(kernels); c != nullptr; c = CasCellNext(c)) {
    int32_t d = CasDegree(e, CasCellItem(c));
    // The strict comparison keeps the earlier kernel on a tie.
    if (d < bestDegree) {
      best = CasCellItem(c);
      bestDegree = d;
    }
  }
  // best points into kernels, so it is copied before the list is freed.
  CasNode* k = CasCopyTree(best);
  CasFreeTree(kernels);
  return k;
}

// Splits p by multiplicity in x and consumes both arguments. For (x − 1)²·(x + 2), g is x − 1 and
// c is (x − 1)(x + 2); the first pass puts x + 2 into r and leaves b = x − 1, a = 1, i = 2, so the
// result is (x + 2)·(x − 1)², up to constant factors.
CasNode* CasSquareFreeFactor(CasNode* p, CasNode* x) {
  if (CasDegree(p, x) < 2) {
    CasFreeTree(x);
    return p;
  }
  CasNode* d = CasCollectPolynomial(CasPolyDerivative(CasCopyTree(p), x), CasCopyTree(x));
  int32_t m = CasDegree(d, x);
  CasNode* g = CasGcd(CasCopyTree(p), d);
  CasNode* c = CasExactDivide(CasCopyTree(p), CasCopyTree(g));
  // When the gcd has the full degree m of the derivative, p is a constant times one linear factor
  // to the power m + 1. (x − 1)³ has m = 2 and c = x − 1. The exact quotient p/t collects the
  // constant that t misses.
  if (CasDegree(g, x) == m) {
    CasFreeTree(g);
    CasFreeTree(x);
    CasNode* t = CasPow(c, CasNewIntegerFromInt32(m + 1));
    CasNode* unit = CasExactDivide(p, CasCopyTree(t));
    return CasMul(unit, t);
  }
  CasFreeTree(p);
  CasNode* a = g;
  CasNode* b = c;
  CasNode* r = CasIntOne();
  int32_t i = 1;
  // Each pass keeps p = r·a·b^i. It starts as g·c = p with i = 1; moving f = b/e into r with
  // exponent i and passing e on to b leaves the product unchanged. Once a is 1, only b^i remains
  // to be multiplied in.
  while (!IsOne(a)) {
    CasBreakCheck();
    if (IsOne(b) || IsWord(a) || IsWord(b)) break;
    CasNode* e = CasGcd(CasCopyTree(b), CasCopyTree(a));
    CasNode* f = CasExactDivide(b, CasCopyTree(e));
    if (!IsOne(f)) r = CasMul(r, CasPow(f, CasNewIntegerFromInt32(i)));
    else CasFreeTree(f);
    ++i;
    // b takes a copy because the division on the next line consumes e.
    b = CasCopyTree(e);
    a = CasExactDivide(a, e);
  }
  CasFreeTree(a);
  CasFreeTree(x);
  if (IsOne(b)) {
    CasFreeTree(b);
    return r;
  }
  CasNode* last = CasPow(b, CasNewIntegerFromInt32(i));
  if (IsOne(r)) {
    CasFreeTree(r);
    return last;
  }
  return CasMul(r, last);
}

// Integers and expressions without a kernel come back unchanged; the rest is first collected in
// its main kernel.
CasNode* CasSquareFreeExpression(CasNode* e) {
  if (e->opcode == kOpInteger) return e;
  CasNode* x = CasMainKernel(e);
  if (x == nullptr) return e;
  e = CasPolynomialFromTerms(CasPolynomialTerms(e, x), CasCopyTree(x));
  // A polynomial in an absolute value stops at its collected form and is not decomposed.
  if (x->opcode == kOpAbs) {
    CasFreeTree(x);
    return e;
  }
  return CasSquareFreeFactor(e, x);
}

CasNode* CasPrimitivePartIn(CasNode* e, const CasNode* x, CasNode** content, uint32_t noExpand) {
  CasNode* terms = noExpand != 0 ? CasPolynomialTermsNoExpand(e, x) : CasPolynomialTerms(e, x);
  if (CasTreeHasOpcode(terms, kOpSignum)) terms = CasEvaluateExpanded(terms);
  // A single term with coefficient zero is the zero polynomial; it returns 0 with content 1, so
  // the content is never zero on this path.
  if (terms->opcode == kOpList && terms->count == 1 && CasIsZero(CasCellItem(CasRestCells(CasFirstArg(terms))))) {
    CasFreeTree(terms);
    *content = CasIntOne();
    return CasIntZero();
  }
  if (!CasTermsHaveNaturalDegrees(terms)) {  // not a polynomial in x: no content taken
    *content = CasIntOne();
    return CasPolynomialFromTerms(terms, CasCopyTree(x));
  }
  *content = CasTermsPrimitivePart(terms);
  CasNode* r = CasPolynomialFromTerms(terms, CasCopyTree(x));
  if (noExpand == 0) {
    r = CasEvaluateExpanded(r);
    *content = CasEvaluateExpanded(*content);
  }
  return r;
}

CasNode* CasContentAndPrimitive(CasNode* e, CasNode** content, uint32_t noExpand) {
  CasDepthGuard guard;
  *content = CasIntOne();
  if (IsWord(e)) return e;
  CasNode* x = CasMainKernel(e);
  if (x == nullptr) return e;
  // Collected now because the next call consumes e; the list later limits the recursion to kernels
  // that e already had.
  CasNode* kernels = CasCollectKernels(e);
  // CasPrimitivePartIn writes *content on every path, so the placeholder 1 is freed first.
  CasFreeTree(*content);
  CasNode* p = CasPrimitivePartIn(e, x, content, noExpand);
  if (!IsOne(*content) && !IsWord(p)) {
    CasNode* y = CasMainKernel(p);
    // Removing content can change which kernel has the lowest degree. In x²·y + y² both have
    // degree 2; if x comes first, content y is removed and x² + y remains, where y has degree 1,
    // so the content is taken again in y.
    if (y != nullptr && !CasTreesEqual(x, y) && CasSortedContains(kernels, y)) {
      CasNode* inner = nullptr;
      p = CasContentAndPrimitive(p, &inner, noExpand);
      *content = CasMul(*content, inner);
    }
    CasFreeTree(y);
  }
  CasFreeTree(kernels);
  CasFreeTree(x);
  return p;
}

CasNode* CasSquareFreeNormalize(CasNode* e) {
  if (CasTermsHaveOpcode(e, kOpFraction)) return e;
  CasNode* h = CasHoldNonPolynomialPartsEx(e);
  if (IsWord(h)) return h;
  CasNode* kernels = CasCollectKernels(h);
  uint32_t single = kernels->count == 1 ? 1 : 0;
  CasFreeTree(kernels);
  uint32_t simple = CasIsExpanded(h) ? 1 : 0;
  CasNode* content = nullptr;
  // Expansion is skipped only when the held expression is already expanded and has a single
  // kernel.
  CasNode* p = CasContentAndPrimitive(h, &content, simple & single);
  CasNode* r = CasSquareFreeExpression(p);
  // The content is multiplied back without being decomposed, and the held atoms are released last
  // so that every step before sees them as opaque kernels.
  return CasReleaseHeldAtoms(CasMul(r, content));
}
