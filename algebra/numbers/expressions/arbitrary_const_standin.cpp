// Stand-in for the calculus layer's constant maker (the const node from the
// constant counter) until the number layer can reach it: the same node built
// here from the counter in the kernel state.
#include "algebra/numbers/expressions/arbitrary_const.h"

#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/tree/expression_node.h"

namespace {

CasNode* ConstAt(uint32_t index) {
  while (index > 256) index -= 256;
  CasNode* n = CasNewUnary(kOpConst, CasNewIntegerFromInt32(static_cast<int32_t>(index)));
  n->flags |= kCasFinal | kCasConstant;
  return n;
}

}  // namespace

CasNode* CasNewArbitraryConst() { return ConstAt(CasState().constCounter); }
CasNode* CasNewArbitraryConstNext() { return ConstAt(CasState().constCounter + 1); }
