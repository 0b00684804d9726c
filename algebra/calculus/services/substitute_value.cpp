// A value put in for a variable through the kernel's substitution, for the
// calculus commands that evaluate at a point. The pattern form is used: a
// held derivative in the variable is not entered but gets the value as its
// point of evaluation.
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/tree_compare.h"

CasNode* CasSubstituteValue(CasNode* tree, const CasNode* variable, CasNode* value) {
  // The variable put in for itself changes nothing.
  if (!CasTreesEqual(variable, value)) tree = CasSubstitutePartial(tree, variable, value);
  CasFreeTree(value);
  return tree;
}
