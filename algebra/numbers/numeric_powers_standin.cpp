// Stand-in for the numeric powers and roots, until they arrive. Integer
// powers of integers and fractions are exact (squaring and multiplying, so
// the work grows with the exponent's length); a result too large for the big
// integer is computed in decimal. A rational exponent p/q takes the exact
// q-th root when there is one (through a decimal estimate checked exactly);
// a square root of a negative number is an imaginary number. Decimal
// operands are computed in decimal; what does not come out stays an
// unevaluated power. The smallest prime exponent uses the primes below 256;
// a cofactor left over counts as a prime to the first power.
#include "algebra/numbers/numeric_powers.h"

#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/bigint_real.h"
#include "algebra/numbers/exact_numbers.h"
#include "algebra/numbers/kernel_real.h"
#include "algebra/numbers/make_rational.h"
#include "numbers/obcd.h"

namespace {

uint8_t Op(const CasNode* n) { return n != nullptr ? n->opcode : 0; }

// |b|^e exactly (e >= 0); the overflow state when it does not fit. A base
// of magnitude 2 or more with an exponent beyond 65535 overflows at once.
BigInt* ExactPower(const BigInt* b, const BigInt* e) {
  if (BigIntCompareMagnitudeU8(b, 1) != 1 || e->length <= 2) return BigIntPower(BigIntCopy(b), BigIntCopy(e));
  BigInt* overflow = BigIntFromByte(1);
  BigIntSetOverflow(overflow);
  return overflow;
}

CasNode* DecimalPower(CasNode* base, CasNode* exponent) {
  CasNode* x = CasNumberToReal(base);
  CasNode* y = CasNumberToReal(exponent);
  if (Op(x) != kOpReal || Op(y) != kOpReal) {
    if (Op(x) == kOpResultWord || Op(y) == kOpResultWord) {
      CasNode* word = Op(x) == kOpResultWord ? x : y;
      CasFreeTree(word == x ? y : x);
      return word;
    }
    return CasMakePower(x, y);
  }
  uint32_t status = 0;
  OBCD out;
  CasRealPowerChecked(&out, CasRealValue(x), CasRealValue(y), &status);
  CasFreeTree(x);
  CasFreeTree(y);
  return status != 0 ? CasNewResultWord(static_cast<uint16_t>(status)) : CasNewReal(out);
}

// A rational base to a non-negative integer power; nullptr on overflow.
CasNode* RationalPower(const CasNode* base, const BigInt* e) {
  BigInt* n;
  BigInt* d;
  CasSplitFractionValues(CasCopyTree(base), &n, &d);
  bool negative = BigIntIsNegative(n) && BigIntTestBit(e, 0) != 0;
  BigInt* pn = ExactPower(BigIntAbs(n), e);
  BigInt* pd = ExactPower(d, e);
  BigIntFree(n);
  BigIntFree(d);
  if (BigIntIsSpecial(pn) || BigIntIsSpecial(pd)) {
    BigIntFree(pn);
    BigIntFree(pd);
    return nullptr;
  }
  return CasMakeRational(negative ? BigIntNegate(pn) : pn, pd);
}

CasNode* IntegerExponentPower(CasNode* base, CasNode* exponent) {
  bool negative = BigIntIsNegative(CasIntegerValue(exponent));
  BigInt* e = BigIntAbs(BigIntCopy(CasIntegerValue(exponent)));
  CasNode* result = RationalPower(base, e);
  BigIntFree(e);
  if (result == nullptr) return DecimalPower(base, exponent);
  CasFreeTree(base);
  CasFreeTree(exponent);
  return negative ? CasReciprocalNumber(result) : result;
}

// The exact q-th root of a non-negative integer, or nullptr.
BigInt* ExactRoot(const BigInt* n, uint32_t q) {
  if (BigIntIsZero(n) || BigIntCompareMagnitudeU8(n, 1) == 0) return BigIntCopy(n);
  uint32_t status = 0;
  OBCD x;
  BigIntToReal(&x, BigIntCopy(n), &status);
  if (status != 0) return nullptr;
  OBCD inverse;
  OBCD qReal;
  CasRealFromInt16(static_cast<int16_t>(q), &qReal);
  CasRealReciprocalChecked(&inverse, qReal, &status);
  OBCD root;
  CasRealPowerChecked(&root, x, inverse, &status);
  if (status != 0) return nullptr;
  OBCD half;
  OBCD rounded;
  CasRealAddChecked(&rounded, root, *CasRealHalf(&half), &status);
  CasRealFloor(&rounded, rounded);
  BigInt* r = BigIntFromReal(rounded);
  BigInt* check = BigIntPower(BigIntCopy(r), BigIntFromInt32(static_cast<int32_t>(q)));
  bool exact = !BigIntIsSpecial(check) && BigIntCompare(check, n) == 0;
  BigIntFree(check);
  if (exact) return r;
  BigIntFree(r);
  return nullptr;
}

CasNode* FractionExponentPower(CasNode* base, CasNode* exponent) {
  const CasNode* q = exponent->count == 2 ? CasLastArg(exponent) : nullptr;
  if (Op(q) != kOpInteger || BigIntCompareMagnitudeU16(CasIntegerValue(q), 1000) == 1)
    return CasMakePower(base, exponent);
  uint32_t qv = static_cast<uint32_t>(BigIntToInt32(CasIntegerValue(q)));
  BigInt* n;
  BigInt* d;
  CasSplitFractionValues(CasCopyTree(base), &n, &d);
  bool negative = BigIntIsNegative(n);
  BigIntAbs(n);
  BigInt* rn = ExactRoot(n, qv);
  BigInt* rd = ExactRoot(d, qv);
  BigIntFree(n);
  BigIntFree(d);
  if (rn == nullptr || rd == nullptr || (negative && qv % 2 == 0 && qv != 2)) {
    if (rn != nullptr) BigIntFree(rn);
    if (rd != nullptr) BigIntFree(rd);
    return CasMakePower(base, exponent);
  }
  CasNode* root = CasMakeRational(negative && qv % 2 == 1 ? BigIntNegate(rn) : rn, rd);
  CasNode* p = CasNewIntegerCopy(CasIntegerValue(CasFirstArg(exponent)));
  CasFreeTree(base);
  CasFreeTree(exponent);
  if (negative && qv == 2) {
    // A square root of a negative number: i times the root of its magnitude.
    CasNode* power = CasPowerNumbers(root, CasCopyTree(p));
    CasNode* i = CasPowerNumbers(CasImaginaryUnit(), p);
    return CasMultiplyNumbers(power, i);
  }
  return CasPowerNumbers(root, p);
}

CasNode* ComplexIntegerPower(CasNode* base, CasNode* exponent) {
  bool negative = BigIntIsNegative(CasIntegerValue(exponent));
  BigInt* e = BigIntAbs(BigIntCopy(CasIntegerValue(exponent)));
  CasFreeTree(exponent);
  CasNode* result = CasIntOne();
  CasNode* square = base;
  while (!BigIntIsZero(e)) {
    CasBreakCheck();
    uint8_t bit = 0;
    e = BigIntNormalize(BigIntShiftRightBit(e, &bit));
    if (bit) result = CasMultiplyNumbers(result, CasCopyTree(square));
    if (!BigIntIsZero(e)) square = CasMultiplyNumbers(square, CasCopyTree(square));
    if (Op(result) == kOpResultWord || Op(square) == kOpResultWord) break;
  }
  BigIntFree(e);
  if (Op(square) == kOpResultWord && Op(result) != kOpResultWord) {
    CasFreeTree(result);
    return square;
  }
  CasFreeTree(square);
  return negative ? CasReciprocalNumber(result) : result;
}

}  // namespace

