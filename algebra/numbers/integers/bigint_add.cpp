// Big integers: addition, subtraction, doubling, halving and one-bit shifts.
#include <bit>
#include <cstring>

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

// Eight magnitude bytes as one word, the first the least significant.
inline uint64_t LoadLittle64(const uint8_t* p) {
  uint64_t w;
  std::memcpy(&w, p, sizeof w);
  if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
  return w;
}

inline void StoreLittle64(uint8_t* p, uint64_t w) {
  if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
  std::memcpy(p, &w, sizeof w);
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
  for (; i + 8 <= b->length; i += 8) {  // eight bytes at a time
    uint64_t u = LoadLittle64(x + i), s = u + LoadLittle64(y + i);
    uint64_t t = s + carry;
    carry = (s < u) | (t < s);
    StoreLittle64(x + i, t);
  }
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
  for (; i + 8 <= b->length; i += 8) {  // eight bytes at a time
    uint64_t u = LoadLittle64(x + i), v = LoadLittle64(y + i);
    uint64_t d = u - v;
    uint64_t t = d - static_cast<uint64_t>(borrow);
    borrow = (u < v) | (d < t);
    StoreLittle64(x + i, t);
  }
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
  // From the top down, eight bytes at a time while a byte below them
  // remains: a byte takes its lower neighbour's top bit, still unshifted.
  uint8_t* m = BigIntMag(b);
  const uint32_t n = b->length;
  const uint8_t out = m[n - 1] >> 7;
  uint32_t i = n;  // bytes i to n - 1 are shifted
  while (i >= 9) {
    i -= 8;
    StoreLittle64(m + i, (LoadLittle64(m + i) << 1) | (m[i - 1] >> 7));
  }
  while (i > 1) {
    --i;
    m[i] = static_cast<uint8_t>((m[i] << 1) | (m[i - 1] >> 7));
  }
  m[0] = static_cast<uint8_t>((m[0] << 1) | (*carry & 1u));
  *carry = out;
  return b;
}

BigInt* BigIntShiftRightBit(BigInt* b, uint8_t* carry) {
  // From the bottom up, eight bytes at a time while eight remain: a byte
  // takes its upper neighbour's low bit, still unshifted when it is read.
  uint8_t* m = BigIntMag(b);
  const uint32_t n = b->length;
  const uint8_t out = m[0] & 1u;
  uint32_t i = 0;
  for (; i + 8 < n; i += 8) {
    uint64_t w = LoadLittle64(m + i);
    StoreLittle64(m + i, (w >> 1) | (static_cast<uint64_t>(m[i + 8] & 1u) << 63));
  }
  for (; i + 1 < n; ++i) m[i] = static_cast<uint8_t>((m[i] >> 1) | (m[i + 1] << 7));
  m[n - 1] = static_cast<uint8_t>((m[n - 1] >> 1) | ((*carry & 1u) << 7));
  *carry = out;
  return BigIntNormalize(b);
}

BigInt* BigIntShiftRightBits(BigInt* b, uint32_t bits) {
  uint8_t* m = BigIntMag(b);
  const uint32_t n = b->length;
  const uint32_t skip = bits / 8, shift = bits % 8;
  const uint32_t kept = skip < n ? n - skip : 0;
  // Eight bytes at a time while a byte above them remains (bytes are read
  // before the writes below reach them, which trail the reads by skip).
  uint32_t i = 0;
  if (shift == 0) {
    std::memmove(m, m + skip, kept);
    i = kept;
  }
  for (; i + 8 < kept; i += 8) {
    uint64_t w = LoadLittle64(m + i + skip);
    StoreLittle64(m + i, (w >> shift) | (static_cast<uint64_t>(m[i + skip + 8]) << (64 - shift)));
  }
  for (; i < kept; ++i) {
    uint32_t high = i + skip + 1 < n ? m[i + skip + 1] : 0u;
    m[i] = static_cast<uint8_t>((m[i + skip] >> shift) | (high << (8 - shift)));
  }
  for (; i < n; ++i) m[i] = 0;
  return BigIntNormalize(b);
}

uint32_t BigIntTrailingZeroBits(const BigInt* b) {
  const uint8_t* m = BigIntMag(b);
  uint32_t i = 0;
  while (i < b->length && m[i] == 0) ++i;
  return i == b->length ? 0 : 8 * i + static_cast<uint32_t>(std::countr_zero(m[i]));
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
