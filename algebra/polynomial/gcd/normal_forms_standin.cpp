// Stand-in for the per-node normalisation of full expansion until its own
// step arrives: it returns its tree unchanged.
#include "algebra/polynomial/gcd/normal_forms.h"

CasNode* CasNormalizeProductTerms(CasNode* tree) { return tree; }
