// Stand-in for expansion in one variable, until rFactor, factoring, partial
// fractions and series lists arrive: the one-argument full expansion.
#include "algebra/polynomial/expand_in_variable.h"

#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/tree/expression_node.h"

CasNode* CasExpandInVariable(CasNode* expression, const CasNode*) {
  if (expression == nullptr || CasIsLeafOpcode(expression->opcode)) return expression;
  return CasExpandFully(expression);
}
