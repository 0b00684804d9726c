// Stand-in for the ln handler of the elementary functions (CasEvalLn), until
// the logarithms of the kernel arrive: ln(1) = 0 and ln(e) = 1, which the
// power rule of the derivative meets for powers of e; other logarithms stay
// as they are.
#include "algebra/core/tree/opcodes.h"
#include "algebra/calculus/kernel_services.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/value_predicates.h"

CasNode* CasEvalLn(CasNode* node) {
  if (node == nullptr || node->opcode != kOpLn || node->count != 1) return node;
  const CasNode* a = CasFirstArg(node);
  if (CasIsIntegerEqual(a, 1)) {
    CasFreeTree(node);
    return CasIntZero();
  }
  if (a->opcode == kOpEuler) {
    CasFreeTree(node);
    return CasIntOne();
  }
  return CasApplyOperator(node);
}
