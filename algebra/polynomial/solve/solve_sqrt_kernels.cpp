// The square-root method of solve: one square root √w of the equation is
// replaced by an auxiliary unknown, the equation is solved for it, and when
// that gives a single value r the squared equation w − r² = 0 goes back to
// the solver. Squaring can bring false solutions, so in Real mode the
// conditions q ≥ 0 (q the radicand that must stay non-negative) go to the
// condition list and solve's final check tests every candidate.
#include "algebra/calculus/sums/numbered_variables.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/core/variables/bound_names.h"
#include "algebra/numbers/expressions/collect_variables.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/terms/held_atoms.h"
#include "algebra/polynomial/terms/integer_constants.h"
#include "algebra/polynomial/terms/kernels.h"
#include "algebra/polynomial/solve/solve.h"
#include "algebra/polynomial/solve/solve_lists.h"
#include "algebra/polynomial/solve/solve_methods.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {


// Keeps the auxiliary unknown bound and the constn counter as it was for the
// inner solve, also when that solve raises.
class AuxiliaryScope {
 public:
  explicit AuxiliaryScope(const CasNode* aux) : aux_(aux), counter_(CasGetConstnCounter()) {
    bound_ = CasBindVariable(aux_) == nullptr;
  }
  ~AuxiliaryScope() {
    CasSetConstnCounter(counter_);
    if (bound_) CasUnbindVariable(aux_);
  }
  AuxiliaryScope(const AuxiliaryScope&) = delete;
  AuxiliaryScope& operator=(const AuxiliaryScope&) = delete;

 private:
  const CasNode* aux_;
  int16_t counter_;
  bool bound_;
};

// 1 when the only variable of tree is the variable itself.
int OnlyTheVariable(const CasNode* tree, const CasNode* variable) {
  CasNode* vars = CasCollectVariables(tree);
  int only = vars->count > 0;
  for (uint32_t i = 0; i < vars->count && only; ++i)
    if (!CasTreesEqual(CasGetArg(vars, i), variable)) only = 0;
  CasFreeTree(vars);
  return only;
}

// The conditions of √w = r: q ≥ 0 solved for the variable in Real mode, an
// empty list in Complex mode; null when the case is left unsolved.
CasNode* SqrtConditions(const CasNode* w, const CasNode* r, const CasNode* variable) {
  const CasNode* q = w;
  if (CasIsSqrtPower(r))
    q = CasFirstArg(r);
  else if (CasHasNestedSqrt(r, variable))
    q = r;
  if (CasGetKernelComplexFlag() != 0) {
    CasNode* kernels = CasCollectKernels(w);
    const uint32_t several = kernels->count > 1;
    CasFreeTree(kernels);
    if (several) {
      CasNode* rest = CasEvaluateExpanded(CasSub(CasEvaluateExpanded(Copy(w)),
                                                 CasEvaluateExpanded(CasPow(Copy(r), CasIntTwo()))));
      const int vanishes = CasIsZero(rest);
      CasFreeTree(rest);
      if (vanishes) {
        CasNode* numerator = nullptr;
        CasNode* denominator = nullptr;
        CasSplitFraction(Copy(q), &numerator, &denominator);
        const int constant = (denominator->flags & kCasConstant) != 0;
        CasFreeTree(numerator);
        CasFreeTree(denominator);
        if (constant) return nullptr;
      }
    }
    return CasNewNode(kOpList, 0);
  }
  return CasConditionsFromSolutions(
      CasSolveInequality(CasNewBinaryRaw(kOpGreaterEqual, Copy(q), CasIntZero()), variable));
}

}  // namespace

int CasIsSqrtPower(const CasNode* node) {
  return node != nullptr && node->opcode == kOpPower && node->count == 2 &&
         CasIsOneHalf(CasGetArg(const_cast<CasNode*>(node), 1));
}

int CasHasFewSqrtKernels(const CasNode* kernels) {
  uint32_t roots = 0;
  for (uint32_t i = 0; i < kernels->count; ++i) roots += CasIsSqrtPower(CasGetArg(const_cast<CasNode*>(kernels), i));
  return roots >= 1 && roots <= 3;
}

