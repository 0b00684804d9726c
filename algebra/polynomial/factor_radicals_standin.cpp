// Stand-in for the radical and complex methods of factorisation, until
// they arrive: nothing is split with radicals or over the complex numbers.
// Where the real method factors over the integers first, so does this
// stand-in; rFactor therefore gives the integer factorisation, and sums with
// complex coefficients stay as they are.
#include "algebra/polynomial/factor_radicals.h"

#include "algebra/polynomial/factor_driver.h"
#include "algebra/polynomial/factor_polynomial.h"

CasNode* CasFactorProductOverRadicals(CasNode* expression, const CasNode* x, uint32_t) {
  return CasFactorUnivariate(expression, x);
}

CasNode* CasFactorThenRadicals(CasNode* expression, const CasNode*) { return CasFactorPolynomial(expression); }

CasNode* CasRFactorPart(CasNode* expression, uint32_t thorough) {
  CasFactorCommandScope scope(thorough ? 2 : 1);
  return CasFactorDriver(expression, thorough);
}

CasNode* CasPairNonRealFactors(CasNode* product) { return product; }
CasNode* CasFactorComplexSum(CasNode* sum) { return sum; }
CasNode* CasLeadingCoefficientsOut(CasNode* expression) { return expression; }
