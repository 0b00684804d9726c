// The limit services the kernel's point evaluation calls: the lim node, its
// value through the lim command, and the real-domain test of the limit
// evaluator for one side of the point (side 0: both sides, 1: from the
// right, -1: from the left, as lim's direction argument).
#include "algebra/calculus/limits/limit.h"
#include "algebra/calculus/limits/limits.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/value_predicates.h"

CasNode* CasNewLimNode(CasNode* expression, const CasNode* variable, const CasNode* point, int32_t direction) {
  CasNode* node = CasNewNode(kOpLim, 0);
  CasAppendArg(node, expression);
  CasAppendArg(node, CasCopyTree(variable));
  CasAppendArg(node, CasCopyTree(point));
  if (direction != 0) CasAppendArg(node, CasNewIntegerFromInt32(direction));
  return CasUpdateConstantFlag(node);
}

CasNode* CasLimitValue(CasNode* limit) { return CasLimCommand(limit); }

uint32_t CasOneSidedDomainTest(const CasNode* expression, const CasNode* variable, const CasNode* value,
                               const CasNode* side) {
  const int32_t direction = CasIsIntegerEqual(side, 1) ? 1 : CasIsMinusOne(side) ? -1 : 0;
  return CasLimitLeavesDomain(expression, variable, value, direction) != 0 ? 1u : 0u;
}
