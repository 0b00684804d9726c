// Stand-in for the rule on delta factors (CasDeltaRule) of the matrix and
// list services, until the delta rule arrives with them: the product or
// delta node is returned unchanged.
#include "algebra/matrix/special_functions/step_functions.h"

CasNode* CasDeltaRule(CasNode* node, uint32_t mode) {
  (void)mode;
  return node;
}
