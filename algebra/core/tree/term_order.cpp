/*
 * Ranks terms and numbers for sorting, and decides when two factors count as having a common base.
 * CasCompareTerms compares the symbolic parts first and lets coefficients settle a tie only when
 * the shared mode is not 0; products pass through CasCompareTermSequences, which calls it back for
 * each pair of factors. Numbers rank larger first, but numeric exponents over equal bases rank
 * smaller first. CasCompareFactorBases builds on these comparisons and can retag one of its
 * arguments.
 */
#include "algebra/core/tree/term_order.h"

#include "algebra/core/arithmetic/arith_common.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/tree/polynomial_order.h"
#include "algebra/core/signs/sign_functions.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/core/tree/tree_shorthands.h"

// The arithmetic evaluators' null-safe second argument and infinity direction.
using cas_arith::InfinityDirection;
using cas_arith::Second;

namespace {

int32_t g_termOrderMode = 0;

bool IsWordOrInfinity(const CasNode* n) { return Op(n) == kOpInfinity || Op(n) == kOpResultWord; }

bool IsCoefficientProduct(const CasNode* n) { return Op(n) == kOpProduct && CasHasArgs(n) && CasIsNumber(CasFirstArg(n)); }

// Maps a comparison answer (0 equal, 1 greater, 2 less, 3 no order) onto
// the larger-first order.
int LargerFirst(int r) { return r == 2 ? 1 : r == 0 ? 0 : -1; }

bool IsPlainNumber(const CasNode* n) { return Op(n) == kOpInteger || Op(n) == kOpReal; }

int SignOrder(int x, int y) { return x < y ? 1 : x == y ? 0 : -1; }

int CompareWithOne(const CasNode* coefficient) {
  CasNode* one = CasIntOne();
  int r = CasCompareNumberValues(coefficient, one);
  CasFreeTree(one);
  return r;
}

}  // namespace

int32_t CasSetTermOrderMode(int32_t mode) {
  int32_t previous = g_termOrderMode;
  g_termOrderMode = mode;
  return previous;
}

int32_t CasGetTermOrderMode() { return g_termOrderMode; }

// Zero answers false although it is below one, so x^0 is ranked with the powers above x. -2 and
// 1/2 answer true, 1 answers false.
bool CasIsExponentBelowOne(const CasNode* x) {
  if (!CasIsNumericExponent(x)) return false;
  int sign = CasNumberSign(x);
  if (sign < 0) return true;
  if (sign == 0) return false;
  CasNode* one = CasIntOne();
  bool below = CasCompareNumbers(x, one) == 2;
  CasFreeTree(one);
  return below;
}

int CasCompareNumberValues(const CasNode* a, const CasNode* b) {
  // A complex number ranks before any other. Two of them are ranked by their first arguments
  // alone, so a difference elsewhere in them still gives 0.
  while (Op(a) == kOpComplex) {
    if (Op(b) != kOpComplex) return -1;
    a = CasFirstArg(a);
    b = CasFirstArg(b);
  }
  if (Op(b) == kOpComplex) return 1;
  // Integers and reals evaluate to themselves unless a hook answers for
  // them: compared as they stand, without evaluating copies.
  if (IsPlainNumber(a) && IsPlainNumber(b) && CasGetPreEvaluateHook() == nullptr && CasGetOperatorHook() == nullptr)
    return LargerFirst(CasCompareNumbers(a, b));
  // Evaluation consumes its tree, so it works on copies and the caller's nodes stay as they were.
  // If either ends in a result word, the two tie.
  CasNode* x = CasEvaluate(CasCopyTree(a));
  CasNode* y = CasEvaluate(CasCopyTree(b));
  int r;
  if (Op(x) == kOpResultWord || Op(y) == kOpResultWord) {
    r = 0;
  } else if ((g_termOrderMode == 2 || CasGetAssistantMode() != 0) &&
             (Op(x) == kOpInfinity || Op(y) == kOpInfinity)) {
    if (Op(x) == kOpInfinity && Op(y) == kOpInfinity)
      r = SignOrder(CasNumberSign(InfinityDirection(x)), CasNumberSign(InfinityDirection(y)));
    else
      r = -1;
  } else {
    r = LargerFirst(CasCompareNumbers(x, y));
  }
  CasFreeTree(x);
  CasFreeTree(y);
  return r;
}

int CasCompareNumbersByMode(const CasNode* a, const CasNode* b) {
  return g_termOrderMode == 0 ? 0 : CasCompareNumberValues(a, b);
}

