// The argument check of one-argument functions under the calculus services'
// name: the kernel's unary screen that takes equations side by side and
// refuses other relations; an argument that passes lends the node its
// constant flag.
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/core/evaluation/argument_screening.h"
#include "algebra/core/tree/expression_node.h"

int CasCheckUnaryArg(CasNode** slot) {
  CasNode* n = *slot;
  if (n == nullptr || n->count != 1) return 0;
  if (CasScreenUnaryEq(slot) != 0) return 1;
  const CasNode* a = CasFirstArg(n);
  n->flags = static_cast<uint8_t>((n->flags & ~kCasConstant) | (a->flags & kCasConstant));
  return 0;
}
