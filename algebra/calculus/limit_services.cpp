// Two small services the limits need from the layers below, built here: the
// large-exponent test of the finishing step and the slice of augment that
// joins two groups of factors into one product.
#include "algebra/calculus/kernel_services.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/numbers/bigint.h"
#include "algebra/numbers/exact_numbers.h"

namespace {

constexpr int16_t kLargeExponentFrom = 251;
constexpr int16_t kLargeExponentTo = 32767;

// The arguments of n (n itself when it is not of the opcode), appended to
// into; n consumed.
void AppendGroup(CasNode* into, CasNode* n) {
  if (n->opcode != into->opcode) {
    CasAppendArg(into, n);
    return;
  }
  while (n->count > 0) CasAppendArg(into, CasPopFirstArg(n));
  CasFreeTree(n);
}

}  // namespace

int CasIsLargeExponent(const CasNode* f) {
  if (f->opcode != kOpPower || f->count != 2) return 0;
  const CasNode* e = CasCellItem(CasRestCells(f));
  if (e->opcode != kOpInteger) return 0;
  const BigInt* v = CasIntegerValue(e);
  return BigIntCompareInt16(v, kLargeExponentFrom) >= 0 && BigIntCompareInt16(v, kLargeExponentTo) <= 0 ? 1 : 0;
}

CasNode* CasAugment(CasNode* a, CasNode* b) {
  const uint8_t op = a->opcode == kOpList ? kOpList : kOpProduct;
  CasNode* r = CasNewNode(op, 0);
  AppendGroup(r, a);
  AppendGroup(r, b);
  return CasUpdateConstantFlag(r);
}
