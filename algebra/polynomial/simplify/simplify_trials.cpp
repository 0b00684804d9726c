// The simplifier's trial forms and walks: mapping over compounds, keeping a
// transformed copy only when it measures less, sums over common
// denominators, the rFactor attempt and the search for absolute values.
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/polynomial/simplify/complexity.h"
#include "algebra/polynomial/factor/factor_driver.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/gcd/normal_forms.h"
#include "algebra/polynomial/simplify/product_rules.h"
#include "algebra/polynomial/simplify/rule_walk.h"
#include "algebra/polynomial/simplify/simplify.h"

namespace {

// Checked at two points with different edges: an input measuring 100 is already refused, while an
// expanded quotient measuring exactly 100 still goes to CasRFactor.
constexpr int32_t kRFactorBound = 100;

bool IsErrorWord(const CasNode* n) { return n->opcode == kOpResultWord && CasIsErrorCode(CasResultWordCode(n)); }

// The error word of a compound reached through its lists, matrices and
// relations, or null.
const CasNode* FindErrorInCompound(const CasNode* n) {
  if (IsErrorWord(n)) return n;
  if (!CasIsCompound(n) || n->count == 0) return nullptr;
  CasDepthGuard guard;
  for (CasNode* a : CasArgVector(n))
    if (const CasNode* e = FindErrorInCompound(a)) return e;
  return nullptr;
}

// Works bottom-up: the arguments are handled first, so a sum is measured with its inner sums
// already reduced. Nonzero means something below or at this slot was replaced.
int NormalizeEverySum(CasNode** slot) {
  CasNode* n = *slot;
  if (!CasRuleEnters(n)) return 0;
  CasBreakCheck();
  CasDepthGuard guard;
  int any = CasEachArgSlot(n, NormalizeEverySum);
  // Success frees the node n points to, so from here on the result is reached only through *slot.
  if (CasNormalizeSumIfSimpler(slot)) {
    (*slot)->flags |= kCasReplaced;
    any = 1;
  }
  return any;
}

// Counts a node before its arguments and stops at the same nodes as CasFindAbs, so valid indexes
// there run from 0 to this count minus 1.
void CountAbs(const CasNode* n, uint32_t* count) {
  if (n->opcode == kOpAbs) ++*count;
  if (!CasRuleEnters(n)) return;
  CasDepthGuard guard;
  for (CasNode* a : CasArgVector(n)) CountAbs(a, count);
}

}  // namespace

void CasMapSimplify(CasNode** slot, uint32_t mode, CasSimplifyFunction engine) {
  CasBreakCheck();
  CasNode* n = *slot;
  if (!CasRuleEnters(n)) return;
  CasDepthGuard guard;
  CasRef* ref = &n->first;
  CasArgCell* next = CasRestCells(n);
  for (;;) {
    // The result goes straight back into the slot it came from and the old argument is not freed
    // here, so engine must take ownership of what it is given.
    CasNode* arg = engine(CasNodeAt(*ref), mode);
    *ref = CasRefOf(arg);
    if (const CasNode* error = FindErrorInCompound(arg)) {
      // The error node lies inside n, so it must be copied before n is freed. The copy then stands
      // for the whole compound and later arguments are not visited.
      CasNode* copy = CasCopyTree(error);
      CasFreeTree(n);
      *slot = copy;
      return;
    }
    if (next == nullptr) break;
    ref = &next->item;
    next = CasCellNext(next);
  }
}

// *measure holds the size to beat and is lowered only on success, so successive trials can share
// it. A tie loses: with *measure 12, a candidate of 12 is freed and the original tree returned.
CasNode* CasTryIfSimpler(CasNode* tree, CasTransform transform, int32_t* measure) {
  CasNode* candidate = transform(CasCopyTree(tree));
  int32_t m = CasComplexity(candidate);
  if (m < *measure && !IsErrorWord(candidate)) {
    *measure = m;
    CasFreeTree(tree);
    return candidate;
  }
  CasFreeTree(candidate);
  return tree;
}

