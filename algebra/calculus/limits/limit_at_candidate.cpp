// The limit that solve's check of a candidate asks for: the internal lim
// node built for the expression at variable = value and taken with the
// limit depth bound of other kernel parts.
#include "algebra/calculus/limits/limit.h"
#include "algebra/calculus/limits/limits.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/polynomial/solve/solve_methods.h"

CasNode* CasEvaluateLimitNode(CasNode* expression, const CasNode* variable, const CasNode* value, int direction) {
  CasNode* limit = CasLimInternal(CasNewLimNode(expression, variable, value, direction));
  // A limit left unevaluated was not found.
  if (limit->opcode == kOpLim || limit->opcode == kOpMarker) return CasFreeAndResultWord(limit, kCasResultUndefined);
  return limit;
}
