// The logarithm of an integer expanded over its small prime factors:
// ln(12) = 2·ln(2) + ln(3). Only the primes up to 251 are divided out, so a
// long argument stays cheap; what is left above them stays inside one
// logarithm (ln(2·263·269) = ln(2) + ln(70747)). For log, equal powers of 2
// and 5 merge into a power of 10, and log(10^a) is a.
#include "algebra/core/evaluation/log_operations.h"

#include "algebra/core/evaluation/sums_products.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact_numbers.h"
#include "algebra/numbers/integer_factors.h"

namespace {

// The slot of a logarithm's argument: log(b, x) has its base first.
CasRef* ArgSlot(CasNode* node) { return node->count >= 2 ? &CasRestCells(node)->item : &node->first; }

// A copy of the logarithm node with its argument replaced by factor.
CasNode* LogOf(const CasNode* logNode, CasNode* factor) {
  CasNode* copy = CasCopyTree(logNode);
  CasRef* slot = ArgSlot(copy);
  CasFreeTree(CasNodeAt(*slot));
  *slot = CasRefOf(factor);
  return CasUpdateConstantFlag(copy);
}

// k·log(p) for the prime p (consumed) with the exponent k; k alone for the
// common logarithm of 10.
CasNode* Term(const CasNode* logNode, CasNode* p, const CasNode* exponent) {
  if (logNode->opcode == kOpLog && logNode->count == 1 && CasIsIntegerEqual(p, 10)) {
    CasFreeTree(p);
    return CasCopyTree(exponent);
  }
  CasNode* term = LogOf(logNode, p);
  return CasIsOne(exponent) ? term : CasMul(CasCopyTree(exponent), term);
}

CasNode* Add(CasNode* sum, CasNode* term) { return sum == nullptr ? term : CasAdd(sum, term); }

// The exponent of prime p in the factor list, or nullptr.
const CasNode* ExponentOf(const CasNode* factors, int32_t p) {
  if (!CasHasArgs(factors)) return nullptr;
  const CasNode* pair = CasFirstArg(factors);
  if (CasIsIntegerEqual(CasFirstArg(pair), p)) return CasLastArg(pair);
  for (const CasArgCell* c = CasRestCells(factors); c != nullptr; c = CasCellNext(c)) {
    pair = CasCellItem(c);
    if (CasIsIntegerEqual(CasFirstArg(pair), p)) return CasLastArg(pair);
  }
  return nullptr;
}

}  // namespace

CasNode* CasLogOfInteger(CasNode* logNode) {
  if (logNode == nullptr || !CasHasArgs(logNode)) return logNode;
  const CasNode* arg = CasNodeAt(*ArgSlot(logNode));
  if (arg->opcode != kOpInteger || CasNumberSign(arg) <= 0) return logNode;
  if (CasIsOne(arg)) {
    CasFreeTree(logNode);
    return CasIntZero();
  }
  CasNode* factors = CasFactorSmallPrimes(CasIntegerValue(arg));
  if (!CasHasArgs(factors) ||
      (factors->count == 1 && CasIsOne(CasLastArg(CasFirstArg(factors))) && !CasIsIntegerEqual(arg, 10))) {
    CasFreeTree(factors);
    return logNode;
  }
  const CasNode* twos = ExponentOf(factors, 2);
  const CasNode* fives = ExponentOf(factors, 5);
  const bool tens = logNode->opcode == kOpLog && twos != nullptr && fives != nullptr &&
                    CasTreesEqual(twos, fives) != 0;
  CasNode* sum = tens ? Term(logNode, CasIntTen(), twos) : nullptr;
  const CasNode* pair = CasFirstArg(factors);
  for (const CasArgCell* c = CasRestCells(factors);; c = CasCellNext(c)) {
    const CasNode* p = CasFirstArg(pair);
    if (!tens || !(CasIsIntegerEqual(p, 2) || CasIsIntegerEqual(p, 5)))
      sum = Add(sum, Term(logNode, CasCopyTree(p), CasLastArg(pair)));
    if (c == nullptr) break;
    pair = CasCellItem(c);
  }
  CasFreeTree(factors);
  CasFreeTree(logNode);
  return sum;
}
