// Stand-in for solving an inequality, until the inequality solver of the
// equation-solving share arrives: the inequality comes back unchanged as
// its own one solution condition.
#include "algebra/polynomial/solve_inequality.h"

#include "algebra/core/tree/expression_node.h"

CasNode* CasSolveInequality(CasNode* inequality, const CasNode* variable) {
  (void)variable;
  return CasNewUnary(kOpList, inequality);
}
