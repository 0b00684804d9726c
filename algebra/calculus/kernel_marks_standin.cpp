// Stand-ins for two services of the kernel core, until the core provides
// them: the power-to-one mark (the power evaluation does not set it yet, so
// it reads 0) and the hold of commands whose arguments still hold an
// unevaluated calculus command (diff, integral, lim, taylor, sums,
// products, sequence and sumSeq left unevaluated mark the node final).
#include "algebra/calculus/kernel_services.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/tree/tree_predicates.h"

namespace {

int IsHeldCommand(const CasNode* n) {
  switch (n->opcode) {
    case kOpDiff: case kOpIntegral: case kOpLim: case kOpTaylor: case kOpSumSign: case kOpProductSign:
    case kOpSequence: case kOpSumSeq:
      return 1;
    default: return 0;
  }
}

}  // namespace

uint32_t CasPowerToOneMark() { return 0; }

int CasHoldIfNestedCommand(CasNode* node) {
  for (uint32_t i = 0; i < node->count; ++i) {
    if (CasTreeAny(CasGetArg(node, i), IsHeldCommand)) {
      node->flags |= kCasFinal;
      return 1;
    }
  }
  return 0;
}
