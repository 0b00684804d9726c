// Negation, subtraction and division as the parser writes them, turned into
// sums, products and powers. A quotient that holds a decimal is worked out
// on the decimal engine, so 1/2 divided by 0.25 is the decimal 2.
#include "algebra/core/evaluation/internal_operators.h"

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/exact/kernel_real.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {


bool HoldsDecimal(const CasNode* x) { return CasTreeHasOpcode(x, kOpReal) != 0; }

// Assistant mode shows its steps with the literal operators in place; its
// own evaluation resolves them.
bool Keep() { return CasGetAssistantMode() != 0; }

}  // namespace

CasNode* CasNegateOperator(CasNode* node) {
  if (node == nullptr || Keep() || node->count != 1) return node;
  return CasExpandProduct(CasIntMinusOne(), CasUnwrapFirstArg(node));
}

CasNode* CasMinusOperator(CasNode* node) {
  if (node == nullptr || Keep() || node->count != 2) return node;
  CasNode* a;
  CasNode* b;
  CasSplitBinary(node, &a, &b);
  CasNode* negated = CasNewBinary(kOpProduct, CasIntMinusOne(), b);
  return CasApplyOperator(CasNewBinary(kOpSum, a, CasApplyOperator(negated)));
}

CasNode* CasDivideOperator(CasNode* node) {
  if (node == nullptr || Keep() || node->count != 2) return node;
  if (Op(CasLastArg(node)) == kOpMatrix) return CasFreeAndResultWord(node, kCasErrInvalidDimension);
  CasNode* a;
  CasNode* b;
  CasSplitBinary(node, &a, &b);
  if (HoldsDecimal(a) || HoldsDecimal(b)) {
    CasNode* x = CasApproximateTree(CasCopyTree(a));
    CasNode* y = CasApproximateTree(CasCopyTree(b));
    if (Op(x) == kOpReal && Op(y) == kOpReal) {
      CasFreeTree(a);
      CasFreeTree(b);
      uint32_t status = 0;
      OBCD out;
      CasRealDivideChecked(&out, CasRealValue(x), CasRealValue(y), &status);
      CasFreeTree(x);
      CasFreeTree(y);
      if (status != 0) return CasNewResultWord(static_cast<uint16_t>(status));
      return CasNewReal(out);
    }
    if (Op(x) == kOpComplex && Op(y) == kOpComplex) {
      CasFreeTree(a);
      CasFreeTree(b);
      return CasDiv(x, y);
    }
    CasFreeTree(x);
    CasFreeTree(y);
  }
  return CasApplyOperator(CasNewBinary(kOpProduct, a, CasPow(b, CasIntMinusOne())));
}
