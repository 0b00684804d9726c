// The logarithm of an integer expanded over its small prime factors:
// ln(12) = 2·ln(2) + ln(3). Only the primes up to 251 are divided out, so a
// long argument stays cheap; what is left above them stays inside one
// logarithm (ln(2·263·269) = ln(2) + ln(70747)). For log, equal powers of 2
// and 5 merge into a power of 10, and log(10^a) is a; with a base b,
// log(b, b^a) is a.
//
// The expansion of other arguments: a fraction into the difference of the
// logarithms of its parts; a product gives up its factors of known positive
// sign, its negative rational factors and the integer content of its complex
// factors into a sum of logarithms; a power b^e becomes e·log(b) where that
// holds for the signs involved. Anything else keeps its logarithm.
#include "algebra/core/powers/log_operations.h"

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/polynomial/terms/core_service_names.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/numbers/integers/integer_factors.h"
#include "algebra/core/tree/tree_shorthands.h"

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
  if (logNode->count == 2 && CasTreesEqual(CasFirstArg(logNode), p) != 0) {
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

namespace {


bool IsLogNode(const CasNode* n, uint8_t op) { return Op(n) == op; }

// op(x) evaluated, for the logarithm node's opcode and base.
CasNode* EvalLogOf(const CasNode* logNode, CasNode* x) { return CasApplyOperator(LogOf(logNode, x)); }

// The imaginary part of the logarithm of −1: i·π, over ln(10) for log.
CasNode* LogOfMinusOne(const CasNode* logNode) {
  if (logNode->opcode == kOpLog) return CasDiv(CasImaginaryPi(), CasNewConstantUnary(kOpLn, CasIntTen()));
  return CasImaginaryPi();
}

bool ComplexAllowed() { return CasGetKernelComplexFlag() != 0; }

// op(num) − op(den) for x = num/den; nullptr when that gains nothing (both
// stay logarithms, or a result word comes up). Only reads x.
CasNode* SplitQuotient(const CasNode* logNode, const CasNode* x, bool requireChange) {
  CasNode* num = nullptr;
  CasNode* den = nullptr;
  CasSplitFraction(CasCopyTree(x), &num, &den);
  if (CasIsOne(den)) {
    CasFreeTree(num);
    CasFreeTree(den);
    return nullptr;
  }
  CasNode* a = EvalLogOf(logNode, num);
  CasNode* b = EvalLogOf(logNode, den);
  const uint8_t op = logNode->opcode;
  const bool words = Op(a) == kOpResultWord || Op(b) == kOpResultWord;
  const bool gained = requireChange ? (!IsLogNode(a, op) || (!IsLogNode(b, op) && !CasIsZero(b)))
                                    : !(IsLogNode(a, op) && IsLogNode(b, op));
  if (words || !gained) {
    CasFreeTree(a);
    CasFreeTree(b);
    return nullptr;
  }
  return CasSub(a, b);
}

CasNode* ExpandProduct(CasNode* node) {
  CasNode* product = CasCopyTree(CasNodeAt(*ArgSlot(node)));
  CasNode* sum = nullptr;
  bool collected = false;
  for (uint32_t i = 0; i < product->count; ++i) {
    CasNode* f = CasGetArg(product, i);
    if (CasSign(f) == 1 || Op(f) == kOpAbs) {
      sum = Add(sum, EvalLogOf(node, CasCopyTree(f)));
      CasFreeTree(f);
      CasSetArg(product, i, CasIntOne());
      collected = true;
    } else if ((Op(f) == kOpInteger || Op(f) == kOpFraction) && CasNumberSign(f) < 0 && !CasIsMinusOne(f)) {
      sum = Add(sum, EvalLogOf(node, CasMul(CasIntMinusOne(), CasCopyTree(f))));
      CasFreeTree(f);
      CasSetArg(product, i, CasIntMinusOne());
      collected = true;
    } else if (Op(f) == kOpComplex) {
      int sign = 1;
      CasNode* g = CasAbsNumber(CasGcdPair(CasCopyTree(CasFirstArg(f)), CasCopyTree(CasLastArg(f))), &sign);
      if (CasIsRational(g) && !CasIsOne(g) && !CasIsZero(g)) {
        CasSetArg(product, i, CasDiv(f, CasCopyTree(g)));
        sum = Add(sum, EvalLogOf(node, g));
        collected = true;
      } else {
        CasFreeTree(g);
      }
    }
  }
  if (!collected) {
    CasFreeTree(product);
    if (ComplexAllowed()) return node;
    CasNode* split = SplitQuotient(node, CasNodeAt(*ArgSlot(node)), false);
    if (split == nullptr) return node;
    CasFreeTree(node);
    return split;
  }
  CasNode* r = CasEvaluate(CasRecountArgs(product));
  if (!ComplexAllowed()) {
    if (CasNode* split = SplitQuotient(node, r, true)) {
      CasFreeTree(r);
      CasFreeTree(node);
      return CasEvaluate(CasAdd(sum, split));
    }
  }
  CasNode* result;
  if (CasIsOne(r)) {
    CasFreeTree(r);
    result = sum;
  } else if (CasIsMinusOne(r)) {
    CasFreeTree(r);
    result = CasAdd(sum, LogOfMinusOne(node));
  } else if (Op(r) == kOpComplex) {
    result = CasAdd(sum, EvalLogOf(node, r));
  } else {
    result = CasAdd(sum, CasUpdateConstantFlag(LogOf(node, r)));
  }
  CasFreeTree(node);
  return CasEvaluate(result);
}

CasNode* ExpandPower(CasNode* node) {
  const CasNode* x = CasNodeAt(*ArgSlot(node));
  const CasNode* b = CasFirstArg(x);
  const CasNode* e = CasLastArg(x);
  const int es = CasSign(e);
  bool take = (CasSign(b) == 1 || Op(b) == kOpAbs) && (es == 1 || es == 2 || !ComplexAllowed() || Op(e) == kOpAbs);
  if (!take && (Op(e) == kOpFraction || Op(e) == kOpReal) && !CasMagnitudeExceedsOne(e))
    take = Op(e) == kOpReal || BigIntTestBit(CasIntegerValue(CasFirstArg(e)), 0) != 0;
  if (!take) return node;
  CasNode* exponent = CasCopyTree(e);
  CasNode* base = CasCopyTree(b);
  CasNode* log = EvalLogOf(node, base);
  CasFreeTree(node);
  return CasMul(exponent, log);
}

}  // namespace

CasNode* CasExpandLogOfNumber(CasNode* logNode) {
  if (logNode == nullptr || !CasHasArgs(logNode)) return logNode;
  CasDepthGuard guard;
  const CasNode* x = CasNodeAt(*ArgSlot(logNode));
  switch (Op(x)) {
    case kOpInteger:
    case kOpReal:
      if (CasNumberSign(x) < 0) return logNode;
      if (CasIsZero(x)) return CasFreeAndResultWord(logNode, kCasResultUndefined);
      if (CasIsOne(x)) {
        CasFreeTree(logNode);
        return CasIntZero();
      }
      return CasLogOfInteger(logNode);
    case kOpFraction: {
      if (CasNumberSign(x) < 0) return logNode;
      CasNode* p = CasCopyTree(CasFirstArg(x));
      CasNode* q = CasCopyTree(CasLastArg(x));
      CasNode* a = CasLogOfInteger(LogOf(logNode, p));
      CasNode* b = CasLogOfInteger(LogOf(logNode, q));
      CasFreeTree(logNode);
      return CasSub(a, b);
    }
    case kOpProduct: return ExpandProduct(logNode);
    case kOpPower:
      if (x->count == 2) return ExpandPower(logNode);
      return logNode;
    default: return logNode;
  }
}
