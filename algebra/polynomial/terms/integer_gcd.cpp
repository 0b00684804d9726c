#include "algebra/polynomial/terms/integer_gcd.h"

#include <algorithm>

namespace {

bool Even(const BigInt* b) { return (BigIntMag(b)[0] & 1u) == 0; }
bool IsOne(const BigInt* b) { return BigIntCompareMagnitudeU8(b, 1) == 0; }
BigInt* Copy(const BigInt* b) { return BigIntCopy(b); }

void Replace(BigInt*& slot, BigInt* value) {
  BigIntFree(slot);
  slot = value;
}

// x - y on copies.
BigInt* Minus(const BigInt* x, const BigInt* y) { return BigIntSubtract(Copy(x), Copy(y)); }

// Common factors of two removed from both (neither is zero); their count.
uint32_t RemoveCommonTwos(BigInt*& a, BigInt*& b) {
  uint32_t k = std::min(BigIntTrailingZeroBits(a), BigIntTrailingZeroBits(b));
  a = BigIntShiftRightBits(a, k);
  b = BigIntShiftRightBits(b, k);
  return k;
}

BigInt* Doubled(BigInt* b, uint32_t k) {
  while (k-- > 0) b = BigIntDouble(b);
  return b;
}

}  // namespace

BigInt* BigIntGcd(BigInt* a, BigInt* b) {
  a->flags &= static_cast<uint8_t>(~kBigIntSign);
  b->flags &= static_cast<uint8_t>(~kBigIntSign);
  // A value in a special state (overflow) has no gcd; it is passed on.
  if (BigIntIsSpecial(a) || BigIntIsSpecial(b)) {
    BigInt* special = BigIntIsSpecial(a) ? a : b;
    BigIntFree(special == a ? b : a);
    return special;
  }
  if (BigIntIsZero(a)) {
    BigIntFree(a);
    return b;
  }
  if (BigIntIsZero(b) || IsOne(a)) {
    BigIntFree(b);
    return a;
  }
  if (IsOne(b)) {
    BigIntFree(a);
    return b;
  }
  uint32_t k = RemoveCommonTwos(a, b);
  BigInt* t = Even(a) ? BigIntHalve(Copy(a)) : BigIntNegate(Copy(b));
  for (;;) {
    t = BigIntShiftRightBits(t, BigIntTrailingZeroBits(t));  // t is not zero
    if (!BigIntIsNegative(t))
      Replace(a, t);
    else
      Replace(b, BigIntNegate(t));
    t = Minus(a, b);
    if (BigIntIsZero(t)) break;
  }
  BigIntFree(t);
  BigIntFree(b);
  return Doubled(a, k);
}

BigInt* BigIntExtendedGcd(BigInt* a, BigInt* b, BigInt** u, BigInt** v) {
  a->flags &= static_cast<uint8_t>(~kBigIntSign);
  b->flags &= static_cast<uint8_t>(~kBigIntSign);
  // Not defined for zero or special arguments, where the loop below would
  // not end: gcd(A, 0) = A = 1·A + 0·0, and a special value is passed on.
  if (BigIntIsZero(a) || BigIntIsZero(b) || BigIntIsSpecial(a) || BigIntIsSpecial(b)) {
    bool keepA = BigIntIsSpecial(a) || (!BigIntIsSpecial(b) && BigIntIsZero(b));
    *u = BigIntFromByte(keepA ? 1 : 0);
    *v = BigIntFromByte(keepA ? 0 : 1);
    BigIntFree(keepA ? b : a);
    return keepA ? a : b;
  }
  if (IsOne(a) || IsOne(b)) {
    bool aOne = IsOne(a);
    *u = BigIntFromByte(aOne ? 1 : 0);
    *v = BigIntFromByte(aOne ? 0 : 1);
    BigIntFree(b);
    BigIntFree(a);
    return BigIntFromByte(1);
  }
  uint32_t k = RemoveCommonTwos(a, b);
  BigInt* u1 = BigIntFromByte(1);
  BigInt* u2 = BigIntFromByte(0);
  BigInt* u3 = Copy(a);
  BigInt* v1 = Copy(b);
  BigInt* v2 = BigIntSubtract(BigIntFromByte(1), Copy(a));
  BigInt* v3 = Copy(b);
  BigInt* t1;
  BigInt* t2;
  BigInt* t3;
  if (Even(a)) {
    t1 = BigIntHalve(BigIntAddByte(Copy(b), 1));
    t2 = BigIntNegate(BigIntHalve(Copy(a)));
    t3 = BigIntHalve(Copy(a));
  } else {
    t1 = BigIntFromByte(0);
    t2 = BigIntFromInt16(-1);
    t3 = BigIntNegate(Copy(b));
  }
  do {
    while (Even(t3)) {
      if (Even(t1) && Even(t2)) {
        t1 = BigIntHalve(t1);
        t2 = BigIntHalve(t2);
      } else {
        t1 = BigIntHalve(BigIntAdd(t1, Copy(b)));
        t2 = BigIntHalve(BigIntSubtract(t2, Copy(a)));
      }
      t3 = BigIntHalve(t3);
    }
    if (!BigIntIsNegative(t3) && !BigIntIsZero(t3)) {
      Replace(u1, t1);
      Replace(u2, t2);
      Replace(u3, t3);
    } else {
      Replace(v1, BigIntSubtract(Copy(b), t1));
      Replace(v2, BigIntNegate(BigIntAdd(Copy(a), t2)));
      Replace(v3, BigIntNegate(t3));
    }
    t1 = Minus(u1, v1);
    t2 = Minus(u2, v2);
    t3 = Minus(u3, v3);
    if (BigIntIsNegative(t1)) {
      t1 = BigIntAdd(t1, Copy(b));
      t2 = BigIntSubtract(t2, Copy(a));
    }
  } while (!BigIntIsZero(t3));
  BigIntFree(t1);
  BigIntFree(t2);
  BigIntFree(t3);
  BigIntFree(v1);
  BigIntFree(v2);
  BigIntFree(v3);
  BigIntFree(a);
  BigIntFree(b);
  *u = u1;
  *v = u2;
  return Doubled(u3, k);
}

uint8_t ByteGcd(uint8_t a, uint8_t b) {
  while (b != 0) {
    uint8_t r = static_cast<uint8_t>(a % b);
    a = b;
    b = r;
  }
  return a;
}
