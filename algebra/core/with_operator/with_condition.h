// Judging the condition of a with node after a substitution put a value
// into it.
#pragma once

#include "algebra/core/tree/node.h"

enum CasConditionVerdict : int {
  kCasConditionFails = 0,    // false or No Solution: the with node becomes Undefined
  kCasConditionHolds = 1,    // anything else: the with node gives way to its expression
  kCasConditionKept = 2,     // not judged: the with node stays as it is
};
// Evaluates the substituted condition and judges the outcome; consumes it.
CasConditionVerdict CasJudgeSubstitutedCondition(CasNode* condition);
