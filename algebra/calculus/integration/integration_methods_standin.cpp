// Stand-ins for the integration methods that later steps build, each placed
// under the name the integration code calls and answering "did nothing":
// the integer 0 as antiderivative and the whole integrand as rest, or null
// where a routine reports no result.
//   two-factor product rules u'·u^n, u'·u    CasIntegrateTwoFactorProduct
//   definite integrals: poles, jumps, bounds CasPoleDivergence,
//                                            CasEvaluateDefinite,
//                                            CasIntegrateAbsRemainder
//   numeric integration                      CasIntegrateNumeric
//   square roots of linear and quadratic
//   polynomials                              CasIntegrateAlgebraic
// Until the definite-integral methods arrive, a definite integral stays
// unevaluated (the node is returned and marked final by the command).
#include "algebra/calculus/integration/integration_rules.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"

CasNode* CasIntegrateTwoFactorProduct(CasNode* node) {
  (void)node;
  return nullptr;
}

int32_t CasPoleDivergence(CasNode** node) {
  (void)node;
  return 0;
}

CasNode* CasEvaluateDefinite(CasNode* node, CasNode* antiderivative, CasNode* extraTerm) {
  CasFreeTree(antiderivative);
  if (extraTerm != nullptr) CasFreeTree(extraTerm);
  return node;
}

CasNode* CasIntegrateAbsRemainder(CasNode* node, CasNode* pair) {
  (void)node;
  (void)pair;
  return nullptr;
}

CasNode* CasIntegrateNumeric(CasNode* node) { return node; }

CasNode* CasIntegrateAlgebraic(CasNode* expr, const CasNode* var, CasNode** a, CasNode** b) {
  (void)var;
  *a = expr;
  *b = CasIntZero();
  return CasIntZero();
}
