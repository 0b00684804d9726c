// The simplification engine: a fixed sequence of rule passes with trial
// forms (factored over a common denominator, combined, refactored with
// radicals, expanded, complex-normalised), each kept only when it measures
// less, and the simplify command on top of it.
#include <cstdint>

#include "algebra/calculus/derivatives/factorial.h"
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/layer_nesting.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/rewrite_memo.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/variables/user_function_calls.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/expressions/collect_variables.h"
#include "algebra/numbers/complex/complex_expansion.h"
#include "algebra/polynomial/simplify/combine_logs.h"
#include "algebra/polynomial/simplify/complexity.h"
#include "algebra/polynomial/factor/factor_polynomial.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/terms/held_atoms.h"
#include "algebra/polynomial/simplify/product_rules.h"
#include "algebra/polynomial/simplify/radical_rules.h"
#include "algebra/polynomial/simplify/rule_walk.h"
#include "algebra/polynomial/simplify/simplify.h"
#include "algebra/polynomial/simplify/simplify_trig.h"

namespace {

// Measures from which the factorisation attempts are skipped, the allowance
// of the second attempt and of the final evaluated copy.
constexpr int32_t kFirstFactorBound = 50;
constexpr int32_t kSecondFactorAllowance = 200;
constexpr int32_t kEvaluatedCopyAllowance = 5;
constexpr int32_t kExpandedCopyAllowance = 10;

bool IsFinal(const CasNode* n) { return (n->flags & kCasFinal) != 0 && n->opcode >= kCasFirstOperator; }
bool HasInfinity(const CasNode* n) { return CasTreeHasOpcode(n, kOpInfinity) != 0; }
bool HoldsTrig(const CasNode* n) {
  return CasTreeHasOpcode3(n, kOpArcTan, kOpArcTanh, kOpTan) || CasTreeHasOpcode2(n, kOpSin, kOpCos);
}

uint32_t VariableCount(const CasNode* n) {
  CasNode* list = CasCollectVariables(n);
  uint32_t count = list->count;
  CasFreeTree(list);
  return count;
}

// CasFactorPolynomial(CasToCommonDenominator(e)) computed exactly: with the
// approximate-calculation flag set, reals become fractions first and the
// flag is cleared during the call.
CasNode* FactorOverCommonDenominator(CasNode* e) {
  uint32_t approx = CasGetApproxFlag();
  if (approx != 0) e = CasRealsToFractions(e);
  CasSetApproxFlag(0);
  struct Restore {
    uint32_t value;
    ~Restore() { CasSetApproxFlag(value); }
  } restore{approx};
  return CasFactorPolynomial(CasToCommonDenominator(e));
}

// The first variable met in pre-order, held nodes not entered; only read.
const CasNode* FirstVariable(const CasNode* n) {
  if (n->opcode == kOpVariable) return n;
  if (!CasRuleEnters(n) || n->opcode == kOpHeld) return nullptr;
  CasDepthGuard guard;
  for (CasNode* a : CasArgVector(n))
    if (const CasNode* v = FirstVariable(a)) return v;
  return nullptr;
}

// 1 when solve(u rel 0, v) answers one equation whose sides are equal: the
// relation holds for every v.
bool HoldsForEvery(const CasNode* u, const CasNode* v, uint8_t relation) {
  CasNode* rel = CasNewBinaryRaw(relation, CasCopyTree(u), CasIntZero());
  CasNode* answer = CasEvaluate(CasNewBinaryRaw(kOpSolve, rel, CasCopyTree(v)));
  bool every = answer->opcode == kOpList && answer->count == 1 && CasFirstArg(answer)->opcode == kOpEqual &&
               CasFirstArg(answer)->count == 2 &&
               CasTreesEqual(CasFirstArg(CasFirstArg(answer)), CasCellItem(CasRestCells(CasFirstArg(answer))));
  CasFreeTree(answer);
  return every;
}

// The absolute values of e, last to first, replaced by their argument (or
// its negation) where the solver finds it non-negative (non-positive) for
// every value of its first variable.
CasNode* RemoveAbsolutes(CasNode* e) {
  for (uint32_t k = CasCountAbs(e); k >= 1; --k) {
    CasBreakCheck();
    uint32_t counter = 1;
    CasNode* node = CasFindAbs(e, k, &counter);
    if (node == nullptr || node->count != 1) continue;
    const CasNode* u = CasFirstArg(node);
    const CasNode* v = FirstVariable(u);
    if (v == nullptr) continue;
    CasNode* replacement = nullptr;
    if (HoldsForEvery(u, v, kOpGreaterEqual)) {
      replacement = CasCopyTree(u);
    } else if (HoldsForEvery(u, v, kOpLessEqual)) {
      replacement = CasMul(CasIntMinusOne(), CasCopyTree(u));
    }
    if (replacement == nullptr) continue;
    CasNode* old = CasCopyTree(node);
    CasReplaceAndReevaluate(&e, old, replacement);  // null when nothing was replaced: e stays
    CasFreeTree(old);
    CasFreeTree(replacement);
  }
  return e;
}

// The complex pairs left by the normalisation as real part + imaginary part · i.
CasNode* ComplexRebuild(CasNode* tree) {
  return CasRewriteBottomUp(tree, [](CasNode* n) {
    if (n->opcode != kOpComplexPair || n->count != 2) return n;
    CasNode* re = nullptr;
    CasNode* im = nullptr;
    CasSplitBinary(n, &re, &im);
    return CasAdd(re, CasMul(im, CasImaginaryUnit()));
  });
}

CasNode* Prepare(CasNode* e) {
  if (CasTreeHasOpcode(e, kOpTan)) e = CasTanToSinCos(e);
  e = CasEvaluateHeldOperators(e);
  e = CasReleaseHeldAtoms(e);
  if (CasTreeHasOpcode(e, kOpHeaviside)) e = CasEvaluateExpanded(CasSimplifyHeaviside(CasEvaluateExpanded(e)));
  if (CasTreeHasOpcode(e, kOpDelta)) e = CasEvaluateExpanded(CasSimplifyDelta(CasEvaluateExpanded(e)));
  return e;
}

CasNode* FirstRulePass(CasNode* e) {
  CasDistributeCoefficients(&e);
  e = CasReevaluateChanged(CasAbsPowers(e));
  e = CasReevaluateChanged(CasMergeAbsFactors(e));
  e = CasRationalizeRadicals(e);
  e = CasNormalizeSums(e);
  e = CasRationalizeRadicals(e);
  e = CasReevaluateChanged(CasSplitPowerOfProduct(e));
  return CasReevaluateChanged(CasSplitPowerOfSumExponent(e));
}

// Products of sums multiplied out (each only when it has no more nodes), the
// whole kept only when it measures less: a multiplied-out form of equal
// measure would undo the factored form the factorisation attempts chose
// (x·(y + 1) and x·y + x have the same node count).
CasNode* ExpandIfSmaller(CasNode* e) {
  CasNode* expanded = CasExpandProductsOfSums(CasCopyTree(e), 1);
  if (CasComplexity(expanded) < CasComplexity(e)) {
    CasFreeTree(e);
    return expanded;
  }
  CasFreeTree(expanded);
  return e;
}

CasNode* SecondRulePass(CasNode* e) {
  e = CasCombineLogArguments(e);
  e = CasCombineLogs(e);
  e = CasMergeMixedLogs(e);
  e = CasReevaluateChanged(CasAbsPowers(e));
  e = CasReevaluateChanged(CasMergeAbsFactors(e));
  e = CasMergeEqualExponents(e);
  e = CasEvaluate(CasRationalizeComplexDenominators(e));
  e = CasEvaluate(CasRationalizeDenominators(e));
  e = CasNormalizeSums(e);
  e = CasPowerOfInverseLog(e);
  e = CasSimplifyFactorials(e);
  if (!HasInfinity(e)) e = ExpandIfSmaller(e);
  return e;
}

// The complex-normalised form of e, taken when it is smaller.
CasNode* TryComplexForm(CasNode* e, const CasNode* reference) {
  if (CasContainsSpecialFunction(e) || CasTreeHasOpcode(e, kOpAbs)) return e;
  CasNode* c = ComplexRebuild(CasComplexNormalizeTree(CasCopyTree(e)));
  if (!CasTreesEqual(c, reference)) c = CasCombine(c);
  bool allowed = CasGetKernelComplexFlag() != 0 || !CasTreeHasOpcode(c, kOpComplex);
  if (allowed && c->opcode != kOpResultWord && CasComplexity(c) < CasComplexity(e)) {
    CasFreeTree(e);
    return c;
  }
  CasFreeTree(c);
  return e;
}

bool AbsRemovalApplies(const CasNode* e) {
  if (!CasTreeHasOpcode(e, kOpAbs)) return false;
  if (CasGetKernelComplexFlag() == 0) return true;
  return CasGetKernelFlag37() != 0 && !CasTreeHasOpcode(e, kOpComplex);
}

CasNode* SimplifyExpression(CasNode* e, uint32_t mode) {
  CasLayerNesting level;  // simplify, factor and solve call one another
  CasDepthGuard guard;
  CasBreakCheck();
  e = Prepare(e);
  if (e->opcode != kOpPower && e->opcode != kOpFraction) {
    CasNode* expanded = CasExpandFully(CasCopyTree(e));
    // In 64 bits: a tree that holds a result word counts 2^31 - 1 nodes.
    if (CasTreeSize(expanded) < int64_t{CasTreeSize(e)} + kExpandedCopyAllowance) {
      CasFreeTree(e);
      e = expanded;
    } else {
      CasFreeTree(expanded);
    }
  }
  e = FirstRulePass(e);
  if (VariableCount(e) >= 2 && !IsFinal(e) && !HasInfinity(e) && CasComplexity(e) < kFirstFactorBound) {
    CasNode* before = CasCopyTree(e);
    CasNode* f = FactorOverCommonDenominator(CasCopyTree(e));
    if (f->opcode != kOpResultWord && CasComplexity(f) <= CasComplexity(before)) {
      CasFreeTree(e);
      e = f;
    } else {
      CasFreeTree(f);
    }
    CasFreeTree(before);
  }
  e = CasEvaluate(CasFlattenProducts(e));
  CasSetSimplifyReevaluate(0);
  CasNode* reference = CasCopyTree(e);
  if ((mode == 1 || !HoldsTrig(e)) && !IsFinal(e) && !HasInfinity(e)) {
    CasNode* f = FactorOverCommonDenominator(CasCopyTree(e));
    if (f->opcode != kOpResultWord &&
        static_cast<int64_t>(CasComplexity(f)) <= static_cast<int64_t>(CasComplexity(reference)) + kSecondFactorAllowance) {
      CasFreeTree(e);
      e = f;
    } else {
      CasFreeTree(f);
    }
  }
  e = CasSimplifyTrigEverywhere(e);
  if (CasGetSimplifyReevaluate() != 0) {
    e = CasEvaluate(CasClearFinalFlags(e));
    CasSetSimplifyReevaluate(0);
  }
  e = SecondRulePass(e);
  if (mode == 1) {
    e = TryComplexForm(e, reference);
    if (AbsRemovalApplies(e)) e = RemoveAbsolutes(e);
  }
  int32_t m = CasComplexity(e);
  if (!CasTreesEqual(e, reference)) e = CasTryIfSimpler(e, CasCombine, &m);
  CasFreeTree(reference);
  if (!HasInfinity(e)) e = CasTryRFactorIfSimpler(e, &m);
  e = CasTryIfSimpler(e, CasExpandFactorialShift, &m);
  e = CasReleaseHeldOperators(e);
  CasNode* evaluated = CasEvaluate(CasClearFinalFlags(CasCopyTree(e)));
  // A form that evaluates to a plain number (ln(1) left by a held product
  // that multiplied out to 1) always gives way to the number.
  const bool toNumber = CasIsNumber(evaluated) && CasComplexity(evaluated) < CasComplexity(e);
  if (toNumber ||
      static_cast<int64_t>(CasComplexity(e)) > static_cast<int64_t>(CasComplexity(evaluated)) + kEvaluatedCopyAllowance) {
    CasFreeTree(e);
    return evaluated;
  }
  CasFreeTree(evaluated);
  return e;
}

}  // namespace