CasNode* CasMakePower(CasNode* base, CasNode* exponent) { return CasNewBinary(kOpPower, base, exponent); }

CasNode* CasPowerNumbers(CasNode* base, CasNode* exponent) {
  if (Op(base) == kOpResultWord) return CasAbsorbIntoResultWord(exponent, base);
  if (Op(exponent) == kOpResultWord) return CasAbsorbIntoResultWord(base, exponent);
  if (Op(base) == kOpComplex && Op(exponent) == kOpInteger) return ComplexIntegerPower(base, exponent);
  if (!CasIsRealNumber(base) || !CasIsRealNumber(exponent)) return CasMakePower(base, exponent);
  if (Op(base) == kOpReal || Op(exponent) == kOpReal) return DecimalPower(base, exponent);
  if (CasIsZero(base) && CasNumberSign(exponent) < 0) {
    CasFreeTree(base);
    CasFreeTree(exponent);
    return CasUnsignedInfinity();
  }
  if (Op(exponent) == kOpInteger) return IntegerExponentPower(base, exponent);
  return FractionExponentPower(base, exponent);
}

int CasSmallestPrimeExponent(const CasNode* n) {
  if (Op(n) != kOpInteger) return 0;
  BigInt* rest = BigIntAbs(BigIntCopy(CasIntegerValue(n)));
  if (BigIntCompareMagnitudeU8(rest, 1) != 1) {
    BigIntFree(rest);
    return 0;
  }
  int smallest = 0;
  for (uint32_t p = 2; p < 256 && BigIntCompareMagnitudeU8(rest, 1) == 1; ++p) {
    bool prime = true;
    for (uint32_t k = 2; k * k <= p; ++k)
      if (p % k == 0) prime = false;
    if (!prime) continue;
    int count = 0;
    for (;;) {
      BigInt* trial = BigIntCopy(rest);
      uint8_t remainder = 0;
      trial = BigIntDivideByByte(trial, static_cast<uint8_t>(p), &remainder);
      if (remainder != 0) {
        BigIntFree(trial);
        break;
      }
      BigIntFree(rest);
      rest = trial;
      ++count;
    }
    if (count > 0 && (smallest == 0 || count < smallest)) smallest = count;
  }
  if (BigIntCompareMagnitudeU8(rest, 1) == 1) smallest = 1;
  BigIntFree(rest);
  return smallest;
}
