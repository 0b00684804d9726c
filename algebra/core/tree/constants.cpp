/*
 * Builds small constant trees on demand, with nothing cached between calls. Where a constant has
 * two parts, the left one is made in a statement of its own, because C++ leaves the evaluation
 * order of call arguments open and this fixes the order of the allocations. Pi, e, the two halves
 * and the infinities also get the final flag; i and the products are returned without it.
 */
#include "algebra/core/tree/constants.h"

#include "algebra/core/tree/expression_node.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/exact/make_rational.h"

namespace {

CasNode* Real(const uint8_t (&digits)[10], uint16_t word) {
  OBCD x{};
  for (int i = 0; i < 10; ++i) x.b[i] = digits[i];
  BcdSetWordOf(&x, word);
  return CasNewReal(x);
}

// Pi and e carry their 15-digit approximation as their argument.
constexpr uint8_t kPiDigits[10] = {0x03, 0x14, 0x15, 0x92, 0x65, 0x35, 0x89, 0x79, 0x00, 0x00};
constexpr uint8_t kEulerDigits[10] = {0x02, 0x71, 0x82, 0x81, 0x82, 0x84, 0x59, 0x04, 0x00, 0x00};
// The nine bytes not listed are zero.
constexpr uint8_t kOneDigit[10] = {0x01};
constexpr uint16_t kExponentZero = 0x1000;    // exponent 0
constexpr uint16_t kExponentMinus6 = 0x0994;  // exponent -6

// Adds its bit to the flags, so the constant flag set by the constructor survives.
CasNode* Final(CasNode* n) {
  n->flags |= kCasFinal;
  return n;
}

// Takes over direction, whose value tells the infinities apart: 0 for unsigned, 1 for plus, -1 for
// minus.
CasNode* Infinity(CasNode* direction) { return Final(CasNewConstantUnary(kOpInfinity, direction)); }

}  // namespace

CasNode* CasIntZero() { return CasNewIntegerFromByte(0); }
CasNode* CasIntOne() { return CasNewIntegerFromByte(1); }

CasNode* CasIntMinusOne() {
  BigInt* b = BigIntFromByte(1);
  // The byte constructor takes no negative value, so the sign is set on the magnitude 1 before the
  // node takes the big integer over.
  b->flags |= kBigIntSign;
  return CasNewIntegerNode(b);
}

CasNode* CasIntTwo() { return CasNewIntegerFromByte(2); }
CasNode* CasIntThree() { return CasNewIntegerFromByte(3); }
CasNode* CasIntSmall(uint8_t v) { return CasNewIntegerFromByte(v); }
CasNode* CasIntFive() { return CasNewIntegerFromByte(5); }
CasNode* CasIntTen() { return CasNewIntegerFromByte(10); }
CasNode* CasIntMinusTwo() { return CasNewInteger(-2); }
CasNode* CasIntOneEighty() { return CasNewInteger(180); }

// Here the exponent word is zero too, unlike kExponentZero.
CasNode* CasRealZero() { return CasNewReal(OBCD{}); }
CasNode* CasRealMicro() { return Real(kOneDigit, kExponentMinus6); }

CasNode* CasNewRational(int16_t num, int16_t den) {
  BigInt* p = BigIntFromInt16(num);
  return CasMakeRational(p, BigIntFromInt16(den));
}

CasNode* CasHalf() {
  CasNode* one = CasIntOne();
  return Final(CasNewBinaryConstant(kOpFraction, one, CasIntTwo()));
}

CasNode* CasMinusHalf() {
  CasNode* minusOne = CasIntMinusOne();
  return Final(CasNewBinaryConstant(kOpFraction, minusOne, CasIntTwo()));
}

// The arguments are the real part 0, then the imaginary part 1.
CasNode* CasImaginaryUnit() {
  CasNode* zero = CasIntZero();
  return CasNewBinaryConstant(kOpComplex, zero, CasIntOne());
}

CasNode* CasMinusImaginaryUnit() {
  CasNode* zero = CasIntZero();
  return CasNewBinaryConstant(kOpComplex, zero, CasIntMinusOne());
}

CasNode* CasPi() { return Final(CasNewConstantUnary(kOpPi, Real(kPiDigits, kExponentZero))); }
CasNode* CasEuler() { return Final(CasNewConstantUnary(kOpEuler, Real(kEulerDigits, kExponentZero))); }

CasNode* CasHalfPi() {
  CasNode* half = CasHalf();
  return CasNewBinaryConstant(kOpProduct, half, CasPi());
}

CasNode* CasTwoPi() {
  CasNode* two = CasIntTwo();
  return CasNewBinaryConstant(kOpProduct, two, CasPi());
}

CasNode* CasImaginaryPi() {
  CasNode* i = CasImaginaryUnit();
  return CasNewBinaryConstant(kOpProduct, i, CasPi());
}

CasNode* CasUnsignedInfinity() { return Infinity(CasIntZero()); }
CasNode* CasPlusInfinity() { return Infinity(CasIntOne()); }
CasNode* CasMinusInfinity() { return Infinity(CasIntMinusOne()); }
