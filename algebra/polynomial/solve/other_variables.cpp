// Whether an expression holds variables other than the one solved for (or
// arbitrary constants).
#include "algebra/polynomial/solve/solve_methods.h"

#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/numbers/expressions/collect_variables.h"
#include "algebra/polynomial/terms/polynomial_terms.h"

// Collects the variables of the tree and compares them with the given one, stopping at the first
// that differs. Arbitrary-constant nodes count as others at once, before anything is collected.
// With x given, x + 1 answers 0 and a·x answers 1.
int CasHasOtherVariables(const CasNode* tree, const CasNode* variable) {
  if (CasTreeHasOpcode(tree, kOpConst) || CasTreeHasOpcode(tree, kOpConstn)) return 1;
  CasNode* vars = CasCollectVariables(tree);
  int other = 0;
  for (uint32_t i = 0; i < vars->count && !other; ++i)
    if (!CasTreesEqual(CasGetArg(vars, i), variable)) other = 1;
  CasFreeTree(vars);
  return other;
}
