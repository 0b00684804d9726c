// Stand-in for the calculus derivative (CasDifferentiate / CasPolyDerivative
// of the calculus layer) used by the square-free decomposition: a term-list
// derivative in the main variable that treats every other kernel as a
// constant, exact on polynomials.
#include "algebra/polynomial/terms/poly_derivative.h"

#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/polynomial/terms/polynomial_terms.h"
#include "algebra/polynomial/terms/term_lists.h"

CasNode* CasTermListDerivative(CasNode* p, const CasNode* x) {
  CasNode* terms = CasPolynomialTerms(p, x);
  if (!CasTermsHaveNaturalDegrees(terms)) {
    CasFreeTree(terms);
    return CasNewIntegerFromByte(0);
  }
  CasNode* out = CasNewNode(kOpList, 0);
  if (terms->count > 0) {
    CasNode* c = nullptr;
    BigInt* d = nullptr;
    CasArgCell* cell = CasTermsFirst(terms, &c, &d);
    for (;;) {
      if (!BigIntIsZero(d)) {
        BigInt* lower = BigIntSubtractByte(BigIntCopy(d), 1);
        CasTermsSetCoefficientBig(out, lower, CasMul(CasNewIntegerCopy(d), CasCopyTree(c)));
        BigIntFree(lower);
      }
      if (cell == nullptr) break;
      cell = CasTermsNext(cell, &c, &d);
    }
  }
  CasFreeTree(terms);
  return CasPolynomialFromTerms(out, CasCopyTree(x));
}
