// Stand-in for the simplifier until the simplify command's engine arrives:
// both forms answer the tree evaluated once more.
#include "algebra/polynomial/simplify.h"

#include "algebra/core/evaluation/evaluator.h"

CasNode* CasSimplify(CasNode* tree) { return CasEvaluate(tree); }
CasNode* CasSimplifySmallest(CasNode* tree) { return CasEvaluate(tree); }
