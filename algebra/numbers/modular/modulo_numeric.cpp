// The modulo of two numeric expressions: exact rules for integers,
// fractions, sums, products and integer powers, and an approximated
// quotient corrected twice at most for everything else.
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/numeric_tree.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/numbers/modular/modular_arithmetic.h"
#include "algebra/numbers/modular/modulo.h"
#include "numbers/obcd.h"
#include "numbers/rounding.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {

bool IsZero(const CasNode* n) { return CasSign(n) == 0; }
CasNode* Negated(CasNode* x) { return CasMul(CasIntMinusOne(), x); }

BigInt* Value(const CasNode* n) { return BigIntCopy(CasIntegerValue(n)); }
BigInt* Numerator(const CasNode* f) { return BigIntCopy(CasIntegerValue(CasFirstArg(f))); }
BigInt* Denominator(const CasNode* f) { return BigIntCopy(CasIntegerValue(CasLastArg(f))); }
CasNode* Int(BigInt* b) { return CasNewIntegerNode(b); }

// (x·y mod k) / den, all on big integers, as an evaluated quotient.
CasNode* ScaledResidue(BigInt* x, BigInt* y, BigInt* k, CasNode* den) {
  BigInt* r = BigIntModMul(BigIntMod(x, BigIntCopy(k)), BigIntMod(y, BigIntCopy(k)), k);
  return CasDiv(Int(r), den);
}

// The exact rules of integers and fractions; nullptr when none applies.
CasNode* ExactRational(CasNode* a, CasNode* b) {
  uint8_t oa = Op(a), ob = Op(b);
  CasNode* result = nullptr;
  if (oa == kOpInteger && ob == kOpInteger) {
    result = Int(BigIntMod(Value(a), Value(b)));
  } else if (oa == kOpInteger && ob == kOpFraction) {
    // a mod p/q = (a·q mod p) / q
    result = ScaledResidue(Value(a), Denominator(b), Numerator(b), Int(Denominator(b)));
  } else if (oa == kOpFraction && ob == kOpInteger) {
    // n/d mod b = (floor(n/d) mod b) + (n mod d)/d
    BigInt* r = BigIntMod(Numerator(a), Denominator(a));
    BigInt* rest = nullptr;
    BigInt* whole = BigIntDivMod(BigIntSubtract(Numerator(a), BigIntCopy(r)), Denominator(a), &rest);
    BigIntFree(rest);
    result = CasAdd(Int(BigIntMod(whole, Value(b))), CasDiv(Int(r), Int(Denominator(a))));
  } else if (oa == kOpFraction && ob == kOpFraction) {
    // n/d mod p/q = (n·q mod d·p) / (q·d)
    BigInt* k = BigIntMultiply(Denominator(a), Numerator(b));
    result = CasDiv(ScaledResidue(Numerator(a), Denominator(b), k, Int(Denominator(b))), Int(Denominator(a)));
  }
  if (result != nullptr) {
    CasFreeTree(a);
    CasFreeTree(b);
  }
  return result;
}

// 1 when a / b has a decimal value (its approximation is no result word).
bool QuotientApproximates(const CasNode* a, const CasNode* b) {
  CasNode* q = CasApproximateTree(CasDiv(CasCopyTree(a), CasCopyTree(b)));
  bool ok = Op(q) != kOpResultWord;
  CasFreeTree(q);
  return ok;
}

// Sums and products whose quotient overflows: each argument reduced, then
// combined and reduced again.
CasNode* ByArguments(CasNode* a, CasNode* b) {
  bool product = Op(a) == kOpProduct;
  CasNode* r = CasModNumeric(CasPopFirstArg(a), CasCopyTree(b));
  while (a->count > 0) {
    CasBreakCheck();
    CasNode* term = CasModNumeric(CasPopFirstArg(a), CasCopyTree(b));
    r = product ? CasMul(r, term) : CasAdd(r, term);
  }
  CasFreeTree(a);
  return CasModNumeric(r, b);
}

// base^k mod m on big integers by squaring, each step reduced (the same
// residue as k - 1 multiplications, and 0 as soon as one of them is 0).
BigInt* PowerMod(BigInt* base, uint32_t k, const BigInt* m) {
  BigInt* square = BigIntMod(base, BigIntCopy(m));
  BigInt* r = BigIntFromByte(1);
  for (uint32_t e = k; e != 0; e >>= 1) {
    CasBreakCheck();
    if (e & 1u) r = BigIntModMul(r, BigIntCopy(square), BigIntCopy(m));
    if (e > 1) square = BigIntModMul(square, BigIntCopy(square), BigIntCopy(m));
  }
  BigIntFree(square);
  return r;
}

