// Stand-in for the sign functions, until they arrive. The leading-minus test:
// negative real numbers; complex numbers by their real part (by the
// imaginary part when the real part is 0); products by their first factor
// (a sum as first factor: all its terms); a numeric sum by its approximate
// value, another sum by its last term. The signum of a number: -1, 0 or 1
// for real numbers (0 gives Undefined); a complex number stays as it is.
#include "algebra/core/evaluation/sign_functions.h"

#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/evaluation/sums_products.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/approximation.h"
#include "algebra/numbers/exact_numbers.h"

namespace {

bool IsNumericTree(const CasNode* t) {
  if (t == nullptr) return false;
  if (CasIsNumber(t) || t->opcode == kOpPi || t->opcode == kOpEuler) return true;
  if (t->opcode != kOpSum && t->opcode != kOpProduct && t->opcode != kOpPower) return false;
  if (!CasHasArgs(t)) return false;
  CasDepthGuard guard;
  if (!IsNumericTree(CasFirstArg(t))) return false;
  for (const CasArgCell* c = CasRestCells(t); c != nullptr; c = CasCellNext(c))
    if (!IsNumericTree(CasCellItem(c))) return false;
  return true;
}

}  // namespace

int CasHasLeadingMinus(const CasNode* tree) {
  if (tree == nullptr) return 0;
  CasDepthGuard guard;
  switch (tree->opcode) {
    case kOpInteger:
    case kOpFraction:
    case kOpReal: return CasNumberSign(tree) < 0 ? 1 : 0;
    case kOpComplex: {
      const CasNode* re = CasFirstArg(tree);
      return CasIsZero(re) ? CasHasLeadingMinus(CasLastArg(tree)) : CasHasLeadingMinus(re);
    }
    case kOpProduct: {
      if (!CasHasArgs(tree)) return 0;
      const CasNode* first = CasFirstArg(tree);
      if (first->opcode != kOpSum) return CasHasLeadingMinus(first);
      if (!CasHasArgs(first) || !CasHasLeadingMinus(CasFirstArg(first))) return 0;
      for (const CasArgCell* c = CasRestCells(first); c != nullptr; c = CasCellNext(c))
        if (!CasHasLeadingMinus(CasCellItem(c))) return 0;
      return 1;
    }
    case kOpSum: {
      if (!CasHasArgs(tree)) return 0;
      if (IsNumericTree(tree)) {
        CasNode* value = CasApproximateTree(CasCopyTree(tree));
        int negative = CasIsRealNumber(value) && CasNumberSign(value) < 0 ? 1 : 0;
        CasFreeTree(value);
        return negative;
      }
      return CasHasLeadingMinus(CasLastArg(tree));
    }
    default: return 0;
  }
}

CasNode* CasNumberSignum(CasNode* x) {
  if (!CasIsRealNumber(x)) return x;
  int sign = CasNumberSign(x);
  CasFreeTree(x);
  if (sign == 0) return CasNewResultWord(kCasResultUndefined);
  return sign < 0 ? CasIntMinusOne() : CasIntOne();
}
