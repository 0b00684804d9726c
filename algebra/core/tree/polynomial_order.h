// The polynomial order: terms ranked by the degree of their monomials. The
// printer re-sorts sums and products with it before output and the
// polynomial commands use it; it copies and evaluates subtrees and is not
// meant for the inner loops of simplification. Comparisons answer -1, 0 or 1.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

int CasComparePolynomialOrder(const CasNode* a, const CasNode* b);
// The polynomial order, negated while the descending-order flag is set.
int CasCompareDisplayOrder(const CasNode* a, const CasNode* b);

// While set, the display order is reversed and numbers are ranked against
// complex trees instead of by the variable rules.
void CasSetDescendingOrder(uint32_t on);
uint32_t CasGetDescendingOrder();
// 1 while a product's factors are being sorted (the comparison that places
// numbers and powers reads it).
uint8_t CasFactorSortingMark();

int CasCompareMonomials(const CasNode* a, const CasNode* b);

// While one is open, the factor lists and total degrees that monomial
// comparisons take of the given terms are made once for each term order mode
// instead of at every comparison (the display sort compares each term with
// many others). The terms must stay alive and unchanged while it is open;
// comparisons of any other node go as before, and so do all results.
class CasMonomialCacheScope {
 public:
  CasMonomialCacheScope(CasNode* const* terms, uint32_t count);
  ~CasMonomialCacheScope();
  CasMonomialCacheScope(const CasMonomialCacheScope&) = delete;
  CasMonomialCacheScope& operator=(const CasMonomialCacheScope&) = delete;

 private:
  void* previous_;
  int uncaught_;
};
// The degree of a factor as a new number node, or null when undetermined.
CasNode* CasDegree(const CasNode* factor);
// A new list of copies of the product's factors, the greatest first in the
// polynomial order; the product is not changed.
CasNode* CasFactorList(const CasNode* product);
// -1, 0 or 1 by the total degrees of two factor lists; 0 when undetermined.
int CasCompareDegrees(const CasNode* a, const CasNode* b);