CasNode* CasTryRFactorIfSimpler(CasNode* tree, int32_t* measure) {
  if (CasComplexity(tree) >= kRFactorBound) return tree;
  CasNode* numerator = nullptr;
  CasNode* denominator = nullptr;
  // Splits a copy, because the original is still needed as the fallback below and as the result
  // when factoring does not pay.
  CasNumeratorDenominator(CasCopyTree(tree), &numerator, &denominator);
  if (CasTreeHasOpcode(numerator, kOpVariable)) numerator = CasEvaluateExpanded(numerator);
  if (CasTreeHasOpcode(denominator, kOpVariable)) denominator = CasEvaluateExpanded(denominator);
  CasNode* candidate = CasDiv(numerator, denominator);
  // Expansion can inflate the quotient. If a tree of 40 grows to 180, the plain copy of 40 is
  // factored instead, so CasRFactor gets nothing above the bound.
  if (CasComplexity(candidate) > kRFactorBound) {
    CasFreeTree(candidate);
    candidate = CasCopyTree(tree);
  }
  {
    CasExactScope exact;
    candidate = CasRFactor(candidate, 0);
  }
  int32_t m = CasComplexity(candidate);
  // Stricter than CasTryIfSimpler: here any result word is rejected, not just one carrying an
  // error code.
  if (m < *measure && candidate->opcode != kOpResultWord) {
    *measure = m;
    CasFreeTree(tree);
    return candidate;
  }
  CasFreeTree(candidate);
  return tree;
}

void CasMapArgSlots(CasNode* node, int (*fn)(CasNode** slot)) {
  if (!CasRuleEnters(node)) return;
  if (CasEachArgSlot(node, fn)) node->flags |= kCasReplaced;
}

// Returns 1 with the old sum freed and *slot replaced, or 0 with *slot untouched. Setting
// kCasReplaced is left to the caller.
int CasNormalizeSumIfSimpler(CasNode** slot) {
  CasNode* s = *slot;
  if (s->opcode != kOpSum || CasTreeHasOpcode(s, kOpInfinity)) return 0;
  CasNode* normal = CasNormalizeQuotient(CasCopyTree(s));
  if (normal->opcode == kOpResultWord || CasComplexity(normal) >= CasComplexity(s)) {
    CasFreeTree(normal);
    return 0;
  }
  CasFreeTree(s);
  *slot = normal;
  return 1;
}

CasNode* CasNormalizeSums(CasNode* tree) {
  if (!CasRuleEnters(tree)) return tree;
  // Reaches just the direct arguments, then the node itself, unlike CasSimplifySumsByQuotient,
  // which descends through the tree.
  CasMapArgSlots(tree, CasNormalizeSumIfSimpler);
  if (CasNormalizeSumIfSimpler(&tree)) tree->flags |= kCasReplaced;
  return CasReevaluateChanged(tree);
}

CasNode* CasNormalizeNumericSums(CasNode* tree) {
  return CasIsNumericCombination(tree) ? CasNormalizeSums(tree) : tree;
}

CasNode* CasSimplifySumsByQuotient(CasNode* tree) {
  NormalizeEverySum(&tree);
  return CasReevaluateChanged(tree);
}

uint32_t CasCountAbs(const CasNode* tree) {
  uint32_t count = 0;
  CountAbs(tree, &count);
  return count;
}

// The caller starts *counter at 0, and the recursion shares it. For abs(x)+abs(y) with k = 1, the
// first abs raises it to 1 and the second matches. The result points into the tree and is not a
// copy; null means k was not reached.
CasNode* CasFindAbs(CasNode* tree, uint32_t k, uint32_t* counter) {
  if (tree->opcode == kOpAbs) {
    if (*counter == k) return tree;
    ++*counter;
  }
  if (!CasRuleEnters(tree)) return nullptr;
  CasDepthGuard guard;
  for (CasNode* a : CasArgVector(tree))
    if (CasNode* found = CasFindAbs(a, k, counter)) return found;
  return nullptr;
}
