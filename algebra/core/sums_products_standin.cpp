// Stand-in for the sum and product evaluators, until they arrive: numeric
// operands (integers, fractions, decimals) are combined exactly or in
// decimal; a sum or product is flattened one level, its numbers folded into
// one leading number (dropped when it is the neutral one; a product with
// the factor 0 is 0) and the rest kept in the given order. Nothing else is
// simplified; result words absorb the other operand.
#include "algebra/core/sums_products.h"

#include "algebra/core/constants.h"
#include "algebra/core/expression_node.h"
#include "algebra/core/result_word.h"
#include "algebra/core/heap_alloc.h"
#include "algebra/core/value_predicates.h"
#include "algebra/numbers/exact_numbers.h"

namespace {

CasNode* Fold(CasNode* node, bool product) {
  if (node == nullptr || node->opcode != (product ? uint8_t{kOpProduct} : kOpSum)) return node;
  node = CasFlattenSameOpcode(node);
  CasNode* number = nullptr;
  CasNode* kept = CasNewNode(node->opcode, 0);
  CasArgCell* cells = CasArgsToCells(node);
  for (CasArgCell* c = cells; c != nullptr; c = CasFreeCell(c)) {
    CasNode* arg = CasCellItem(c);
    if (arg != nullptr && arg->opcode == kOpResultWord) {
      CasFreeTree(number);
      for (CasArgCell* d = CasFreeCell(c); d != nullptr; d = CasFreeCell(d)) CasFreeTree(CasCellItem(d));
      CasFreeTree(kept);
      return arg;
    }
    if (CasIsRealNumber(arg)) {
      if (number == nullptr)
        number = arg;
      else
        number = product ? CasMultiplyNumbers(number, arg) : CasAddNumbers(number, arg);
    } else {
      CasAppendArg(kept, arg);
    }
  }
  if (number != nullptr && product && CasIsZero(number)) {
    CasFreeTree(kept);
    return number;
  }
  bool neutral = number != nullptr && (product ? CasIsOne(number) : CasIsZero(number));
  if (number != nullptr && !(neutral && kept->count > 0))
    CasPrependArg(kept, number);
  else
    CasFreeTree(number);
  if (kept->count == 0) {
    CasFreeTree(kept);
    return product ? CasIntOne() : CasIntZero();
  }
  if (kept->count == 1) {
    CasNode* only = CasFirstArg(kept);
    CasFree(kept);
    return only;
  }
  return CasUpdateConstantFlag(kept);
}

}  // namespace

CasNode* CasEvalSum(CasNode* sum) { return Fold(sum, false); }
CasNode* CasEvalProduct(CasNode* product) { return Fold(product, true); }

CasNode* CasAdd(CasNode* a, CasNode* b) { return CasEvalSum(CasNewBinary(kOpSum, a, b)); }
CasNode* CasMul(CasNode* a, CasNode* b) { return CasEvalProduct(CasNewBinary(kOpProduct, a, b)); }
CasNode* CasSub(CasNode* a, CasNode* b) { return CasAdd(a, CasMul(CasIntMinusOne(), b)); }

CasNode* CasDiv(CasNode* a, CasNode* b) {
  CasNode* inverse = CasIsRealNumber(b) && !CasIsZero(b) ? CasReciprocalNumber(b)
                                                          : CasNewBinary(kOpPower, b, CasIntMinusOne());
  return CasMul(a, inverse);
}
