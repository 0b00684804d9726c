// The arithmetic entries over the sum and product evaluators, and the small
// operations on sums and products that other handlers share.
#include "algebra/core/arithmetic/sums_products.h"

#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/arithmetic/arith_common.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/signs/sign_functions.h"
#include "algebra/core/tree/term_order.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/kernel_real.h"

using namespace cas_arith;

namespace {

// Works from the leaves upward and returns the node that replaces t, which each caller must store
// back. Evaluation touches only unwrapped arguments and released products; other operators keep
// their place with their new arguments.
CasNode* ReleaseHeld(CasNode* t, bool evaluate) {
  if (t == nullptr || !CasHasArgs(t)) return t;
  CasDepthGuard guard;
  if (Op(t) == kOpGrouping) {
    t = CasUnwrapFirstArg(t);
    t = ReleaseHeld(t, evaluate);
    return evaluate ? CasApplyOperator(t) : t;
  }
  // Arguments come before the node itself, so a released product is evaluated on arguments that
  // are already released.
  t->first = CasRefOf(ReleaseHeld(CasFirstArg(t), evaluate));
  for (CasArgCell* c = CasRestCells(t); c != nullptr; c = CasCellNext(c))
    c->item = CasRefOf(ReleaseHeld(CasCellItem(c), evaluate));
  if (Op(t) == kOpHeldProduct) {
    t->opcode = kOpProduct;
    if (evaluate) return CasEvalProduct(t);
  }
  return t;
}

// Only decimal reals qualify, so a small exact fraction is kept. The magnitude is tested, so
// -1E-12 counts as well.
bool IsTinyReal(const CasNode* n) {
  if (Op(n) != kOpReal) return false;
  OBCD magnitude;
  return CasRealIsBelowE10(*CasRealAbs(&magnitude, CasRealValue(n))) != 0;
}

}  // namespace

CasNode* CasAdd(CasNode* a, CasNode* b) { return CasEvalSum(CasNewBinaryRaw(kOpSum, a, b)); }
// The negated operand is evaluated first: 5 - 3 becomes 5 + (-3), then 2.
CasNode* CasSub(CasNode* a, CasNode* b) { return CasEvalSum(CasNewBinaryRaw(kOpSum, a, CasMul(CasIntMinusOne(), b))); }
CasNode* CasMul(CasNode* a, CasNode* b) { return CasEvalProduct(CasNewBinary(kOpProduct, a, b)); }
CasNode* CasDiv(CasNode* a, CasNode* b) { return CasEvalProduct(CasNewBinary(kOpProduct, a, CasPow(b, CasIntMinusOne()))); }

CasNode* CasNormalizeSum(CasNode* node) {
  // CasEvalSum hands an empty sum back unchanged, so callers that may have removed every term come
  // through here to get a 0.
  if (Op(node) != kOpSum) return node;
  if (node->count == 0) {
    CasFreeTree(node);
    return CasIntZero();
  }
  if (node->count == 1) return CasUnwrapFirstArg(node);
  return CasEvalSum(node);
}

CasNode* CasNormalizeProduct(CasNode* node) {
  if (Op(node) != kOpProduct) return node;
  if (node->count == 0) {
    CasFreeTree(node);
    return CasIntZero();
  }
  if (node->count == 1) return CasUnwrapFirstArg(node);
  return CasEvalProduct(node);
}

CasNode* CasNewSortedBinary(CasNode* a, CasNode* b, uint8_t opcode) {
  // Flattening comes first so that the arguments of a nested node of the same opcode are sorted
  // together with the others.
  return CasSortArgs(CasFlattenSameOpcode(CasNewBinaryRaw(opcode, a, b)), 1, CasCompareTerms);
}

CasNode* CasReleaseHeldOperators(CasNode* tree) { return ReleaseHeld(tree, false); }
CasNode* CasEvaluateHeldOperators(CasNode* tree) { return ReleaseHeld(tree, true); }

