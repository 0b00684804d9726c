/*
 * Splits a delta node in place into its order and the rest.
 */
#include "algebra/calculus/services/step_function_orders.h"

#include "algebra/core/input/argument_lists.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"

CasNode* CasDeltaSplitOrder(CasNode** delta) {
  CasNode* n = *delta;
  if (n->count < 2) return CasIntZero();
  // Popped first, so the constant flag set below no longer reflects the order.
  CasNode* order = CasPopLastArg(n);
  *delta = CasUpdateConstantFlag(n);
  return order;
}
