// Checking candidate solutions against the equation: the denominator test,
// a numeric test of the numerator, an exact test when the numeric one is
// not zero, limits where the numerator is undefined, integer constants
// sampled, and the conditions gathered by the strategy or given by the user.
#include <vector>

#include "algebra/calculus/services/kernel_services.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/evaluation/truth_tests.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/expressions/collect_variables.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/simplify/simplify.h"
#include "algebra/polynomial/solve/parameter_region.h"
#include "algebra/polynomial/solve/solutions.h"
#include "algebra/polynomial/solve/solve.h"
#include "algebra/polynomial/solve/solve_methods.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {


// The tree with the variable replaced by the value, evaluated again.
CasNode* At(const CasNode* tree, const CasNode* variable, const CasNode* value) {
  CasNode* t = Copy(tree);
  CasReplaceAndReevaluate(&t, variable, value);
  return t;
}

CasNode* Numeric(CasNode* t) { return CasFlushTinyReals(CasApproximateTree(t)); }

int HoldsConstn(const CasNode* t) { return CasTreeHasOpcode(t, kOpConstn); }

int IsTestable(const CasNode* c, const CasNode* variable) {
  if (c->opcode == kOpEqual) return CasTreesEqual(CasGetArg(const_cast<CasNode*>(c), 0), variable);
  if (c->opcode == kOpLessEqual || c->opcode == kOpGreaterEqual)
    return CasTreesEqual(CasGetArg(const_cast<CasNode*>(c), 0), variable) && !HoldsConstn(c);
  return 0;
}

int IsNumberNode(const CasNode* t) {
  return t->opcode == kOpInteger || t->opcode == kOpReal || t->opcode == kOpFraction || t->opcode == kOpComplex;
}

// The exact value substituted into the whole equation expression, expanded,
// approximated and flushed: 1 when it vanishes.
int WholeVanishes(const CasNode* expression, const CasNode* variable, const CasNode* value) {
  CasNode* t = Numeric(CasEvaluateExpanded(At(expression, variable, value)));
  const int zero = CasIsZero(t);
  CasFreeTree(t);
  return zero;
}

// The conditions (a list, read) at the solution s: 1 when every one holds.
int ConditionsHold(const CasNode* conditions, const CasNode* variable, const CasNode* value) {
  for (const CasNode* cond : CasArgVector(conditions)) {
    // A relation between numbers stays as it is when evaluated: the truth
    // test decides it. A result word must be true; a condition that stays
    // undecided (other unknowns, which the truth test answers Undefined)
    // does not reject the solution.
    CasNode* t = CasJudgeValue(At(cond, variable, value));
    const int truth = CasTruthOf(t);
    const bool undecided = CasResultWordHasCode(t, kCasResultUndefined) && CasTreeHasOpcode(value, kOpVariable);
    const int holds = t->opcode == kOpResultWord ? truth == 1 || undecided : truth != 0;
    CasFreeTree(t);
    if (!holds) return 0;
  }
  return 1;
}

}  // namespace

CasNode* CasFlushTinyReals(CasNode* tree) {
  CasDepthGuard guard;
  if (tree->opcode == kOpReal) {
    CasNode* bound = CasDiv(CasIntOne(), CasNewIntegerFromInt32(100000));
    const int tiny = CasCompareMagnitudes(tree, bound) == 2;
    CasFreeTree(bound);
    if (tiny) {
      CasFreeTree(tree);
      return CasIntZero();
    }
    return tree;
  }
  if (tree->opcode < kOpFraction) return tree;
  for (uint32_t i = 0; i < tree->count; ++i) CasSetArg(tree, i, CasFlushTinyReals(CasGetArg(tree, i)));
  if (tree->opcode == kOpComplex) return CasApplyOperator(tree);
  return tree;
}

CasNode* CasDenominatorProduct(const CasNode* expression) {
  CasNode* e = CasEvaluateExpanded(Copy(expression));
  if (e->opcode != kOpSum) {
    CasFreeTree(e);
    return CasIntOne();
  }
  CasNode* product = CasIntOne();
  for (const CasNode* term : CasArgVector(e)) {
    CasNode* n = nullptr;
    CasNode* d = nullptr;
    CasNumeratorDenominator(Copy(term), &n, &d);
    CasFreeTree(n);
    product = CasMul(product, d);
  }
  CasFreeTree(e);
  return product;
}

