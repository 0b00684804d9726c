// The simplifier's size measure. A tree with an error word below a node can
// sum past 32 bits; the measure saturates at the error word's own value so
// that such a tree is never taken for a smaller one.
#include "algebra/polynomial/simplify/complexity.h"

#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/value_predicates.h"

namespace {

constexpr int64_t kSaturated = 2147483647;

int64_t Measure(const CasNode* n) {
  if (n == nullptr) return 0;
  if (n->opcode < kOpFraction) return 1;
  if (n->opcode == kOpResultWord) return kSaturated;
  CasDepthGuard guard;
  int64_t m = 1;
  const CasNode* first = CasHasArgs(n) ? CasFirstArg(n) : nullptr;
  if (first != nullptr) {
    m += Measure(first);
    for (const CasArgCell* c = CasRestCells(n); c != nullptr && m < kSaturated; c = CasCellNext(c)) m += Measure(CasCellItem(c));
  }
  if (m >= kSaturated) return kSaturated;
  switch (n->opcode) {
    case kOpProduct:
      if (first != nullptr && CasIsMinusOne(first)) m -= n->count == 2 ? 2 : 1;
      break;
    case kOpSum:
      m += n->count - 1;
      break;
    case kOpPower:
      if (first != nullptr && CasIsMinusOne(first)) m -= 1;
      break;
    case kOpComplex:
      if (first != nullptr && CasIsZero(first)) {
        m -= 1;
        if (n->count == 2 && CasIsOne(CasCellItem(CasRestCells(n)))) m -= 1;
      }
      break;
    case kOpPi:
    case kOpEuler:
    case kOpGrouping:
      m -= 1;
      break;
    default:
      break;
  }
  return m;
}

}  // namespace

int32_t CasComplexity(const CasNode* tree) { return static_cast<int32_t>(Measure(tree)); }
