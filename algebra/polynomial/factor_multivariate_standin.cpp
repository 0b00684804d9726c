// Stand-in for the multivariate factoriser (evaluation and Hensel lifting)
// until it arrives: every polynomial in several kernels comes back unsplit,
// the outcome the real method gives when no split exists.
#include "algebra/polynomial/factor_multivariate.h"

#include "algebra/core/tree/expression_node.h"

CasNode* CasFactorMultivariate(CasNode* e, CasNode* kernels) {
  CasFreeTree(kernels);
  return e;
}
