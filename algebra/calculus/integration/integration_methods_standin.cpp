// Stand-ins for the integration methods that later steps build, each placed
// under the name the integration code calls and answering "did nothing":
// the integer 0 as antiderivative and the whole integrand as rest, or null
// where a routine reports no result.
//   two-factor product rules u'·u^n, u'·u    CasIntegrateTwoFactorProduct
//   integration by parts and quotient split  CasTryIntegrationByParts,
//                                            CasSplitPolynomialOverPower,
//                                            CasIntegrateTermByParts
//   definite integrals: poles, jumps, bounds CasPoleDivergence,
//                                            CasEvaluateDefinite,
//                                            CasIntegrateAbsRemainder
//   numeric integration                      CasIntegrateNumeric
//   rational functions                       CasIntegrateRational
//   kernel order and kernel polynomials      CasDominantKernel,
//                                            CasIntegrateKernelPolynomial,
//                                            CasIntegrateLinearInDerivative
//   substitution                             CasIntegrateBySubstitution
//   half-angle substitution                  CasIntegrateByHalfAngle
//   transcendental kernels                   CasIntegrateTranscendental
//   square roots of linear and quadratic
//   polynomials                              CasIntegrateAlgebraic
// Until the definite-integral methods arrive, a definite integral stays
// unevaluated (the node is returned and marked final by the command).
#include "algebra/calculus/integration/integration_rules.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"

namespace {

CasNode* Untouched(CasNode* expr, CasNode** rest) {
  *rest = expr;
  return CasIntZero();
}

}  // namespace

CasNode* CasIntegrateTwoFactorProduct(CasNode* node) {
  (void)node;
  return nullptr;
}

CasNode* CasTryIntegrationByParts(const CasNode* f, const CasNode* var, int* flag) {
  (void)f;
  (void)var;
  if (flag != nullptr) *flag = 0;
  return nullptr;
}

int CasSplitPolynomialOverPower(const CasNode* p, const CasNode* var, CasNode** t1, CasNode** t2) {
  (void)p;
  (void)var;
  *t1 = nullptr;
  *t2 = nullptr;
  return 0;
}

CasNode* CasIntegrateTermByParts(CasNode* term, const CasNode* var) {
  return CasNewBinary(kOpIntegral, term, CasCopyTree(var));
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

CasNode* CasIntegrateRational(CasNode* expr, const CasNode* var, CasNode** rest) {
  (void)var;
  return Untouched(expr, rest);
}

CasNode* CasDominantKernel(const CasNode* expr, const CasNode* var) {
  (void)expr;
  (void)var;
  return nullptr;
}

CasNode* CasIntegrateKernelPolynomial(CasNode* expr, const CasNode* kernel, const CasNode* var, int mode,
                                      CasNode** rest) {
  (void)kernel;
  (void)var;
  (void)mode;
  return Untouched(expr, rest);
}

CasNode* CasIntegrateLinearInDerivative(CasNode* expr, CasNode* kernel, const CasNode* var, CasNode** rest) {
  (void)var;
  CasFreeTree(kernel);
  return Untouched(expr, rest);
}

CasNode* CasIntegrateBySubstitution(CasNode* expr, const CasNode* var, char marker, CasNode** rest) {
  (void)var;
  (void)marker;
  return Untouched(expr, rest);
}

CasNode* CasIntegrateByHalfAngle(CasNode** rest, const CasNode* original, const CasNode* var, CasNode* acc,
                                 int refuseBareVariable) {
  (void)rest;
  (void)original;
  (void)var;
  (void)refuseBareVariable;
  return acc;
}

CasNode* CasIntegrateTranscendental(CasNode* expr, const CasNode* var, CasNode** rest) {
  (void)var;
  return Untouched(expr, rest);
}

CasNode* CasIntegrateAlgebraic(CasNode* expr, const CasNode* var, CasNode** a, CasNode** b) {
  (void)var;
  *a = expr;
  *b = CasIntZero();
  return CasIntZero();
}
