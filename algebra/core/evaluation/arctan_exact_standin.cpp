// Stand-in for the exact-value table of the arctangent handler, until the
// inverse trigonometric functions arrive: the arguments 0, ±1, ±√3 and
// ±√3/3 give 0, ±π/4, ±π/3 and ±π/6 (in radians); any other argument
// leaves the node as it is. The complex layer's arguments and polar forms
// use it.
#include "algebra/core/evaluation/arctan_exact.h"

#include "algebra/core/evaluation/powers.h"
#include "algebra/core/evaluation/sums_products.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/expression_sign.h"

CasNode* CasArctanExactValue(CasNode* node) {
  if (node == nullptr || node->opcode != kOpArcTan || node->count != 1) return node;
  const CasNode* x = CasFirstArg(node);
  if (CasIsZero(x)) {
    CasFreeTree(node);
    return CasIntZero();
  }
  int sign = CasSign(x);
  if (sign != 1 && sign != 2) return node;
  CasNode* square = CasPow(CasCopyTree(x), CasIntTwo());
  int denominator = 0;  // of the angle π/denominator
  CasNode* third = CasNewRational(1, 3);
  if (CasIsIntegerEqual(square, 1))
    denominator = 4;
  else if (CasIsIntegerEqual(square, 3))
    denominator = 3;
  else if (CasTreesEqual(square, third))
    denominator = 6;
  CasFreeTree(third);
  CasFreeTree(square);
  if (denominator == 0) return node;
  CasFreeTree(node);
  CasNode* angle = CasMul(CasNewRational(1, static_cast<int16_t>(denominator)), CasPi());
  return sign == 2 ? CasMul(CasIntMinusOne(), angle) : angle;
}