int CasHasNestedSqrt(const CasNode* tree, const CasNode* variable) {
  CasDepthGuard guard;
  if (tree->opcode < kOpFraction) return 0;
  if (CasIsSqrtPower(tree)) {
    CasNode* vars = CasCollectVariables(tree);
    const uint32_t any = vars->count;
    CasFreeTree(vars);
    if (any && !OnlyTheVariable(tree, variable)) return 1;
  }
  for (uint32_t i = 0; i < tree->count; ++i)
    if (CasHasNestedSqrt(CasGetArg(const_cast<CasNode*>(tree), i), variable)) return 1;
  return 0;
}

CasNode* CasSolveSqrtByAuxiliary(const CasNode* expression, const CasNode* root, const CasNode* variable,
                                 CasNode** conditions, CasNode** s) {
  CasNode* aux = CasNumberedVariable(100);
  CasNode* answer = nullptr;
  {
    AuxiliaryScope scope(aux);
    answer = CasSolve(CasSubstituteExact(Copy(expression), root, aux), aux);
  }
  const int single = answer->opcode == kOpList && answer->count == 1 &&
                     CasFirstArg(answer)->opcode == kOpEqual &&
                     CasTreesEqual(CasFirstArg(CasFirstArg(answer)), aux) && !CasTreeContains(aux, CasGetArg(CasFirstArg(answer), 1));
  CasFreeTree(aux);
  if (!single) {
    CasFreeTree(answer);
    CasAppendArg(*s, CasUnsolvedEquation(Copy(expression)));
    return nullptr;
  }
  const CasNode* w = CasFirstArg(root);
  const CasNode* r = CasGetArg(CasFirstArg(answer), 1);
  *conditions = SqrtConditions(w, r, variable);
  if (*conditions == nullptr) {
    CasFreeTree(answer);
    CasAppendArg(*s, CasUnsolvedEquation(CasSub(Copy(root), Copy(r))));
    return nullptr;
  }
  CasNode* squared = CasSub(CasPow(Copy(root), CasIntTwo()), CasEvaluateExpanded(CasPow(Copy(r), CasIntTwo())));
  CasFreeTree(answer);
  return squared;
}

void CasSolveSqrtKernel(CasNode* expression, const CasNode* variable, CasNode** s, CasNode** w1, CasNode** c) {
  CasNode* kernels = CasKernelsContaining(expression, variable);
  const CasNode* root = nullptr;
  for (uint32_t i = 0; i < kernels->count && root == nullptr; ++i)
    if (CasIsSqrtPower(CasGetArg(kernels, i))) root = CasGetArg(kernels, i);
  if (root == nullptr) {
    CasFreeTree(kernels);
    CasAppendArg(*s, CasUnsolvedEquation(expression));
    return;
  }
  CasNode* conditions = nullptr;
  CasNode* squared = CasSolveSqrtByAuxiliary(expression, root, variable, &conditions, s);
  if (squared == nullptr) {
    CasFreeTree(kernels);
    CasFreeTree(expression);
    return;
  }
  squared = CasEvaluate(squared);
  // A squaring that brings the same root back (√x beside x^(1/4): the square
  // of x^(1/4) is √x again) makes no progress, and repeating it doubles the
  // equation each pass until the heap is spent: the equation stays unsolved
  // for the numeric solver instead.
  CasNode* after = CasKernelsContaining(squared, variable);
  const bool rootBack = CasTreeContains(root, after);
  CasFreeTree(after);
  CasFreeTree(kernels);
  if (rootBack) {
    CasFreeTree(squared);
    CasFreeTree(conditions);
    CasAppendArg(*s, CasUnsolvedEquation(expression));
    return;
  }
  CasFreeTree(expression);
  CasAppendArg(*w1, squared);
  if (conditions->count) *c = CasConcatArgs(*c, conditions);
  else CasFreeTree(conditions);
}
