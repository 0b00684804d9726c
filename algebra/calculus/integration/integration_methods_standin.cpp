// Stand-ins for the integration methods that later steps build, each placed
// under the name the integration code calls and answering "did nothing":
// the integer 0 as antiderivative and the whole integrand as rest, or null
// where a routine reports no result.
//   two-factor product rules u'·u^n, u'·u    CasIntegrateTwoFactorProduct
//   square roots of linear and quadratic
//   polynomials                              CasIntegrateAlgebraic
#include "algebra/calculus/integration/integration_rules.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"

CasNode* CasIntegrateTwoFactorProduct(CasNode* node) {
  (void)node;
  return nullptr;
}

CasNode* CasIntegrateAlgebraic(CasNode* expr, const CasNode* var, CasNode** a, CasNode** b) {
  (void)var;
  *a = expr;
  *b = CasIntZero();
  return CasIntZero();
}
