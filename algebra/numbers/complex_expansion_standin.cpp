// Stand-in for the complex status and cExpand, until the complex numbers
// arrive: real numbers, pi and e are real, complex numbers and products
// holding one are non-real, everything else is undecided; the expansion
// returns the tree as it is (numbers, complex numbers and products with the
// imaginary unit are already in the expanded form).
#include "algebra/core/tree/opcodes.h"

#include "algebra/numbers/complex_expansion.h"

#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/tree_predicates.h"

int CasComplexStatus(const CasNode* tree, uint32_t) {
  if (tree == nullptr) return 2;
  if (CasIsRealNumber(tree) || tree->opcode == kOpPi || tree->opcode == kOpEuler) return 0;
  if (tree->opcode == kOpComplex) return 1;
  if (tree->opcode == kOpProduct && CasHasArgWithOpcode(tree, kOpComplex)) return 1;
  return 2;
}

CasNode* CasComplexExpand(CasNode* tree) { return tree; }
