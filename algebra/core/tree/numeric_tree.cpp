// Numeric trees and their decimal values.
#include "algebra/core/tree/opcodes.h"

#include "algebra/core/tree/numeric_tree.h"

#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/exact/exact_numbers.h"

namespace {

bool NeverNumeric(uint8_t op) {
  switch (op) {
    case kOpVariable:
    case kOpString:
    case kOpImaginaryUnit:
    case kOpInfinity:
    case kOpResultWord:
    case kOpConst:
    case kOpConstn:
    case kOpMax:
    case kOpMin:
    case kOpMod:
    case kOpDms: return true;
    default: return false;
  }
}

}  // namespace

int CasIsNumericTree(const CasNode* node) {
  if (node == nullptr) return 0;
  switch (node->opcode) {
    case kOpInteger:
    case kOpReal:
    case kOpFraction: return 1;
    case kOpPi:
    case kOpEuler: return CasGetStrictNumeric() == 0 ? 1 : 0;
    case kOpFactorial:
      // The factorial is settled here and never reaches the argument loop: 5! is numeric, but
      // (1+2)! is not, because its argument is a sum and not an integer node.
      return CasGetStrictNumeric() == 0 && node->count == 1 && CasFirstArg(node)->opcode == kOpInteger &&
             CasNumberSign(CasFirstArg(node)) >= 0;
    default: break;
  }
  // NeverNumeric is needed for operators such as max(1, 2), whose arguments would all pass the
  // loop below.
  if (NeverNumeric(node->opcode) || !CasHasArgs(node)) return 0;
  // Under the strict switch only a matrix goes on to its elements, and these are tested under the
  // same switch, so a matrix holding pi fails.
  if (CasGetStrictNumeric() != 0 && node->opcode != kOpMatrix) return 0;
  CasDepthGuard guard;
  if (!CasIsNumericTree(CasFirstArg(node))) return 0;
  for (const CasArgCell* c = CasRestCells(node); c != nullptr; c = CasCellNext(c))
    if (!CasIsNumericTree(CasCellItem(c))) return 0;
  return 1;
}

int CasNodeToObcd(const CasNode* node, OBCD* out) {
  if (node == nullptr) return 0;
  if (node->opcode == kOpReal) {
    *out = CasRealValue(node);
    return 1;
  }
  // The approximation works on a copy, which leaves node untouched; from here on only value is to
  // be freed.
  CasNode* value = CasApproximateTree(CasCopyTree(node));
  int ok = value != nullptr && value->opcode == kOpReal;
  // The decimal has to be copied out before the tree that holds it is freed. On failure *out keeps
  // its old content.
  if (ok) *out = CasRealValue(value);
  CasFreeTree(value);
  return ok;
}
