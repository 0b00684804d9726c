// Stand-in for the leading-minus test of the sign functions, until they
// arrive: a negative real number, or a product whose first factor is one.
#include "algebra/core/expression_node.h"
#include "algebra/core/sign_functions.h"
#include "algebra/numbers/exact_numbers.h"

int CasHasLeadingMinus(const CasNode* tree) {
  if (tree != nullptr && tree->opcode == kOpProduct && tree->count > 0) tree = CasFirstArg(tree);
  return CasIsRealNumber(tree) && CasNumberSign(tree) < 0 ? 1 : 0;
}
