// Stand-in for the evaluator's opcode dispatch and tree evaluation, until the
// evaluator and its opcode table arrive: no handler is present yet, and a
// node whose handler is not present is returned unchanged.
#include "algebra/core/evaluator.h"

CasNode* CasApplyOperator(CasNode* node) { return node; }

CasNode* CasEvaluate(CasNode* tree) { return CasApplyOperator(tree); }
