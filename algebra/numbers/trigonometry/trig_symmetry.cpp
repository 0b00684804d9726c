// Odd and even symmetry of one-argument functions: f(−u) = −f(u) and
// f(−u) = f(u). A numeric argument is judged by the sign of its decimal
// value, any other by whether it prints with a leading minus.
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/signs/sign_functions.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/numeric_tree.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/matrix/matrices/tree_services.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/trigonometry/trig_functions.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {


// (−1)·w with the −1 as an integer first factor of a two-factor product.
bool IsMinusOneTimes(const CasNode* w) {
  return Op(w) == kOpProduct && w->count == 2 && Op(CasFirstArg(w)) == kOpInteger && CasIsMinusOne(CasFirstArg(w));
}

CasNode* Negated(CasNode* x) { return CasExpandProduct(CasIntMinusOne(), x); }

}  // namespace

int CasApplyOddSymmetry(CasNode** slot) {
  CasNode* node = *slot;
  if (node == nullptr || !CasHasArgs(node)) return 0;
  CasDepthGuard guard;
  CasNode* u = CasFirstArg(node);
  if (CasNode* value = nullptr; CasApproximateIfNumeric(u, &value) != 0) {
    const bool minus = CasHasLeadingMinus(value) != 0;
    CasFreeTree(value);
    if (!minus) return 0;
    CasSetFirstArg(node, CasExpandProduct(CasIntMinusOne(), u));
    *slot = Negated(CasApplyOperator(node));
    return 1;
  }
  CasNode* w = CasFactorOutMinusOne(CasCopyTree(u));
  // The negated form must lose its minus, or the rule would undo itself.
  if (!IsMinusOneTimes(w) || CasHasLeadingMinus(CasLastArg(w)) != 0) {
    CasFreeTree(w);
    return 0;
  }
  CasFreeTree(u);
  CasSetFirstArg(node, CasDropFirstArg(w));
  *slot = Negated(CasApplyOperator(node));
  return 1;
}

int CasApplyEvenSymmetry(CasNode** slot) {
  CasNode* node = *slot;
  if (node == nullptr || !CasHasArgs(node)) return 0;
  CasDepthGuard guard;
  CasNode* w = CasFactorOutMinusOne(CasCopyTree(CasFirstArg(node)));
  if (!IsMinusOneTimes(w) || CasHasLeadingMinus(CasLastArg(w)) != 0) {
    CasFreeTree(w);
    return 0;
  }
  CasFreeTree(CasFirstArg(node));
  CasSetFirstArg(node, CasDropFirstArg(w));
  *slot = CasApplyOperator(node);
  return 1;
}
