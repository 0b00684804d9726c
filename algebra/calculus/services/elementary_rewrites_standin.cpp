// Stand-ins for rewrites of the elementary-function layer, until the
// trigonometric rewriting and the complex normalisation of that layer
// arrive. The exponential-to-trigonometric rewrite writes e^(a + b·i) with
// b not 0 as e^a·(cos(b) + i·sin(b)); the tidying of real and imaginary
// parts leaves its tree unchanged. (The complex normalisation itself is the
// number layer's, algebra/numbers/complex/complex_expansion.cpp.)
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/complex/complex_expansion.h"

namespace {

int IsExponential(const CasNode* n) { return n->opcode == kOpPower && n->count == 2 && CasFirstArg(n)->opcode == kOpEuler; }

CasNode* ExpAsTrig(CasNode* n) {
  if (!IsExponential(n)) return n;
  const CasNode* z = CasGetArg(n, 1);
  CasNode* im = CasImagPartOf(CasCopyTree(z));
  if (im->opcode == kOpResultWord || CasIsZero(im)) {
    CasFreeTree(im);
    return n;
  }
  CasNode* re = CasRealPartOf(CasCopyTree(z));
  CasFreeTree(n);
  CasNode* cosine = CasEvaluate(CasNewUnary(kOpCos, CasCopyTree(im)));
  CasNode* sine = CasEvaluate(CasNewUnary(kOpSin, im));
  CasNode* trig = CasAdd(cosine, CasMul(CasImaginaryUnit(), sine));
  return CasIsZero(re) ? (CasFreeTree(re), trig) : CasMul(CasPow(CasEuler(), re), trig);
}

CasNode* Rewrite(CasNode* tree) {
  CasDepthGuard guard;
  if (tree->opcode < kCasFirstOperator || tree->opcode == kOpResultWord) return tree;
  for (uint32_t i = 0; i < tree->count; ++i) CasSetArg(tree, i, Rewrite(CasGetArg(tree, i)));
  return ExpAsTrig(CasEvaluate(CasUpdateConstantFlag(tree)));
}

}  // namespace

CasNode* CasExpToTrigRewrite(CasNode* tree) { return Rewrite(tree); }
CasNode* CasComplexPartNormalize(CasNode* tree) { return tree; }
CasNode* CasComplexPartNormalizeTree(CasNode* tree) { return tree; }
