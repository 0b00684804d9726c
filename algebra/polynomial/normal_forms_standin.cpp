// Stand-in for the polynomial core's normal forms, until collect, gcd, lcm,
// combine, numerator and denominator arrive: each returns its tree unchanged.
#include "algebra/polynomial/normal_forms.h"

CasNode* CasNormalizeQuotient(CasNode* node) { return node; }
CasNode* CasNormalizeProductTerms(CasNode* tree) { return tree; }
CasNode* CasReleaseGrouping(CasNode* tree) { return tree; }
