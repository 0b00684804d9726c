// Held atoms: reals, complex numbers and powers that are not polynomial in
// their base are wrapped in held nodes (89), which the evaluator leaves
// alone and the kernel collection takes as one kernel.
#include "algebra/polynomial/held_atoms.h"

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/numbers/bigint.h"

namespace {

CasNode* Hold(CasNode* e) { return CasNewUnary(kOpHeld, e); }

CasNode* HoldParts(CasNode* e) {
  CasDepthGuard guard;
  switch (e->opcode) {
    case kOpReal:
    case kOpComplex:
    case kOpHeld:
      return Hold(e);
    case kOpSum:
    case kOpProduct:
      return CasMapArgs(&e, HoldParts);
    case kOpPower: {
      CasArgCell* cell = CasRestCells(e);
      const CasNode* exponent = CasCellItem(cell);
      if (exponent->opcode == kOpInteger && !BigIntIsNegative(CasIntegerValue(exponent)) &&
          BigIntCompareMagnitudeU16(CasIntegerValue(exponent), 32767) != 1) {
        CasSetFirstArg(e, HoldParts(CasFirstArg(e)));
        return e;
      }
      return Hold(e);
    }
    default:
      return e;
  }
}

CasNode* Mark(CasNode* e) {
  if (e->opcode == kOpHeld) {
    CasNode* arg = CasUnwrapFirstArg(e);
    arg->flags |= kCasReplaced;
    return arg;
  }
  if (CasIsLeafOpcode(e->opcode)) return e;
  return CasMapArgs(&e, Mark);
}

}  // namespace

CasNode* CasHoldNonPolynomialParts(CasNode* expression) { return HoldParts(expression); }

CasNode* CasMarkType89Nodes(CasNode* expression) { return Mark(expression); }

CasNode* CasReleaseHeldAtoms(CasNode* expression) { return CasReevaluateChanged(Mark(expression)); }