// Each sequence is an optional head followed by cells, so a product can be compared without its
// coefficient and a single node as a sequence of one. The first differing pair decides, and a
// sequence that runs out first ranks first: x before x*y.
int CasCompareTermSequences(const CasNode* aHead, const CasArgCell* aRest, const CasNode* bHead,
                            const CasArgCell* bRest, uint8_t polynomial) {
  for (;;) {
    bool aEnded = aHead == nullptr && aRest == nullptr;
    bool bEnded = bHead == nullptr && bRest == nullptr;
    if (aEnded || bEnded) return aEnded ? (bEnded ? 0 : -1) : 1;
    const CasNode* x = aHead;
    if (x != nullptr) {
      aHead = nullptr;
    } else {
      x = CasCellItem(aRest);
      aRest = CasCellNext(aRest);
    }
    const CasNode* y = bHead;
    if (y != nullptr) {
      bHead = nullptr;
    } else {
      y = CasCellItem(bRest);
      bRest = CasCellNext(bRest);
    }
    int r = polynomial ? CasComparePolynomialOrder(x, y) : CasCompareTerms(x, y);
    if (r != 0) return r;
  }
}

int CasCompareTermLists(const CasArgCell* a, const CasArgCell* b, uint8_t polynomial) {
  return CasCompareTermSequences(nullptr, a, nullptr, b, polynomial);
}

int CasCompareTerms(const CasNode* a, const CasNode* b) {
  if (a == b) return 0;
  if (a == nullptr) return -1;
  if (b == nullptr) return 1;
  CasDepthGuard guard;
  bool an = CasIsNumber(a);
  bool bn = CasIsNumber(b);
  // In mode 0 any two numbers tie here, whatever their values.
  if (an && bn) return CasCompareNumbersByMode(a, b);
  if (an) return -1;
  if (bn) return 1;
  if (IsWordOrInfinity(a)) return -1;
  if (IsWordOrInfinity(b)) return 1;
  if (IsCoefficientProduct(a)) {
    const CasNode* coefficient = CasFirstArg(a);
    if (IsCoefficientProduct(b)) {
      // The coefficients are left out at first. 3x and 5x tie on x; in mode 0 that is the answer,
      // in other modes 5x ranks first.
      int r = CasCompareTermLists(CasRestCells(a), CasRestCells(b), 0);
      if (r == 0 && g_termOrderMode != 0) r = CasCompareNumberValues(coefficient, CasFirstArg(b));
      return r;
    }
    bool bProduct = Op(b) == kOpProduct;
    int r = bProduct ? CasCompareTermSequences(nullptr, CasRestCells(a), CasFirstArg(b), CasRestCells(b), 0)
                     : CasCompareTermSequences(nullptr, CasRestCells(a), b, nullptr, 0);
    // A bare term counts as having coefficient 1, so 3x ranks before x.
    if (r == 0 && !bProduct && g_termOrderMode != 0) return CompareWithOne(coefficient);
    return r;
  }
  // The leading factor is tried against the single term first; only a tie goes on to the
  // comparisons below. An empty product passes null, which ranks first.
  if (Op(a) == kOpProduct && Op(b) != kOpProduct) {
    int r = CasCompareTerms(CasHasArgs(a) ? CasFirstArg(a) : nullptr, b);
    if (r != 0) return r;
  } else if (Op(b) == kOpProduct) {
    // The swapped call enters the coefficient branch above, so the negation recurses only once.
    if (IsCoefficientProduct(b)) return -CasCompareTerms(b, a);
    if (Op(a) != kOpProduct) {
      int r = CasCompareTerms(a, CasHasArgs(b) ? CasFirstArg(b) : nullptr);
      if (r != 0) return r;
    }
  }
  bool ap = Op(a) == kOpPower;
  bool bp = Op(b) == kOpPower;
  if (!ap && !bp) return CasCompareTrees(a, b);
  if (!ap) {
    int r = CasCompareTrees(a, CasFirstArg(b));
    if (r != 0) return r;
    // Over the same base, x counts as x^1: x^(1/2) and x^-2 rank before x, x^2 and a symbolic x^n
    // after it. The last lines of the function mirror this.
    const CasNode* e = Second(b);
    if (!CasIsNumericExponent(e)) return -1;
    return CasIsExponentBelowOne(e) ? 1 : -1;
  }
  if (bp) {
    int r = CasCompareTrees(CasFirstArg(a), CasFirstArg(b));
    if (r != 0) return r;
    const CasNode* ea = Second(a);
    const CasNode* eb = Second(b);
    if (CasIsNumericExponent(ea) && CasIsNumericExponent(eb)) {
      int c = CasCompareNumbers(ea, eb);
      return c == 1 ? 1 : c == 2 ? -1 : 0;
    }
    return CasCompareTrees(ea, eb);
  }
  int r = CasCompareTrees(CasFirstArg(a), b);
  if (r != 0) return r;
  return CasIsExponentBelowOne(Second(a)) ? -1 : 1;
}

