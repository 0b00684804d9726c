// The per-node normalisation of full expansion: bottom-up, every sum and
// product takes its normal form (none left empty, a single term or factor
// unwrapped, the rest evaluated), so that the factors full expansion
// multiplies out are settled terms.
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/polynomial/gcd/normal_forms.h"

CasNode* CasNormalizeProductTerms(CasNode* tree) {
  if (tree->opcode < kCasFirstOperator || tree->opcode == kOpResultWord) return tree;
  CasDepthGuard guard;
  for (uint32_t i = 0; i < tree->count; ++i) CasSetArg(tree, i, CasNormalizeProductTerms(CasGetArg(tree, i)));
  if (tree->opcode == kOpSum) return CasNormalizeSum(tree);
  if (tree->opcode == kOpProduct) return CasNormalizeProduct(tree);
  return tree;
}