// base^k mod b for an integer base and exponent (a consumed). An integer b
// takes the residue by squaring; a fraction p/q the rule a mod p/q =
// (a·q mod p)/q with a mod p by squaring. Any other divisor gives nullptr:
// residues of products are no products of residues there, so the general
// method decides (a stays with the caller).
CasNode* PowerResidue(CasNode* a, CasNode* b) {
  if (Op(b) != kOpInteger && Op(b) != kOpFraction) return nullptr;
  int32_t k = CasExponentToInt32(CasLastArg(a));
  BigInt* base = Value(CasFirstArg(a));
  CasFreeTree(a);
  if (k <= 1) return CasModNumeric(Int(base), b);
  if (Op(b) == kOpInteger) {
    BigInt* r = PowerMod(base, static_cast<uint32_t>(k), CasIntegerValue(b));
    CasFreeTree(b);
    return Int(r);
  }
  BigInt* p = Numerator(b);
  BigInt* r = PowerMod(base, static_cast<uint32_t>(k), p);
  CasNode* result = ScaledResidue(r, Denominator(b), p, Int(Denominator(b)));
  CasFreeTree(b);
  return result;
}

// The quotient a / b approximated.
CasNode* ApproxQuotient(const CasNode* a, const CasNode* b) {
  return CasApproximateTree(CasDiv(CasCopyTree(a), CasCopyTree(b)));
}

// An integer quotient of 10^15 or more has more digits than a decimal
// carries: the remainder below it is lost in the rounding, so the method
// reports the overflow instead of an arbitrary value.
bool BeyondDecimalDigits(const CasNode* q) {
  BigInt* limit = BigIntPowerByte(BigIntFromByte(10), 15);
  bool beyond = BigIntCompareMagnitude(CasIntegerValue(q), limit) != 2;
  BigIntFree(limit);
  return beyond;
}

// The general method: a - b·q with q the integer part of the approximated
// quotient (rounded to 11 digits first), corrected once more when the
// remainder is above 1 in magnitude.
CasNode* ByApproximation(CasNode* a, CasNode* b) {
  bool first = true;
  CasNode* q = ApproxQuotient(a, b);
  while (Op(q) != kOpResultWord && Op(q) != kOpComplex) {
    if (Op(q) == kOpReal) {
      OBCD v = CasRealValue(q);
      BcdRoundSignificant(&v, 11);
      CasSetRealValue(q, v);
    }
    q = CasRealsToFractions(CasNumberIntPart(q));
    if (Op(q) != kOpInteger || BeyondDecimalDigits(q)) break;
    a = CasSub(a, CasMul(CasCopyTree(b), q));
    q = nullptr;
    if (!first || CasCompareMagnitudeWithOne(a) != 1) {
      CasFreeTree(b);
      return a;
    }
    first = false;
    q = ApproxQuotient(a, b);
  }
  CasFreeTree(q);
  return CasFreeTwoAndResultWord(a, b, kCasErrOverflow);
}

}  // namespace

int32_t CasExponentToInt32(const CasNode* node) {
  if (Op(node) == kOpInteger) {
    const BigInt* v = CasIntegerValue(node);
    if (BigIntIsSpecial(v) || BigIntCompareMagnitudeU32(v, 2147483647) == 1) CasRaiseError(kCasErrOverflow);
    return BigIntToInt32(v);
  }
  int32_t out = 0;
  if (Op(node) == kOpReal) {
    OBCD v = CasRealValue(node);
    if (BcdToInt32(&v, &out) == 0) return out;
  }
  CasRaiseError(kCasErrOverflow);
  return 0;
}

CasNode* CasModNumeric(CasNode* a, CasNode* b) {
  CasDepthGuard guard;
  if (!CasIsNumericTree(a) || !CasIsNumericTree(b)) {
    if (Op(a) == kOpResultWord) {
      CasFreeTree(b);
      return a;
    }
    if (Op(b) == kOpResultWord) {
      CasFreeTree(a);
      return b;
    }
    return CasFreeTwoAndResultWord(a, b, kCasResultUndefined);
  }
  if (IsZero(a) || IsZero(b)) {
    CasFreeTree(b);
    return a;
  }
  bool aNegative = CasSign(a) == 2;
  if (CasSign(b) == 2) {
    if (aNegative) return Negated(CasModNumeric(Negated(a), Negated(b)));
    CasNode* r = CasModNumeric(a, Negated(CasCopyTree(b)));
    if (IsZero(r)) {
      CasFreeTree(b);
      return r;
    }
    return CasAdd(r, b);
  }
  if (aNegative) {
    CasNode* r = CasModNumeric(Negated(a), CasCopyTree(b));
    if (IsZero(r)) {
      CasFreeTree(b);
      return r;
    }
    return CasSub(b, r);
  }
  if (CasNode* exact = ExactRational(a, b)) return exact;
  switch (Op(a)) {
    case kOpProduct:
    case kOpSum:
      if (!QuotientApproximates(a, b)) return ByArguments(a, b);
      break;
    case kOpPower:
      if (Op(CasFirstArg(a)) == kOpInteger && Op(CasLastArg(a)) == kOpInteger)
        if (CasNode* r = PowerResidue(a, b)) return r;
      break;
    default:
      break;
  }
  return ByApproximation(a, b);
}