void CasSampleIntegerParameter(CasNode** tree, const CasNode* condition, uint32_t inner) {
  const CasNode* lowest = CasLowestConstn(*tree);
  if (!lowest) return;
  CasNode* c = Copy(lowest);
  for (int32_t k = 0; k <= 100; ++k) {
    CasNode* value = CasNewIntegerFromInt32(k);
    if (condition) {
      CasNode* cond = Numeric(At(condition, c, value));
      if (!inner) CasSampleIntegerParameter(&cond, nullptr, 0);
      const int skip = CasTreeHasOpcode(cond, kOpResultWord) && !CasResultWordHasCode(cond, kCasResultTrue);
      CasFreeTree(cond);
      if (skip) {
        CasFreeTree(value);
        continue;
      }
    }
    CasNode* t = Numeric(CasEvaluateExpanded(At(*tree, c, value)));
    CasFreeTree(value);
    if (!inner) CasSampleIntegerParameter(&t, nullptr, 0);
    // Members of the family past the numbers' range (ⅇ^(90+360·n) from
    // n = 7) cannot be tested: when every member before them vanished, the
    // family is taken as vanishing.
    if (k >= 3 && CasResultWordHasCode(t, kCasErrOverflow)) {
      CasFreeTree(t);
      break;
    }
    if (!CasIsZero(t)) {
      const int real = t->opcode == kOpReal || t->opcode == kOpInteger || t->opcode == kOpFraction;
      CasFreeTree(t);
      CasFreeTree(c);
      if (real) {
        CasFreeTree(*tree);
        *tree = CasIntOne();
      }
      return;
    }
    CasFreeTree(t);
  }
  CasFreeTree(c);
  CasFreeTree(*tree);
  *tree = CasIntZero();
}