namespace {

bool IsEvenDenominatorFraction(const CasNode* e) {
  if (Op(e) != kOpFraction) return false;
  const CasNode* d = Second(e);
  return Op(d) == kOpInteger && BigIntTestBit(CasIntegerValue(d), 0) == 0;
}

bool IsNonNegativeRealNumber(const CasNode* n) { return CasIsRealNumber(n) && CasNumberSign(n) >= 0; }

// CasCompareTerms may pass over coefficients and call 2x and 3x equal, so a pair with a product is
// compared as whole trees.
int OrderOfMerging(const CasNode* a, const CasNode* b) {
  if (Op(a) != kOpProduct && Op(b) != kOpProduct) return CasCompareTerms(a, b);
  return CasCompareTrees(a, b);
}

}  // namespace

int CasCompareFactorBases(CasNode* a, CasNode* b) {
  if (a == b) return 0;
  if (a == nullptr) return -1;
  if (b == nullptr) return 1;
  bool ap = Op(a) == kOpPower;
  bool bp = Op(b) == kOpPower;
  if (!ap && !bp) return OrderOfMerging(a, b);
  // This comes before the bases are looked at, so 2 and 2^(1/2) are kept apart.
  if (CasIsNumber(a) && b->count == 2 && CasHasArgs(b) && Op(Second(b)) == kOpFraction) return -1;
  if (CasIsNumber(b) && a->count == 2 && CasHasArgs(a) && Op(Second(a)) == kOpFraction) return 1;
  CasNode* baseA = ap ? CasFirstArg(a) : a;
  CasNode* baseB = bp ? CasFirstArg(b) : b;
  const CasNode* ea = ap ? Second(a) : nullptr;
  const CasNode* eb = bp ? Second(b) : nullptr;
  bool symbolicExponent = (ea != nullptr && !CasIsNumber(ea)) || (eb != nullptr && !CasIsNumber(eb));
  // With numeric exponents, bases that differ only in their coefficients count as equal here; a
  // symbolic exponent asks for equal trees.
  int bases = symbolicExponent ? CasCompareTrees(baseA, baseB) : CasCompareIgnoringCoefficients(baseA, baseB);
  if (CasGetComplexMode() != 2) {
    // Identical powers must answer 0 before the tests for a leading minus. After them, (-x)^(1/2)
    // and (-x)^(3/2) stay apart although their bases are equal.
    if (bases == 0 && CasCompareTrees(ea, eb) == 0) return 0;
    if (CasHasLeadingMinus(baseA) && IsEvenDenominatorFraction(ea)) return -1;
    if (CasHasLeadingMinus(baseB) && IsEvenDenominatorFraction(eb)) return 1;
  }
  if (bases == 0) return 0;
  if (ea == nullptr || eb == nullptr) return bases;
  // The bases differ, but one factor may be the whole base of the other. For (x^n)^2 and x^n, the
  // second is retagged as kOpHeldPower and the answer is 0; later calls then take all of it as a
  // base. The retagging stays in the caller's tree.
  if (CasCompareTrees(ea, eb) != 0 && !CasIsNegatedCopy(ea, eb)) {
    if (Op(baseA) == kOpPower) {
      int r = CasCompareTrees(baseA, b);
      if (r != 0) return r;
      b->opcode = kOpHeldPower;
      return 0;
    }
    if (Op(baseB) == kOpPower) {
      int r = CasCompareTrees(a, baseB);
      if (r != 0) return r;
      a->opcode = kOpHeldPower;
      return 0;
    }
    return bases;
  }
  // The exponents are equal or opposite here, as in 2^x and y^x. One non-negative real base is
  // enough to answer 0, since a^x*b^x = (a*b)^x needs no more than that; otherwise the whole
  // factors are ranked.
  if (IsNonNegativeRealNumber(baseA) || IsNonNegativeRealNumber(baseB)) return 0;
  return OrderOfMerging(a, b);
}
