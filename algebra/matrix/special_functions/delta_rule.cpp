// The rule for delta factors that the simplifier hands products and delta
// nodes to: f·delta(a·x + b, n) sifted at the root of the delta's argument,
// x being the only variable of that argument (CasExpandDeltaProducts).
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/matrix/special_functions/step_functions.h"

CasNode* CasDeltaRule(CasNode* node, uint32_t mode) {
  (void)mode;  // the simplifier calls it with 0 only
  if ((node->opcode != kOpProduct && node->opcode != kOpDelta) || !CasTreeHasOpcode(node, kOpDelta)) return node;
  return CasExpandDeltaProducts(node, nullptr);
}
