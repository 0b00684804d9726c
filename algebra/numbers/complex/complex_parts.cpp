// The tidying of complex-number nodes after rewrites that build them from
// parts without the arithmetic's own collapse: a zero imaginary part leaves
// the real part, and a part that is an infinity makes the number the
// unsigned infinity (its direction in the plane is not one of the kernel's
// signed infinities).
#include "algebra/numbers/complex/complex_expansion.h"

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/value_predicates.h"

CasNode* CasComplexPartNormalize(CasNode* tree) {
  if (tree->opcode != kOpComplex || tree->count != 2) return tree;
  const CasNode* re = CasGetArg(tree, 0);
  const CasNode* im = CasGetArg(tree, 1);
  if (re->opcode == kOpInfinity || im->opcode == kOpInfinity) {
    CasFreeTree(tree);
    return CasUnsignedInfinity();
  }
  if (CasIsZero(im)) return CasUnwrapFirstArg(tree);
  return tree;
}

CasNode* CasComplexPartNormalizeTree(CasNode* tree) {
  if (tree->opcode == kOpComplex) return CasComplexPartNormalize(tree);
  if (tree->opcode < kCasFirstOperator || tree->opcode == kOpResultWord) return tree;
  CasDepthGuard guard;
  bool changed = false;
  for (uint32_t i = 0; i < tree->count; ++i) {
    CasNode* arg = CasGetArg(tree, i);
    CasNode* tidy = CasComplexPartNormalizeTree(CasCopyTree(arg));
    if (CasTreesEqual(tidy, arg)) {
      CasFreeTree(tidy);
      continue;
    }
    CasSetArg(tree, i, tidy);
    CasFreeTree(arg);
    changed = true;
  }
  if (!changed) return tree;
  tree->flags = static_cast<uint8_t>(tree->flags & ~kCasFinal);
  return CasApplyOperator(CasUpdateConstantFlag(tree));
}
