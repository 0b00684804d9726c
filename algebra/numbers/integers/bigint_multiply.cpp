// Big integers: schoolbook multiplication, powers, factorials and binomial
// coefficients.
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/integers/bigint_block.h"

// Multiplies magnitudes only and consumes both operands. a and b may be the same block, as when
// squaring, so b is freed only if it differs from a.
BigInt* BigIntMultiplyMagnitude(BigInt* a, BigInt* b) {
  uint32_t la = a->length, lb = b->length;
  // Normalised operands give a product of at least la + lb - 1 bytes, here 255 or more, so nothing
  // that would fit is rejected. Smaller sums can still overflow and are checked after normalising.
  if (la + lb >= 256) {
    BigIntSetOverflow(a);
    BigIntFreeUnless(b, a);
    return a;
  }
  // Schoolbook on 32-bit words (the product is exact, so its bytes are those
  // of the byte-wise schoolbook).
  const uint32_t wa = (la + 3) / 4, wb = (lb + 3) / 4;
  uint32_t x[64], y[64], r[128];
  for (uint32_t i = 0; i < wa; ++i) x[i] = 0;
  for (uint32_t i = 0; i < wb; ++i) y[i] = 0;
  for (uint32_t i = 0; i < wa + wb; ++i) r[i] = 0;
  const uint8_t* ma = BigIntMag(a);
  const uint8_t* mb = BigIntMag(b);
  for (uint32_t i = 0; i < la; ++i) x[i / 4] |= static_cast<uint32_t>(ma[i]) << (8 * (i % 4));
  for (uint32_t i = 0; i < lb; ++i) y[i / 4] |= static_cast<uint32_t>(mb[i]) << (8 * (i % 4));
  for (uint32_t j = 0; j < wb; ++j) {
    uint64_t carry = 0;
    for (uint32_t i = 0; i < wa; ++i) {
      // The sum cannot overflow 64 bits: (2^32 - 1)^2 plus two further terms of 2^32 - 1 is
      // exactly 2^64 - 1.
      uint64_t t = static_cast<uint64_t>(x[i]) * y[j] + r[i + j] + carry;
      r[i + j] = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
    r[j + wa] = static_cast<uint32_t>(carry);
  }
  BigInt* p = BigIntAllocate(la + lb);
  uint8_t* m = BigIntMag(p);
  for (uint32_t i = 0; i < la + lb; ++i) m[i] = static_cast<uint8_t>(r[i / 4] >> (8 * (i % 4)));
  BigIntFreeUnless(b, a);
  BigIntFree(a);
  BigIntNormalize(p);
  if (p->length > kBigIntMaxLength) BigIntSetOverflow(p);
  return p;
}

BigInt* BigIntMultiply(BigInt* a, BigInt* b) {
  // The sign is taken before the operands are consumed. Squaring XORs a flag with itself, so the
  // result is positive.
  uint8_t sign = (a->flags ^ b->flags) & kBigIntSign;
  BigInt* r;
  // A special operand passes through as the result, a before b, and the other one is released.
  if (BigIntIsSpecial(a)) {
    BigIntFreeUnless(b, a);
    r = a;
  } else if (BigIntIsSpecial(b)) {
    BigIntFree(a);
    r = b;
  } else {
    r = BigIntMultiplyMagnitude(a, b);
  }
  r->flags = static_cast<uint8_t>((r->flags & ~kBigIntSign) | sign);
  if (!BigIntIsSpecial(r) && BigIntIsZero(r)) r->flags = 0;
  return r;
}

BigInt* BigIntMultiplyByte(BigInt* b, uint8_t v) {
  uint8_t* m = BigIntMag(b);
  uint32_t carry = 0;
  for (uint32_t i = 0; i < b->length; ++i) {
    uint32_t t = m[i] * v + carry;
    m[i] = static_cast<uint8_t>(t);
    carry = t >> 8;
  }
  if (carry != 0) {
    // At the maximum length the carry has nowhere to go, so the number takes the overflow state
    // instead of growing.
    if (b->length >= kBigIntMaxLength) {
      BigIntSetOverflow(b);
      return b;
    }
    uint32_t length = b->length;
    b = BigIntResize(b, length + 1);
    // The magnitude is located again because the resize may have moved the block.
    BigIntMag(b)[length] = static_cast<uint8_t>(carry);
  }
  return BigIntNormalize(b);
}

// The plain byte multiplication doesn't look for special states; this variant returns them
// unchanged, so an overflow persists through a chain of products.
BigInt* BigIntMultiplyByteChecked(BigInt* b, uint8_t v) { return BigIntIsSpecial(b) ? b : BigIntMultiplyByte(b, v); }

namespace {

// Left-to-right binary powering over the bits that follow the top set bit;
// next_bit() yields them from the most significant down.
template <class NextBit>
BigInt* PowerBits(BigInt* base, uint32_t bits, NextBit next_bit) {
  // The copy accounts for the top set bit. For exponent 13 (1101) the remaining bits 1, 0, 1 take
  // the power through 2, 3, 6, 12 and 13. Each multiplication consumes its operands, so base is
  // copied whenever it is needed.
  BigInt* r = BigIntCopy(base);
  for (uint32_t i = 0; i < bits; ++i) {
    r = BigIntMultiply(r, r);
    if (next_bit()) r = BigIntMultiply(r, BigIntCopy(base));
  }
  BigIntFree(base);
  return r;
}

}  // namespace

BigInt* BigIntPowerByte(BigInt* base, uint8_t e) {
  // Any base to the power 0 is 1, including 0. This also guarantees that the search for the top
  // bit below ends.
  if (e == 0) {
    BigIntFree(base);
    return BigIntFromByte(1);
  }
  int top = 7;
  while (((e >> top) & 1) == 0) --top;
  int bit = top;
  return PowerBits(base, static_cast<uint32_t>(top), [&] { return (e >> --bit) & 1; });
}

BigInt* BigIntPower(BigInt* base, BigInt* exponent) {
  if (exponent->length == 1) {
    uint8_t e = BigIntMag(exponent)[0];
    BigIntFree(exponent);
    return BigIntPowerByte(base, e);
  }
  // Shift the exponent's bits out from the top until the first 1 falls out.
  uint32_t positions = exponent->length * 8u;
  uint8_t carry = 0;
  uint32_t used = 0;
  // Each shift delivers one bit in carry. For exponent 300 in two bytes the first 1 appears after
  // 8 shifts, leaving 8 bits for PowerBits, which keeps shifting the same block; it can be freed
  // only afterwards.
  while (used < positions && carry == 0) {
    carry = 0;
    BigIntShiftLeftBit(exponent, &carry);
    ++used;
  }
  if (carry == 0) {  // an exponent of zero
    BigIntFree(exponent);
    BigIntFree(base);
    return BigIntFromByte(1);
  }
  BigInt* r = PowerBits(base, positions - used, [&] {
    uint8_t c = 0;
    BigIntShiftLeftBit(exponent, &c);
    return c;
  });
  BigIntFree(exponent);
  return r;
}

BigInt* BigIntFactorialByte(uint8_t n) {
  BigInt* r = BigIntFromByte(1);
  // The counter is wider than a byte because a byte counter would wrap at n = 255 and never end
  // the loop.
  for (uint32_t i = 2; i <= n; ++i) r = BigIntMultiplyByteChecked(r, static_cast<uint8_t>(i));
  return r;
}

BigInt* BigIntFactorial(BigInt* n) {
  if (n->length == 1) {
    uint8_t v = BigIntMag(n)[0];
    BigIntFree(n);
    return BigIntFactorialByte(v);
  }
  if (n->length > 2) {
    BigIntSetOverflow(n);
    return n;
  }
  // The sign is dropped before the conversion, which raises for a magnitude above 32767.
  uint16_t bound = static_cast<uint16_t>(BigIntToInt16(BigIntAbs(n)));
  BigIntFree(n);
  BigInt* r = BigIntFromByte(1);
  for (uint16_t i = 2; i <= bound && i != 0; ++i) r = BigIntMultiply(r, BigIntFromInt16(i));
  return r;
}

BigInt* BigIntBinomialByte(uint8_t n, uint8_t k) {
  if (k > n) return BigIntFromByte(0);
  BigInt* r = BigIntFromByte(1);
  for (uint32_t i = 0; i < k; ++i) {
    uint8_t remainder = 0;
    // Multiplying before dividing keeps every division exact, since r is a binomial coefficient
    // after each round: for n = 5, k = 2 it goes 5 / 1 = 5, then 5 * 4 / 2 = 10.
    r = BigIntMultiplyByte(r, static_cast<uint8_t>(n - i));
    r = BigIntDivideByByte(r, static_cast<uint8_t>(i + 1), &remainder);
  }
  return r;
}

BigInt* BigIntBinomial(BigInt* n, BigInt* k) {
  if (BigIntCompare(k, n) == 1) {
    BigIntFree(n);
    BigIntFree(k);
    return BigIntFromByte(0);
  }
  if (n->length > 2) {
    BigIntFree(k);
    BigIntSetOverflow(n);
    return n;
  }
  if (n->length == 1) {
    uint8_t nn = BigIntMag(n)[0], kk = BigIntMag(k)[0];
    BigIntFree(n);
    BigIntFree(k);
    return BigIntBinomialByte(nn, kk);
  }
  uint16_t nn = static_cast<uint16_t>(BigIntToInt16(n));
  uint16_t kk = static_cast<uint16_t>(BigIntToInt16(k));
  BigIntFree(n);
  BigIntFree(k);
  // Uses the symmetry of the coefficients to shorten the loop: 998 out of 1000 becomes 2 out of
  // 1000.
  if (kk > (nn >> 1)) kk = static_cast<uint16_t>(nn - kk);
  BigInt* r = BigIntFromByte(1);
  for (uint16_t i = 0; i < kk; ++i) {
    r = BigIntMultiply(r, BigIntFromInt16(nn - i));
    BigInt* remainder = nullptr;
    // The division is exact here too, but BigIntDivMod still hands back a remainder block that
    // must be freed. If the product has overflowed, the special state passes through as the
    // quotient.
    r = BigIntDivMod(r, BigIntFromInt16(i + 1), &remainder);
    BigIntFree(remainder);
  }
  return r;
}
