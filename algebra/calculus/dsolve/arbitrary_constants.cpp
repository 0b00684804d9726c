/*
 * Checks the argument of a typed constant and numbers the constants that solving creates. The
 * counter in the kernel state holds the number the next solution starts from; the three getters
 * build nodes from it without moving it, so it has to be advanced by the equation's order once a
 * solution is finished. Nodes and counter both wrap from 256 to 1.
 */
#include "algebra/calculus/dsolve/arbitrary_constants.h"

#include "algebra/core/tree/opcodes.h"
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/numbers/expressions/expression_sign.h"


namespace {

constexpr int32_t kLastConstant = 256;

}  // namespace

CasNode* CasConstCommand(CasNode* node) {
  if (node->count != 1) return CasFailWith(node, 45);
  CasElementToInteger(node, 0);
  const CasNode* a = CasFirstArg(node);
  if (!CasIsNumber(a)) return CasFailWith(node, 43);
  if (a->opcode == kOpInteger && CasSign(a) == 1) {
    CasNode* bound = CasNewIntegerFromInt32(kLastConstant + 1);
    // The comparison gives 2 for less than, so the strict bound 257 still admits 256.
    int below = CasCompareExpressions(a, bound) == 2;
    CasFreeTree(bound);
    if (below) return node;
  }
  return CasFailWith(node, 16);
}

uint16_t CasGetConstantCounter() { return static_cast<uint16_t>(CasState().constCounter); }
void CasSetConstantCounter(uint16_t value) { CasState().constCounter = value; }

CasNode* CasConstantNode(int32_t k) {
  int16_t v = static_cast<int16_t>(k);
  if (v < 0) return CasNewResultWord(16);
  if (v > kLastConstant) v = static_cast<int16_t>(v - kLastConstant);
  CasNode* c = CasNewUnary(kOpConst, CasNewIntegerFromInt32(v));
  c->flags |= kCasFinal;
  return c;
}

CasNode* CasFirstConstant() { return CasConstantNode(CasGetConstantCounter()); }
CasNode* CasSecondConstant() { return CasConstantNode(CasGetConstantCounter() + 1); }
CasNode* CasThirdConstant() { return CasConstantNode(CasGetConstantCounter() + 2); }

void CasAdvanceConstantCounter(uint16_t k) {
  uint32_t next = static_cast<uint32_t>(CasGetConstantCounter()) + k;
  // With the counter at 255 and k = 3 the sum 258 becomes 2; 256 itself is kept, so the wrap never
  // yields 0.
  if (next > kLastConstant) next -= kLastConstant;
  CasSetConstantCounter(static_cast<uint16_t>(next));
}
