// Stand-in for the kernel core's argument check of one-argument functions
// (CasCheckUnaryArg), until the element-wise application of the kernel core
// arrives.
#include "algebra/core/tree/opcodes.h"
#include "algebra/calculus/kernel_services.h"
#include "algebra/core/evaluation/element_wise.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_predicates.h"

namespace {

int IsTruthOrLogic(const CasNode* n) {
  return n->opcode == kOpTrue || n->opcode == kOpFalse || CasResultWordHasCode(n, 296) ||
         CasResultWordHasCode(n, 297) || CasIsLogicOpcode(n);
}

}  // namespace

// Returns 1 when the slot now holds a finished answer and 0 when the caller still has to compute
// the function. A node without exactly one argument gives 0 and is left as it is.
int CasCheckUnaryArg(CasNode** slot) {
  CasNode* n = *slot;
  if (n == nullptr || n->count != 1) return 0;
  CasNode* a = CasFirstArg(n);
  if (a->opcode == kOpString || IsTruthOrLogic(a)) {
    *slot = CasFailWith(n, 43);
    return 1;
  }
  if (a->opcode == kOpResultWord) {
    *slot = CasUnwrapFirstArg(n);
    return 1;
  }
  if (a->opcode == kOpList) {
    *slot = CasMapUnaryOverList(n);
    return 1;
  }
  if (a->opcode == kOpEqual) {
    // The opcode is read before the unwrap, because n may not be used afterwards. The function
    // goes to both sides, so sin(a=b) becomes sin(a)=sin(b).
    uint8_t op = n->opcode;
    CasNode* eq = CasUnwrapFirstArg(n);
    CasSetArg(eq, 0, CasApplyUnary(op, CasGetArg(eq, 0)));
    CasSetArg(eq, 1, CasApplyUnary(op, CasGetArg(eq, 1)));
    *slot = CasApplyOperator(CasUpdateConstantFlag(eq));
    return 1;
  }
  // Equations have already left above, so this refuses the other relations, such as sin(a<b).
  if (CasIsRelation(a)) {
    *slot = CasFailWith(n, 43);
    return 1;
  }
  // The node takes over its argument's constant bit and keeps its other flags.
  n->flags = static_cast<uint8_t>((n->flags & ~kCasConstant) | (a->flags & kCasConstant));
  return 0;
}
