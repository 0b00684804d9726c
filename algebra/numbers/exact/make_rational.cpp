/*
 * Builds one exact-number node from two big integers, settling the sign first and the zero cases
 * next, and either hands each integer to a node or frees it.
 */
#include "algebra/numbers/exact/make_rational.h"

#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"

CasNode* CasMakeRational(BigInt* p, BigInt* q) {
  if (BigIntIsNegative(q)) {
    p = BigIntNegate(p);
    q = BigIntNegate(q);
  }
  bool pZero = BigIntIsZero(p);
  bool qZero = BigIntIsZero(q);
  if (!pZero && !qZero) {
    // q is positive by now, so its magnitude alone identifies 1; 6/3 stays a fraction.
    if (BigIntCompareMagnitudeU8(q, 1) == 0) {
      BigIntFree(q);
      return CasNewIntegerNode(p);
    }
    CasNode* numerator = CasNewIntegerNode(p);
    CasNode* fraction = CasNewBinaryConstant(kOpFraction, numerator, CasNewIntegerNode(q));
    fraction->flags |= kCasFinal;
    return fraction;
  }
  if (!pZero) {
    BigIntFree(p);
    BigIntFree(q);
    return CasUnsignedInfinity();
  }
  BigIntFree(q);
  if (!qZero) return CasNewIntegerNode(p);
  BigIntFree(p);
  return CasNewResultWord(kCasResultUndefined);
}
