// The limit that solve's check of a candidate asks for: the internal lim
// node built for the expression at variable = value and taken with the
// limit depth bound of other kernel parts.
#include "algebra/calculus/limits/limit.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/polynomial/solve/solve_methods.h"

CasNode* CasEvaluateLimitNode(CasNode* expression, const CasNode* variable, const CasNode* value, int direction) {
  CasNode* node = CasNewNode(kOpLim, 0);
  CasAppendArg(node, expression);
  CasAppendArg(node, CasCopyTree(variable));
  CasAppendArg(node, CasCopyTree(value));
  if (direction != 0) CasAppendArg(node, CasNewIntegerFromInt32(direction));
  CasNode* limit = CasLimInternal(CasUpdateConstantFlag(node));
  // A limit left unevaluated was not found.
  if (limit->opcode == kOpLim || limit->opcode == kOpMarker) return CasFreeAndResultWord(limit, kCasResultUndefined);
  return limit;
}
