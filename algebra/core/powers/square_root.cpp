// The square-root operator typed as √: its argument to the power 1/2. The
// operator never survives evaluation.
#include "algebra/core/powers/powers.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"

CasNode* CasSqrtCommand(CasNode* node) {
  if (node->count != 1) return node;
  return CasPow(CasUnwrapFirstArg(node), CasHalf());
}