CasNode* CasSimplifyEngine(CasNode* tree, uint32_t mode) {
  if (tree == nullptr) return tree;
  if (CasIsCompound(tree)) {
    CasMapSimplify(&tree, mode, CasSimplifyEngine);
    if (CasIsRelation(tree)) {
      tree->flags &= static_cast<uint8_t>(~kCasFinal);
      tree = CasApplyOperator(tree);
    }
    return tree;
  }
  if (tree->opcode < kCasFirstOperator || tree->opcode == kOpResultWord) return tree;
  return SimplifyExpression(tree, mode);
}

// The engine on a whole tree, answered by the memo while one is open (the
// engine is a function of the tree, the mode and the kernel state).
CasNode* CasSimplify(CasNode* tree) {
  if (tree == nullptr || tree->opcode < kCasFirstOperator) return CasSimplifyEngine(tree, 1);
  return CasRemembered(CasRewriteKind::kSimplify, tree, [](CasNode* t) { return CasSimplifyEngine(t, 1); }, {1});
}
CasNode* CasSimplifyQuiet(CasNode* tree) {
  if (tree == nullptr || tree->opcode < kCasFirstOperator) return CasSimplifyEngine(tree, 0);
  return CasRemembered(CasRewriteKind::kSimplify, tree, [](CasNode* t) { return CasSimplifyEngine(t, 0); }, {0});
}

