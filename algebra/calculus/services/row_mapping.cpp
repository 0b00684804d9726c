// A command applied element by element over the row of a one-row matrix
// (its first argument), the result made a one-row matrix again.
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/expression_node.h"

CasNode* CasMapOverMatrixRow(CasNode* node) {
  CasNode* matrix = CasGetArg(node, 0);
  CasNode* row = CasUnwrapFirstArg(matrix);
  row->opcode = kOpList;
  CasSetArg(node, 0, CasUpdateConstantFlag(row));
  CasNode* result = CasMapOverListArgs(node, kOpList);
  if (result->opcode != kOpList) return result;
  result->opcode = kOpMatrix;
  return CasNewUnary(kOpMatrix, result);
}
