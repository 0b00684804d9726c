// Releasing held values one at a time, for the rewrite passes of the
// with-operator and for the apply pass.
#include "algebra/core/evaluation/held_values.h"

#include "algebra/core/input/argument_lists.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/expression_node.h"

namespace {

using HeldTest = bool (*)(uint8_t argOpcode, uint8_t op);

bool SameOpcode(uint8_t argOpcode, uint8_t op) { return argOpcode == op; }
bool IsLogarithm(uint8_t argOpcode, uint8_t) { return argOpcode == kOpLn || argOpcode == kOpLog; }

bool IsHeldMatch(const CasNode* n, HeldTest test, uint8_t op) {
  return n->opcode == kOpHeld && n->count >= 1 && test(CasFirstArg(n)->opcode, op);
}

// One call releases at most one value: in a sum of held ln(x) and held ln(y), the first call frees
// ln(x), the second ln(y), and the third returns 0. The match is tested before the binding check,
// since a held node would otherwise be turned away. A held value of another opcode therefore hides
// matches inside it.
uint32_t Unhold(CasNode** slot, HeldTest test, uint8_t op) {
  CasNode* n = *slot;
  if (n == nullptr) return 0;
  if (IsHeldMatch(n, test, op)) {
    *slot = CasUnwrapFirstArg(n);
    return 1;
  }
  if (CasIsLeafOpcode(n->opcode) || n->opcode < kOpFraction || n->count == 0 || CasIsBindingOrHeld(n)) return 0;
  CasDepthGuard guard;
  for (uint32_t i = 0; i < n->count; ++i) {
    CasNode* arg = CasGetArg(n, i);
    if (Unhold(&arg, test, op) != 0) {
      // The slot is written back only after a release, because a failed search leaves the argument
      // as it was.
      CasSetArg(n, i, arg);
      return 1;
    }
  }
  return 0;
}

}  // namespace

// Reads the opcode directly, so n must not be null.
int CasIsBindingOrHeld(const CasNode* n) {
  switch (n->opcode) {
    case kOpDiff:
    case kOpIntegral:
    case kOpLim:
    case kOpTaylor:
    case kOpSumSign:
    case kOpProductSign:
    case kOpWith:
    case kOpHeld:
    case kOpGrouping:
    case kOpHeldProduct:
    case kOpHeldPower:
      return 1;
    default:
      return 0;
  }
}

uint32_t CasUnholdOpcode(CasNode** slot, uint8_t op) { return Unhold(slot, SameOpcode, op); }
uint32_t CasUnholdLogarithm(CasNode** slot) { return Unhold(slot, IsLogarithm, 0); }