CasNode* CasEvalSimplify(CasNode* node) {
  if (node->count != 1) return node;
  return CasSimplifyEngine(CasEvaluate(CasUnwrapFirstArg(node)), 1);
}

CasNode* CasSimplifyLight(CasNode* tree) {
  tree = CasEvaluateHeldOperators(CasReleaseHeldAtoms(tree));
  if (CasIsCompound(tree)) {
    CasMapArgs(&tree, CasSimplifyLight);
    return tree;
  }
  if (!CasRuleEnters(tree)) return tree;
  CasDepthGuard guard;
  CasDistributeCoefficients(&tree);
  tree = CasRationalizeRadicals(tree);
  CasDistributeCoefficients(&tree);
  int32_t m = CasComplexity(tree);
  tree = m >= 20 && m < 1001 ? CasNormalizeSums(tree) : CasNormalizeNumericSums(tree);
  tree = CasCombineLogs(tree);
  return CasEvaluateHeldOperators(CasReleaseHeldAtoms(tree));
}

CasNode* CasSimplifyChooseSimplest(CasNode* tree) {
  CasNode* simplified = CasSimplify(CasCopyTree(tree));
  if (simplified->opcode != kOpResultWord && CasComplexity(simplified) < CasComplexity(tree)) {
    CasFreeTree(tree);
    return simplified;
  }
  CasFreeTree(simplified);
  return tree;
}

