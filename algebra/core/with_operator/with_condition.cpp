// The condition of a with node after a substitution: evaluated and judged.
#include "algebra/core/with_operator/with_condition.h"

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/truth_tests.h"
#include "algebra/core/tree/expression_node.h"

CasConditionVerdict CasJudgeSubstitutedCondition(CasNode* condition) {
  CasNode* verdict = CasJudgeValue(CasEvaluate(condition));
  int truth = CasTruthOf(verdict);
  CasFreeTree(verdict);
  return truth == 0 ? kCasConditionFails : kCasConditionHolds;
}
