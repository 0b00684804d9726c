// The preparation of the bound variable of a command read back from an
// expression image: the command gets the same scope as when it is parsed
// (ExprBindWithVariables), so that its variable stays symbolic while its
// first argument is evaluated. A command whose first argument already opens
// a scope keeps it.
#include "algebra/core/variables/bound_variables.h"

#include "algebra/core/input/default_arguments.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"

CasNode* CasPrepareBoundVariables(CasNode* node, CasNode* var) {
  if (node->count == 0 || CasFirstArg(node)->opcode == kOpBindScope) return node;
  if (var->opcode != kOpVariable) return node;
  return ExprBindWithVariables(node, CasCopyTree(var));
}
