// The placeholder of a family's constant and the integer range of the
// constant between two bounds.
#include "algebra/numbers/extremum_candidates.h"

#include <utility>

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/sums_products.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/numbers/approximation.h"
#include "algebra/numbers/bigint.h"
#include "algebra/numbers/expression_sign.h"

namespace {

uint8_t Op(const CasNode* n) { return n == nullptr ? 0 : n->opcode; }

// Works on the reference that holds the node, so a constn at the root is replaced in the same way
// as one inside an argument.
bool ReplaceIn(CasRef* slot, const CasNode* replacement) {
  CasDepthGuard guard;
  CasNode* n = CasNodeAt(*slot);
  if (n == nullptr) return false;
  if (n->opcode == kOpConstn) {
    // The search stops at this node, so a constant inside the argument of the constn is freed with
    // it and never replaced on its own.
    CasFreeTree(n);
    *slot = CasRefOf(CasCopyTree(replacement));
    return true;
  }
  // Opcodes below kOpFraction are not searched for arguments; constn has been tested before this
  // cut.
  if (n->opcode < kOpFraction) return false;
  if (ReplaceIn(&n->first, replacement)) return true;
  for (CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c))
    if (ReplaceIn(&c->item, replacement)) return true;
  return false;
}

// k of the list {m = k}, made exact; nullptr for any other form.
CasNode* BoundOf(const CasNode* list) {
  // Exactly one solution is accepted; a list with none or several gives no bound.
  if (Op(list) != kOpList || list->count != 1) return nullptr;
  const CasNode* equation = CasFirstArg(list);
  if (Op(equation) != kOpEqual || Op(CasFirstArg(equation)) != kOpVariable) return nullptr;
  return CasRealsToFractions(CasCopyTree(CasLastArg(equation)));
}

// Consumes x. Negating before and after the call rounds up instead of down.
CasNode* Floor(CasNode* x) { return CasApplyOperator(CasNewUnary(kOpIntg, x)); }

}  // namespace

int CasReplaceFirstConstn(CasNode** tree, const CasNode* replacement) {
  // The root itself may be replaced, so the reference is converted back into *tree after the
  // search.
  CasRef slot = CasRefOf(*tree);
  bool replaced = ReplaceIn(&slot, replacement);
  *tree = CasNodeAt(slot);
  return replaced ? 1 : 0;
}

CasNode* CasIntegerRangeBetween(CasNode* first, CasNode* second) {
  CasNode* k1 = BoundOf(first);
  CasNode* k2 = BoundOf(second);
  // BoundOf copied what it needs, so both arguments can go before any of the returns below.
  CasFreeTree(first);
  CasFreeTree(second);
  CasNode* result = CasNewNode(kOpList, 0);
  if (k1 == nullptr || k2 == nullptr) {
    CasFreeTree(k1);
    CasFreeTree(k2);
    return result;
  }
  int order = CasCompareExpressions(k1, k2);
  if (order == 3) {
    CasFreeTree(k1);
    CasFreeTree(k2);
    CasFreeTree(result);
    return CasIntZero();
  }
  if (order == 0) {
    CasNode* whole = Floor(k1);
    // Equal bounds leave one possible integer: 3 and 3 give {3}, while 5/2 and 5/2 give the empty
    // list.
    if (Op(k2) == kOpInteger && CasCompareExpressions(whole, k2) == 0)
      CasAppendArg(result, whole);
    else
      CasFreeTree(whole);
    CasFreeTree(k2);
    return result;
  }
  if (order == 1) std::swap(k1, k2);
  // With k1 = -5/2 and k2 = 7/3, low is -2 and high is 2, so the list is -2, -1, 0, 1, 2.
  CasNode* low = CasMul(CasIntMinusOne(), Floor(CasMul(CasIntMinusOne(), k1)));
  CasNode* high = Floor(k2);
  // No integer lies between the bounds: 1/3 and 2/3 give low 1 and high 0.
  if (CasCompareExpressions(low, high) == 1) {
    CasFreeTree(low);
    CasFreeTree(high);
    return result;
  }
  CasNode* span = CasSub(CasCopyTree(high), CasCopyTree(low));
  // The span is one less than the number of integers, so 98 still passes and gives 99 entries. The
  // opcode is tested first because CasIntegerValue is meant for an integer node; ends that did not
  // reduce to integers also give nullptr.
  bool tooMany = Op(span) != kOpInteger || BigIntCompareInt32(CasIntegerValue(span), 98) == 1 ||
                 Op(low) != kOpInteger;
  if (tooMany) {
    CasFreeTree(span);
    CasFreeTree(low);
    CasFreeTree(high);
    CasFreeTree(result);
    return nullptr;
  }
  // The conversion wraps for large values, but the test above keeps the span at 98 or less.
  int32_t count = BigIntToInt32(CasIntegerValue(span)) + 1;
  CasFreeTree(span);
  CasFreeTree(high);
  for (int32_t i = 0; i < count; ++i) CasAppendArg(result, CasAdd(CasCopyTree(low), CasNewIntegerFromInt32(i)));
  CasFreeTree(low);
  return result;
}
