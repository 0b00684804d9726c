// Stand-in for the light evaluation of Assistant mode, until it arrives: the
// ordinary evaluation.
#include "algebra/core/evaluation/assistant_evaluation.h"
#include "algebra/core/evaluation/evaluator.h"

CasNode* CasEvaluateAssistant(CasNode* x) { return CasEvaluate(x); }