// *changed is set to 1 but not cleared, so the caller must start it at 0. Only sums and products
// are searched; the arguments of other functions keep their tiny values.
CasNode* CasZeroTinyParts(CasNode* node, uint32_t* changed) {
  if (node == nullptr) return node;
  if (IsTinyReal(node)) {
    *changed = 1;
    CasFreeTree(node);
    return CasIntZero();
  }
  if (Op(node) == kOpComplex && node->count == 2 && IsTinyReal(Second(node))) {
    *changed = 1;
    CasNode* re;
    CasNode* im;
    CasSplitBinary(node, &re, &im);
    CasFreeTree(im);
    // The real part is tested in turn, so a complex number with both parts tiny becomes 0.
    return CasZeroTinyParts(re, changed);
  }
  if ((Op(node) != kOpSum && Op(node) != kOpProduct) || !CasHasArgs(node)) return node;
  CasDepthGuard guard;
  // A separate flag for this subtree, so that a change reported earlier elsewhere does not cause
  // this node to be evaluated again.
  uint32_t inner = 0;
  node->first = CasRefOf(CasZeroTinyParts(CasFirstArg(node), &inner));
  // A zero leading factor settles the product without visiting the others. A later factor that
  // becomes 0 is left to CasEvalProduct below.
  if (Op(node) == kOpProduct && CasIsZero(CasFirstArg(node))) {
    *changed = 1;
    CasFreeTree(node);
    return CasIntZero();
  }
  for (CasArgCell* c = CasRestCells(node); c != nullptr; c = CasCellNext(c))
    c->item = CasRefOf(CasZeroTinyParts(CasCellItem(c), &inner));
  if (inner == 0) return node;
  *changed = 1;
  return Op(node) == kOpSum ? CasEvalSum(node) : CasEvalProduct(node);
}

CasNode* CasSplitCoefficient(CasNode** x) {
  CasNode* p = *x;
  if (Op(p) != kOpProduct || !CasHasArgs(p) || !CasIsNumber(CasFirstArg(p))) return CasIntOne();
  // Copied because dropping the first argument removes the original from the product. For 3·y·z
  // the result is 3 and *x becomes y·z.
  CasNode* coefficient = CasCopyTree(CasFirstArg(p));
  *x = CasDropFirstArg(p);
  return coefficient;
}

CasNode* CasFlattenSum(CasNode* sum) {
  if (Op(sum) != kOpSum) return sum;
  return CasFlattenSameOpcode(sum);
}

CasNode* CasFlattenProduct(CasNode* product) {
  if (Op(product) != kOpProduct || !CasHasArgs(product)) return product;
  int sign = 1;
  // Replaces a sum that starts with a minus by its negation and flips sign to make up for it: (-a
  // + b)·c becomes (a - b)·c with sign -1. Sums flagged as held are left alone.
  auto pull = [&sign](CasRef* ref) {
    CasNode* arg = CasNodeAt(*ref);
    if (Op(arg) == kOpSum && (arg->flags & kCasHold) == 0 && CasHasLeadingMinus(arg)) {
      *ref = CasRefOf(CasExpandProduct(CasIntMinusOne(), arg));
      sign = -sign;
    }
  };
  pull(&product->first);
  for (CasArgCell* c = CasRestCells(product); c != nullptr; c = CasCellNext(c)) pull(&c->item);
  // Two negated sums cancel each other's sign, so the factor -1 is added only for an odd number of
  // them.
  if (sign < 0) CasPrependArg(product, CasIntMinusOne());
  return CasFlattenSameOpcode(product);
}

// The returned sign times the new *x equals the old *x, so the caller must carry that sign into
// its own result.
int CasNegateLeadingMinusSum(CasNode** x) {
  if (Op(*x) != kOpSum || !CasHasLeadingMinus(*x)) return 1;
  *x = CasExpandProduct(CasIntMinusOne(), *x);
  return -1;
}
