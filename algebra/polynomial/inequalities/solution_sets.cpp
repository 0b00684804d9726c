// The solution-set services of the solver: solve in real mode, and the
// complement and the range test evaluated by the kernel's logical operators,
// which join and negate relations in one variable.
#include "algebra/polynomial/inequalities/solution_sets.h"

#include "algebra/calculus/limits/limit.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/polynomial/solve/solve.h"

CasNode* CasSolveReal(CasNode* relation, const CasNode* var) {
  CasNode* solutions;
  {
    CasComplexModeScope real(0);
    solutions = CasSolve(relation, var);
  }
  if (solutions != nullptr && solutions->opcode == kOpList) return solutions;
  CasFreeTree(solutions);
  return nullptr;
}

CasNode* CasSolutionComplement(CasNode* solutions) {
  if (solutions == nullptr || solutions->opcode != kOpList || solutions->count == 0) {
    CasFreeTree(solutions);
    return nullptr;
  }
  CasNode* joined = CasPopFirstArg(solutions);
  while (solutions->count > 0) joined = CasNewBinary(kOpOr, joined, CasPopFirstArg(solutions));
  CasFreeTree(solutions);
  CasNode* complement = CasEvaluate(CasNewUnary(kOpNot, joined));
  CasNode* list = CasNewNode(kOpList, 0);
  CasAppendArg(list, complement);
  return CasUpdateConstantFlag(list);
}

CasNode* CasSolutionAndRange(CasNode* solution, CasNode* range) {
  CasNode* both = CasEvaluate(CasNewBinary(kOpAnd, solution, range));
  if (both->opcode == kOpFalse) return CasFreeAndResultWord(both, kCasResultFalse);
  return both;
}
