// Stand-in for numeric factorisation, until the numeric root finder of the
// solver arrives: nothing is factored numerically ("not done"), so the
// exact methods go on.
#include "algebra/polynomial/factor_numeric.h"

CasNode* CasFactorNumeric(CasNode* expression, const CasNode*, uint32_t* done) {
  *done = 0;
  return expression;
}

int CasWantsNumericFactor(const CasNode*, const CasNode*) { return 0; }
