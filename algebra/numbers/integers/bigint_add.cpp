// Big integers: addition, subtraction, doubling, halving and one-bit shifts.
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/integers/bigint_block.h"

namespace {

// Grows b by one top byte holding 1 for a carry out of the top, or gives it
// the overflow state when it already has 254 or more bytes.
BigInt* CarryOut(BigInt* b) {
  if (b->length >= kBigIntMaxLength) {
    BigIntSetOverflow(b);
    return b;
  }
  uint32_t length = b->length;
  b = BigIntResize(b, length + 1);
  BigIntMag(b)[length] = 1;
  return b;
}

BigInt* MakeZero(BigInt* b) {
  b = BigIntSetByte(b, 0);
  b->flags = 0;
  return b;
}

}  // namespace

BigInt* BigIntAddMagnitude(BigInt* a, BigInt* b) {
  uint8_t* x = BigIntMag(a);
  const uint8_t* y = BigIntMag(b);
  uint32_t carry = 0;
  uint32_t i = 0;
  for (; i < b->length; ++i) {
    uint32_t s = x[i] + y[i] + carry;
    x[i] = static_cast<uint8_t>(s);
    carry = s >> 8;
  }
  for (; carry != 0 && i < a->length; ++i) {
    uint32_t s = x[i] + carry;
    x[i] = static_cast<uint8_t>(s);
    carry = s >> 8;
  }
  BigIntFreeUnless(b, a);
  return carry != 0 ? CarryOut(a) : a;
}

BigInt* BigIntSubtractMagnitude(BigInt* a, BigInt* b) {
  uint8_t* x = BigIntMag(a);
  const uint8_t* y = BigIntMag(b);
  int32_t borrow = 0;
  uint32_t i = 0;
  for (; i < b->length; ++i) {
    int32_t d = x[i] - y[i] - borrow;
    borrow = d < 0;
    x[i] = static_cast<uint8_t>(d + (borrow ? 256 : 0));
  }
  for (; borrow != 0 && i < a->length; ++i) {
    int32_t d = x[i] - borrow;
    borrow = d < 0;
    x[i] = static_cast<uint8_t>(d + (borrow ? 256 : 0));
  }
  BigIntFreeUnless(b, a);
  return BigIntNormalize(a);
}

BigInt* BigIntAddSigned(BigInt* a, BigInt* b) {
  if (a == b) return BigIntNormalize(BigIntAddMagnitude(a, a));
  if (BigIntIsNegative(a) == BigIntIsNegative(b)) {
    if (b->length > a->length) return BigIntAddMagnitude(b, a);
    return BigIntAddMagnitude(a, b);
  }
  switch (BigIntCompareMagnitude(a, b)) {
    case 0:
      BigIntFree(b);
      return MakeZero(a);
    case 1:
      return BigIntSubtractMagnitude(a, b);
    default:
      return BigIntSubtractMagnitude(b, a);
  }
}

BigInt* BigIntAdd(BigInt* a, BigInt* b) {
  if (BigIntIsSpecial(a)) {
    BigIntFreeUnless(b, a);
    return a;
  }
  if (BigIntIsSpecial(b)) {
    BigIntFree(a);
    return b;
  }
  return BigIntAddSigned(a, b);
}

BigInt* BigIntSubtract(BigInt* a, BigInt* b) { return BigIntAdd(a, BigIntNegate(b)); }

BigInt* BigIntAddByte(BigInt* b, uint8_t v) { return BigIntAdd(b, BigIntFromByte(v)); }

BigInt* BigIntSubtractByte(BigInt* b, uint8_t v) { return BigIntSubtract(b, BigIntFromByte(v)); }

BigInt* BigIntShiftLeftBit(BigInt* b, uint8_t* carry) {
  uint8_t* m = BigIntMag(b);
  uint32_t in = *carry & 1u;
  for (uint32_t i = 0; i < b->length; ++i) {
    uint32_t out = m[i] >> 7;
    m[i] = static_cast<uint8_t>((m[i] << 1) | in);
    in = out;
  }
  *carry = static_cast<uint8_t>(in);
  return b;
}

BigInt* BigIntShiftRightBit(BigInt* b, uint8_t* carry) {
  uint8_t* m = BigIntMag(b);
  uint32_t in = *carry & 1u;
  for (int i = b->length - 1; i >= 0; --i) {
    uint32_t out = m[i] & 1u;
    m[i] = static_cast<uint8_t>((m[i] >> 1) | (in << 7));
    in = out;
  }
  *carry = static_cast<uint8_t>(in);
  return BigIntNormalize(b);
}

BigInt* BigIntDouble(BigInt* b) {
  uint8_t carry = 0;
  BigIntShiftLeftBit(b, &carry);
  return carry != 0 ? CarryOut(b) : b;
}

BigInt* BigIntHalve(BigInt* b) {
  uint8_t carry = 0;
  return BigIntShiftRightBit(b, &carry);
}
