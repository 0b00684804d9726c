/*
 * Each question first compares the node's opcode and only then reads the payload through the
 * accessor that fits it. Op gives 0 for a missing node, so the same comparison also turns null
 * away. Integers go through the BigInt comparisons, decimals through the OBCD tests handed to
 * IsRealValue, and infinities through InfinitySign, whose result the four infinity tests
 * interpret. Two of the questions cannot be read off the node, so they evaluate or approximate a
 * copy and free the result before answering.
 */
#include "algebra/core/tree/value_predicates.h"

#include "algebra/core/arithmetic/arith_common.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/numbers/exact/kernel_real.h"
#include "algebra/core/tree/tree_shorthands.h"

// The null-safe second argument the arithmetic evaluators use.
using cas_arith::Second;

namespace {

bool IsInteger(const CasNode* n, int32_t v) {
  return Op(n) == kOpInteger && BigIntCompareInt32(CasIntegerValue(n), v) == 0;
}

bool IsRealValue(const CasNode* n, int (*test)(OBCD)) { return Op(n) == kOpReal && test(CasRealValue(n)); }

int IsRealHalf(OBCD x) {
  OBCD half;
  return CasRealEqual(x, *CasRealHalf(&half));
}

int IsRealMinusHalf(OBCD x) {
  OBCD half;
  OBCD minusHalf;
  return CasRealEqual(x, *CasRealNegate(&minusHalf, *CasRealHalf(&half)));
}

// Compares the two parts as they stand, without reducing: 2/4 is not taken for 1/2, and minus one
// half is found only as -1 over 2, not as 1 over -2.
bool IsFraction(const CasNode* n, int32_t numerator, int32_t denominator) {
  return Op(n) == kOpFraction && n->count == 2 && IsInteger(CasFirstArg(n), numerator) &&
         IsInteger(Second(n), denominator);
}

// The direction of an infinity node: its argument's sign, or 2 for a node
// that is no infinity.
int InfinitySign(const CasNode* n) {
  // The value 2 lies outside the signs -1, 0 and 1, so an infinity whose direction is not a real
  // number matches none of the callers' comparisons.
  if (Op(n) != kOpInfinity || !CasHasArgs(n)) return 2;
  const CasNode* direction = CasFirstArg(n);
  if (!CasIsRealNumber(direction)) return 2;
  return CasNumberSign(direction);
}

}  // namespace

// The limit on k protects the cast: 256 would become 0 and match the integer 0. The sign is tested
// separately because a magnitude comparison takes -5 for 5.
int CasIsIntegerEqual(const CasNode* node, uint32_t k) {
  return k < 256 && Op(node) == kOpInteger && !BigIntIsNegative(CasIntegerValue(node)) &&
         BigIntCompareMagnitudeU8(CasIntegerValue(node), static_cast<uint8_t>(k)) == 0;
}

int CasIsNegIntegerEqual(const CasNode* node, uint32_t k) { return IsInteger(node, -static_cast<int32_t>(k)); }

int CasIsZero(const CasNode* node) { return IsInteger(node, 0) || IsRealValue(node, CasRealIsZero); }
int CasIsOne(const CasNode* node) { return IsInteger(node, 1) || IsRealValue(node, CasRealIsOne); }
int CasIsMinusOne(const CasNode* node) { return IsInteger(node, -1) || IsRealValue(node, CasRealIsMinusOne); }
int CasIsRealZero(const CasNode* node) { return IsRealValue(node, CasRealIsZero); }
int CasIsRealOne(const CasNode* node) { return IsRealValue(node, CasRealIsOne); }

// Rounding works on a local copy, so a decimal that is refused keeps its digits.
int CasIsRealRoundedOne(CasNode* node) {
  if (Op(node) != kOpReal) return 0;
  OBCD x = CasRealValue(node);
  if (!CasRealSnapToOne(&x)) return 0;
  CasSetRealValue(node, x);
  return 1;
}

int CasIsOneHalf(const CasNode* node) { return IsRealValue(node, IsRealHalf) || IsFraction(node, 1, 2); }
int CasIsMinusOneHalf(const CasNode* node) { return IsRealValue(node, IsRealMinusHalf) || IsFraction(node, -1, 2); }

int CasIsPureImaginary(const CasNode* node) {
  return Op(node) == kOpComplex && node->count == 2 && CasIsZero(CasFirstArg(node)) && !CasIsZero(Second(node));
}

// Unlike the real part, which may be integer or decimal 0, the imaginary part must be the integer
// 1; a decimal 1 does not qualify.
int CasIsImaginaryUnit(const CasNode* node) {
  return Op(node) == kOpComplex && node->count == 2 && CasIsZero(CasFirstArg(node)) && IsInteger(Second(node), 1);
}

int CasIsUnsignedInfinity(const CasNode* node) { return InfinitySign(node) == 0; }
int CasIsPlusInfinity(const CasNode* node) { return InfinitySign(node) == 1; }
int CasIsMinusInfinity(const CasNode* node) { return InfinitySign(node) == -1; }
int CasIsSignedInfinity(const CasNode* node) {
  int sign = InfinitySign(node);
  // Both signs are named because a test for nonzero would also accept the 2 of a node that is no
  // infinity.
  return sign == 1 || sign == -1;
}

int CasIsUnsignedInfinityValue(const CasNode* node) {
  if (node == nullptr || CasGetAssistantMode() == 0) return 0;
  CasNode* value = CasEvaluate(CasCopyTree(node));
  int answer = CasIsUnsignedInfinity(value);
  CasFreeTree(value);
  return answer;
}

int CasHasUndefinedPart(const CasNode* tree) {
  if (tree == nullptr) return 0;
  if (CasIsUnsignedInfinity(tree) || tree->opcode == kOpResultWord || tree->opcode == kOpUndefined) return 1;
  if (!CasHasArgs(tree) || tree->opcode == kOpPi || tree->opcode == kOpEuler) return 0;
  // Leaves have been answered by now, so a depth level is spent only on nodes whose arguments are
  // walked.
  CasDepthGuard guard;
  if (CasHasUndefinedPart(CasFirstArg(tree))) return 1;
  for (const CasArgCell* c = CasRestCells(tree); c != nullptr; c = CasCellNext(c))
    if (CasHasUndefinedPart(CasCellItem(c))) return 1;
  return 0;
}

int CasIsConstantDecimalValue(const CasNode* node) {
  if (node == nullptr || (node->flags & kCasConstant) == 0) return 0;
  CasNode* value = CasApproximateTree(CasCopyTree(node));
  int answer = Op(value) == kOpReal;
  CasFreeTree(value);
  return answer;
}

int CasCompareWithSmallInt(const CasNode* node, int32_t k) {
  if (node == nullptr) return -1;
  if (node->opcode != kOpInteger || BigIntIsNegative(CasIntegerValue(node))) return 1;
  int r = BigIntCompareInt32(CasIntegerValue(node), k);
  // With k = 5, the integers 7, 5 and 3 give 1, 0 and -1, while -3 has already given 1 above.
  return r == 0 ? 0 : r == 1 ? 1 : -1;
}