CasNode* CasSimplifySmallest(CasNode* tree) { return CasSimplifyChooseSimplest(tree); }

CasNode* CasSimplifyQuick(CasNode* tree) { return CasSimplifyEngine(tree, 0); }
CasNode* CasSimplifyCoreRewrite(CasNode* tree) { return FirstRulePass(tree); }
CasNode* CasSimplifyTermPass(CasNode* tree) { return SecondRulePass(tree); }
CasNode* CasSimplifyRationalPass(CasNode* tree) { return CasNormalizeSums(tree); }

namespace {

uint32_t CountFactorialNodes(const CasNode* tree) {
  if (tree->opcode < kCasFirstOperator || tree->opcode == kOpResultWord) return 0;
  uint32_t n = tree->opcode == kOpFactorial ? 1 : 0;
  for (uint32_t i = 0; i < tree->count; ++i) n += CountFactorialNodes(CasGetArg(const_cast<CasNode*>(tree), i));
  return n;
}

}  // namespace

// The tree is multiplied out first so that factorials of one quotient share
// a product; the combined form is kept only when factorials went away.
int CasCombineFactorialQuotients(CasNode** slot) {
  const uint32_t before = CountFactorialNodes(*slot);
  if (before == 0) return 0;
  CasDepthGuard guard;
  CasNode* combined = CasEvaluateExpanded(CasCopyTree(*slot));
  combined = CasEvaluateExpanded(CasReevaluateChanged(CasSimplifyFactorials(combined)));
  if (combined->opcode == kOpResultWord || CountFactorialNodes(combined) >= before) {
    CasFreeTree(combined);
    return 0;
  }
  CasFreeTree(*slot);
  *slot = combined;
  return 1;
}

CasNode* CasUnifyLogarithms(CasNode* tree) { return CasCombineLogs(tree); }
