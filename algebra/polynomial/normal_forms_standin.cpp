// Stand-in for the per-node normalisation of full expansion and the release
// of grouping, until their own steps arrive: each returns its tree unchanged.
#include "algebra/polynomial/normal_forms.h"

CasNode* CasNormalizeProductTerms(CasNode* tree) { return tree; }
CasNode* CasReleaseGrouping(CasNode* tree) { return tree; }
