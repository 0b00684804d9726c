// The common-denominator rewrite of derivatives: sums and products brought
// over one denominator bottom-up, as combine does.
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/polynomial/terms/fractions.h"

CasNode* CasCommonDenominatorTree(CasNode* tree) { return CasCombine(tree); }
