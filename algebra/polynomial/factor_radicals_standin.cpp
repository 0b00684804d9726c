// Stand-in for the radical and complex methods of factorisation that the
// factor commands use, until they arrive (the solver's radical factoring,
// CasFactorProductOverRadicals, is built in radical_factoring.cpp): nothing
// else is split with radicals or over the complex numbers.
// Where the real method factors over the integers first, so does this
// stand-in; rFactor therefore gives the integer factorisation, and sums with
// complex coefficients stay as they are.
#include "algebra/polynomial/factor_radicals.h"

#include "algebra/polynomial/factor_driver.h"
#include "algebra/polynomial/factor_polynomial.h"

CasNode* CasFactorThenRadicals(CasNode* expression, const CasNode*) { return CasFactorPolynomial(expression); }

CasNode* CasRFactorPart(CasNode* expression, uint32_t thorough) {
  CasFactorCommandScope scope(thorough ? 2 : 1);
  return CasFactorDriver(expression, thorough);
}

CasNode* CasPairNonRealFactors(CasNode* product) { return product; }
CasNode* CasFactorComplexSum(CasNode* sum) { return sum; }
CasNode* CasLeadingCoefficientsOut(CasNode* expression) { return expression; }
