// rand, randList and the 15-bit generator.
#include "algebra/numbers/random/random_commands.h"

#include "algebra/core/evaluation/argument_screening.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/numbers/random/random_services.h"
#include "numbers/obcd.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {

// Evaluates rand and randList on uniform draws from the statistics services, and keeps a separate
// 15-bit generator whose only state is this variable. Draw turns a generator status into a number
// or a result word, and CasEvalRand scales that number to an integer range when bounds are given.
// CasEvalRandList checks the length, then evaluates a copy of one rand node for each element. The
// handlers consume their node, except that a node with an unsupported argument count is returned
// unchanged.
uint16_t g_random15 = 4660;


bool IsAggregateOrLogical(const CasNode* n) {
  uint8_t op = Op(n);
  return op == kOpList || op == kOpMatrix || op == kOpString || CasIsRelation(n) || CasTreeAny(n, CasIsLogicOpcode);
}

// |v| below 10^10.
bool BelowTenToTheTen(const BigInt* v) {
  // The comparison ignores the sign and answers 2 for less, so -9999999999 passes and 10^10 itself
  // does not.
  BigInt* limit = BigIntPowerByte(BigIntFromByte(10), 10);
  bool below = BigIntCompareMagnitude(v, limit) == 2;
  BigIntFree(limit);
  return below;
}

// One uniform draw in (0, 1) as a real node, or the result word of a failed
// generator.
CasNode* Draw() {
  OBCD zero, one, out;
  BcdFromInt16(0, &zero);
  BcdFromInt16(1, &one);
  uint32_t status = StatRandomUniform(0, &zero, &one, &out);
  if (status == 0) return CasNewReal(out);
  return CasNewResultWord(status == 1 ? kCasErrBreak : kCasErrInsufficientMemory);
}

}  // namespace

uint16_t CasRandom15() {
  // The product is at most 65535·15987 = 1047708045 and fits 32 bits; the mask then takes it
  // modulo 32768. From 4660 the next state is 17756, while a state of 0 would stay 0.
  g_random15 = static_cast<uint16_t>((uint32_t{g_random15} * 15987u) & 0x7FFFu);
  return g_random15;
}

void CasSetRandom15State(uint16_t state) { g_random15 = state; }
uint16_t CasRandom15State() { return g_random15; }

CasNode* CasEvalRand(CasNode* node) {
  if (node->count == 0) {
    CasFreeTree(node);
    CasNode* r = Draw();
    if (Op(r) == kOpResultWord || CasGetDecimalMode() == 1) return r;
    return CasRealsToFractions(r);
  }
  if (node->count != 2) return node;
  // Both conversions come before a and b are fetched, so the pointers see the converted arguments.
  CasElementToInteger(node, 0);
  CasElementToInteger(node, 1);
  const CasNode* a = CasFirstArg(node);
  const CasNode* b = CasLastArg(node);
  // The most specific error wins: a truth value in either argument is a syntax error, then a list,
  // matrix, string or logical expression is a type error, and anything else is a domain error.
  if (Op(a) != kOpInteger || Op(b) != kOpInteger) {
    uint16_t code = kCasErrDomain;
    if (CasHasTruthValue(a) || CasHasTruthValue(b))
      code = kCasErrInvalidSyntax;
    else if (IsAggregateOrLogical(a) || IsAggregateOrLogical(b))
      code = kCasErrWrongArgumentType;
    return CasFreeAndResultWord(node, code);
  }
  BigInt* d = BigIntSubtract(BigIntCopy(CasIntegerValue(b)), BigIntCopy(CasIntegerValue(a)));
  // The span must be positive, so rand(3, 3) is a domain error, and so is a > b. It is also
  // limited by itself: bounds of -6·10^9 and 6·10^9 pass singly, but their span of 12·10^9 does
  // not.
  bool fits = BigIntCompareU8(d, 0) == 1 && BelowTenToTheTen(d) && BelowTenToTheTen(CasIntegerValue(a)) &&
              BelowTenToTheTen(CasIntegerValue(b));
  if (!fits) {
    BigIntFree(d);
    return CasFreeAndResultWord(node, kCasErrDomain);
  }
  CasNode* r = Draw();
  if (Op(r) == kOpResultWord) {
    BigIntFree(d);
    CasFreeTree(node);
    return r;
  }
  // intg(r·(d + 1) + a): each integer from a to b with probability 1/(d + 1).
  CasNode* scaled = CasAdd(CasMul(r, CasNewIntegerNode(BigIntAddByte(d, 1))), CasCopyTree(a));
  CasFreeTree(node);
  // For rand(1, 6), d is 5, and a draw of 0.5 gives 0.5·6 + 1 = 4. A draw stays below 1, so 7 is
  // not reached.
  return CasApplyOperator(CasNewUnary(kOpIntg, scaled));
}

CasNode* CasEvalRandList(CasNode* node) {
  if (node->count != 1 && node->count != 3) return node;
  CasElementToInteger(node, 0);
  const CasNode* n = CasFirstArg(node);
  uint8_t op = Op(n);
  if (CasIsRelationOrTruthWord(n) || op == kOpList || op == kOpMatrix)
    return CasFreeAndResultWord(node, kCasErrWrongArgumentType);
  if (op != kOpInteger) return CasFreeAndResultWord(node, kCasErrDomain);
  const BigInt* v = CasIntegerValue(n);
  // Lengths from 1 to 32767 are accepted. Compare results are 1 for greater and 2 for less.
  if (BigIntCompareInt32(v, 32767) == 1) CasRaiseError(kCasErrInsufficientMemory);
  if (BigIntCompareInt32(v, 1) == 2) CasRaiseError(kCasErrDomain);
  int32_t count = BigIntToInt32(v);
  // CasEvalRand consumes its node, so this pattern is kept and copied for each element. It takes
  // copies of the bounds because node is freed before the loop.
  CasNode* pattern = CasNewNode(kOpRand, 0);
  if (node->count == 3) {
    CasAppendArg(pattern, CasCopyTree(CasGetArg(node, 1)));
    CasAppendArg(pattern, CasCopyTree(CasLastArg(node)));
  }
  CasFreeTree(node);
  CasNode* list = CasNewNode(kOpList, 0);
  for (int32_t i = 0; i < count; ++i) {
    CasNode* value = CasEvalRand(CasCopyTree(pattern));
    // One failed draw or bad bound discards the partial list, and its result word becomes the
    // answer.
    if (Op(value) == kOpResultWord) {
      CasFreeTree(list);
      CasFreeTree(pattern);
      return value;
    }
    CasAppendArg(list, value);
  }
  CasFreeTree(pattern);
  return list;
}