CasNode* CasCheckSolutions(CasNode* expression, const CasNode* variable, CasNode* candidates, CasNode* conditions,
                           uint32_t check) {
  const uint32_t mode = CasGetExpansionMode();
  CasSetExpansionMode(1);
  if (candidates->opcode != kOpList) {
    CasFreeTree(conditions);
    CasSetExpansionMode(mode);
    if (CasResultWordHasCode(candidates, 1)) {
      CasFreeTree(expression);
      return candidates;
    }
    CasFreeTree(candidates);
    CasNode* list = CasNewNode(kOpList, 0);
    CasAppendArg(list, CasNewBinaryRaw(kOpEqual, expression, CasIntZero()));
    return list;
  }
  CasNode* n0 = nullptr;
  CasNode* d0 = nullptr;
  CasNumeratorDenominator(CasCombine(CasRealsToFractions(CasEvaluate(Copy(expression)))), &n0, &d0);
  CasNode* n = nullptr;
  CasNode* d1 = nullptr;
  CasNumeratorDenominator(CasTanToSinCos(n0), &n, &d1);
  CasNode* d = CasMul(CasMul(d1, d0), CasDenominatorProduct(expression));
  if (d->flags & kCasConstant || !CasTreeContains(variable, d)) {
    CasFreeTree(d);
    d = nullptr;
  }
  const uint32_t complexMode = CasGetKernelComplexFlag();
  CasNode* kept = CasNewNode(kOpList, 0);
  CasNode* answer = nullptr;
  std::vector<CasNode*> items = CasArgVector(candidates);
  for (const CasNode* cand : items) {
    if (!IsTestable(cand, variable)) {
      CasAppendArg(kept, Copy(cand));
      continue;
    }
    const CasNode* value = CasGetArg(const_cast<CasNode*>(cand), 1);
    if (CasTreesEqual(value, variable)) {
      if (kept->count == 0) {
        CasAppendArg(kept, Copy(cand));
        break;
      }
      continue;
    }
    if (!complexMode && CasIsNonReal(value)) continue;
    if (!check || (HoldsConstn(cand) && CasGetSolveConditionsFlag())) {
      CasAppendArg(kept, Copy(cand));
      continue;
    }
    const int exactValue = HoldsConstn(value);
    CasNode* approxValue = exactValue ? Copy(value) : CasApproximateTree(Copy(value));
    int toExact = exactValue;
    if (d) {
      CasNode* dt = At(d, variable, approxValue);
      if (d->opcode != kOpPower && CasTreeSize(value) <= 155) dt = CasEvaluateExpanded(dt);
      dt = Numeric(dt);
      const int reject = dt->opcode == kOpResultWord || CasIsZero(dt);
      if (HoldsConstn(dt)) toExact = 1;
      CasFreeTree(dt);
      if (reject) {
        CasFreeTree(approxValue);
        continue;
      }
    }
    CasNode* t = nullptr;
    if (!toExact) {
      if (complexMode) {
        t = At(n, variable, approxValue);
        if (CasTreeSize(t) < 155) t = CasEvaluateExpanded(t);
        t = Numeric(t);
      } else {
        t = Numeric(At(n, variable, value));
        if (CasIsNonReal(t)) {
          CasFreeTree(t);
          CasFreeTree(approxValue);
          continue;
        }
      }
    }
    CasFreeTree(approxValue);
    if (!t || (IsNumberNode(t) && !CasIsZero(t))) {
      CasFreeTree(t);
      t = At(n, variable, value);
      if (CasTreeSize(t) <= 155) t = CasEvaluateExpanded(t);
      if (t->opcode == kOpResultWord) {
        CasFreeTree(t);
        t = CasEvaluateExpanded(At(n, variable, CasSimplify(Copy(value))));
      }
      if (t->opcode == kOpSum && t->count == 2 && IsNumberNode(CasGetArg(t, 0)) && IsNumberNode(CasGetArg(t, 1)))
      {
        CasNode* relative = CasAdd(CasIntOne(), CasDiv(Copy(CasGetArg(t, 0)), Copy(CasGetArg(t, 1))));
        CasFreeTree(t);
        t = relative;
      }
      t = Numeric(t);
    }
    int keep = 0;
    if (CasIsZero(t)) {
      keep = 1;
    } else if (IsNumberNode(t)) {
      keep = WholeVanishes(expression, variable, value);
    } else if (CasResultWordHasCode(t, kCasResultUndefined) && !HoldsConstn(cand)) {
      const int direction = cand->opcode == kOpLessEqual ? -1 : cand->opcode == kOpGreaterEqual ? 1 : 0;
      CasNode* limit = Numeric(CasEvaluateLimitNode(Copy(expression), variable, value, direction));
      keep = CasIsZero(limit);
      CasFreeTree(limit);
    } else if (t->opcode == kOpResultWord || t->opcode == kOpInfinity) {
      if (CasIsErrorCode(CasResultWordCode(t)) && CasResultWordCode(t) != kCasErrNonRealInCalc &&
          CasResultWordCode(t) != kCasErrOverflow) {
        answer = Copy(t);
      } else if (!CasResultWordHasCode(t, kCasErrNonRealInCalc)) {
        keep = WholeVanishes(expression, variable, value);
      }
    } else {
      if (HoldsConstn(t)) {
        CasSampleIntegerParameter(&t, nullptr, 1);
        t = CasSimplifyTrigLight(t);
        CasSampleIntegerParameter(&t, nullptr, 0);
        t = Numeric(t);
      }
      CasNode* vars = CasCollectVariables(t);
      keep = CasIsZero(t) || (vars->count != 0 && !CasNonZeroOverRegion(t, vars)) || CasTreeHasOpcode(t, kOpConst);
      CasFreeTree(vars);
    }
    CasFreeTree(t);
    if (answer) break;
    if (keep) CasAppendArg(kept, Copy(cand));
  }
  CasFreeTree(candidates);
  CasFreeTree(n);
  CasFreeTree(d);
  if (answer) {
    CasFreeTree(kept);
    CasFreeTree(conditions);
    CasFreeTree(expression);
    CasSetExpansionMode(mode);
    return answer;
  }
  if (conditions->count && kept->count) {
    CasNode* filtered = CasNewNode(kOpList, 0);
    for (const CasNode* s : CasArgVector(kept)) {
      if (!IsTestable(s, variable) || CasTreesEqual(CasGetArg(const_cast<CasNode*>(s), 1), variable) ||
          ConditionsHold(conditions, variable, CasGetArg(const_cast<CasNode*>(s), 1)))
        CasAppendArg(filtered, Copy(s));
    }
    CasFreeTree(kept);
    kept = filtered;
  }
  CasFreeTree(conditions);
  CasFreeTree(expression);
  CasSetExpansionMode(mode);
  return kept;
}
