// Stand-ins for kernel services that later parts build, used by the limits
// until they arrive: the rewrites of the polynomial layer (the splitting
// and gathering of powers, the distribution of powers, the expansion of
// powers of products and sums, the hold of decimals before a gcd) and the
// trigonometric-to-exponential rewrite leave their tree as it is; the
// result-mode word is not kept.
#include "algebra/calculus/services/kernel_services.h"

CasNode* CasSplitPowerSums(CasNode* tree) { return tree; }
CasNode* CasNormalizeProductPowers(CasNode* tree) { return tree; }
CasNode* CasDistributePowers(CasNode* tree) { return tree; }
CasNode* CasExpandPowerOfProduct(CasNode* tree) { return tree; }
CasNode* CasExpandPowerOfSum(CasNode* tree) { return tree; }
CasNode* CasHoldForGcd(CasNode* tree) { return tree; }
CasNode* CasTrigToExpRewrite(CasNode* tree) { return tree; }
void CasSetResultModeFlag(uint32_t on) { (void)on; }
