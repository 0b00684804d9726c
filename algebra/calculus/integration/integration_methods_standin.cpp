// Stand-ins for the integration methods that later steps build, each placed
// under the name the integration code calls and answering "did nothing":
// the integer 0 as antiderivative and the whole integrand as rest, or null
// where a routine reports no result.
//   definite integrals: poles, jumps, bounds CasPoleDivergence,
//                                            CasFindJumpPoints,
//                                            CasEvaluateDefinite,
//                                            CasIntegrateAbsRemainder
//   numeric integration                      CasIntegrateNumeric
// Until the definite-integral methods arrive, a definite integral stays
// unevaluated (the node is returned and marked final by the command).
#include "algebra/calculus/integration/integration_rules.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"

int32_t CasPoleDivergence(CasNode** node) {
  (void)node;
  return 0;
}

// The jump search answers "undecided", so that no definite integral is
// evaluated across a jump it cannot see.
CasNode* CasFindJumpPoints(const CasNode* node, const CasNode* antiderivative, int* undecided) {
  (void)node;
  (void)antiderivative;
  *undecided = 1;
  return nullptr;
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
