// Stand-in for judging a with node's substituted condition, until the
// with-operator and the truth tests arrive (relations cannot be evaluated to
// true or false yet): the condition is freed and the with node kept.
#include "algebra/core/evaluation/with_condition.h"

#include "algebra/core/tree/expression_node.h"

CasConditionVerdict CasJudgeSubstitutedCondition(CasNode* condition) {
  CasFreeTree(condition);
  return kCasConditionKept;
}
