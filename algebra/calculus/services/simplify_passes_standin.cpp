// Stand-ins for the simplification engine of the polynomial layer (the quick
// mode of CasSimplify, the passes that the light simplification of matrix
// entries runs, CasUnifyLogarithms and CasReleaseHeld), until the
// simplification engine arrives: each leaves its tree as it is, except
// CasReleaseHeld, which unwraps held nodes and evaluates the tree again, and
// CasLogToLn, which writes every log(u) as ln(u)/ln(10).
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/input/argument_lists.h"

namespace {

// Bottom-up rebuild: every argument through fn, then the node through node_fn.
CasNode* Rewrite(CasNode* tree, CasNode* (*node_fn)(CasNode*)) {
  CasDepthGuard guard;
  if (tree->opcode < kCasFirstOperator || tree->opcode == kOpResultWord) return tree;
  for (uint32_t i = 0; i < tree->count; ++i) CasSetArg(tree, i, Rewrite(CasGetArg(tree, i), node_fn));
  return node_fn(CasUpdateConstantFlag(tree));
}

CasNode* UnwrapHeld(CasNode* n) { return n->opcode == kOpHeld && n->count == 1 ? CasUnwrapFirstArg(n) : n; }

CasNode* LogAsLn(CasNode* n) {
  if (n->opcode != kOpLog || n->count != 1) return n;
  CasNode* u = CasUnwrapFirstArg(n);
  return CasNewBinaryRaw(kOpProduct, CasNewUnary(kOpLn, u),
                         CasNewBinaryRaw(kOpPower, CasNewUnary(kOpLn, CasIntTen()), CasIntMinusOne()));
}

}  // namespace

CasNode* CasSimplifyQuick(CasNode* tree) { return tree; }
CasNode* CasSimplifyCoreRewrite(CasNode* tree) { return tree; }
CasNode* CasSimplifyTermPass(CasNode* tree) { return tree; }
CasNode* CasSimplifyRationalPass(CasNode* tree) { return tree; }
int CasCombineFactorialQuotients(CasNode** slot) {
  (void)slot;
  return 0;
}
CasNode* CasUnifyLogarithms(CasNode* tree) { return tree; }
CasNode* CasReleaseHeld(CasNode* tree) { return CasEvaluate(Rewrite(tree, UnwrapHeld)); }
CasNode* CasLogToLn(CasNode* tree) { return CasEvaluate(Rewrite(tree, LogAsLn)); }
