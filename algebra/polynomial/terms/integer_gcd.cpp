#include "algebra/polynomial/terms/integer_gcd.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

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

// The gcd runs on the magnitudes as 64-bit words, in place: the rational
// arithmetic reduces every fraction by a gcd, and on blocks each step of
// the binary algorithm cost two copies and a new block.
constexpr size_t kWords = (kBigIntMaxLength + 7) / 8 + 1;

struct Words {
  uint64_t w[kWords];
  size_t n;  // at least 1; no zero word at the top but for the value 0
};

void Trim(Words& x) {
  while (x.n > 1 && x.w[x.n - 1] == 0) --x.n;
}

void Read(const BigInt* b, Words& x) {
  x.n = (b->length + 7u) / 8u;
  for (size_t i = 0; i < x.n; ++i) x.w[i] = 0;
  const uint8_t* m = BigIntMag(b);
  for (size_t i = 0; i < b->length; ++i) x.w[i / 8] |= uint64_t{m[i]} << (8 * (i % 8));
  Trim(x);
}

// The number of trailing zero bits of a non-zero value.
uint32_t TrailingZeros(const Words& x) {
  size_t i = 0;
  while (x.w[i] == 0) ++i;
  return static_cast<uint32_t>(64 * i + static_cast<size_t>(__builtin_ctzll(x.w[i])));
}

void ShiftRight(Words& x, uint32_t bits) {
  const size_t words = bits / 64;
  const uint32_t r = bits % 64;
  for (size_t i = 0; i + words < x.n; ++i) {
    const uint64_t high = r != 0 && i + words + 1 < x.n ? x.w[i + words + 1] << (64 - r) : 0;
    x.w[i] = (x.w[i + words] >> r) | high;
  }
  x.n = x.n > words ? x.n - words : 1;
  Trim(x);
}

// x·2^bits, for a result within kWords − 1 words.
void ShiftLeft(Words& x, uint32_t bits) {
  const size_t words = bits / 64;
  const uint32_t r = bits % 64;
  const size_t n = x.n + words + 1;
  for (size_t i = n; i-- > 0;) {
    uint64_t value = 0;
    if (i >= words) {
      const size_t j = i - words;
      if (j < x.n) value = x.w[j] << r;
      if (r != 0 && j >= 1 && j - 1 < x.n) value |= x.w[j - 1] >> (64 - r);
    }
    x.w[i] = value;
  }
  x.n = n;
  Trim(x);
}

int Compare(const Words& a, const Words& b) {
  if (a.n != b.n) return a.n > b.n ? 1 : -1;
  for (size_t i = a.n; i-- > 0;)
    if (a.w[i] != b.w[i]) return a.w[i] > b.w[i] ? 1 : -1;
  return 0;
}

// a −= b for a > b.
void Subtract(Words& a, const Words& b) {
  uint64_t borrow = 0;
  for (size_t i = 0; i < a.n; ++i) {
    const uint64_t bi = i < b.n ? b.w[i] : 0;
    const uint64_t d = a.w[i] - bi - borrow;
    borrow = (a.w[i] < bi || (a.w[i] == bi && borrow != 0)) ? 1 : 0;
    a.w[i] = d;
  }
  Trim(a);
}

// Writes x over the magnitude of b, which is at least as long.
BigInt* Store(BigInt* b, const Words& x) {
  uint8_t* m = BigIntMag(b);
  for (size_t i = 0; i < b->length; ++i) m[i] = i / 8 < x.n ? static_cast<uint8_t>(x.w[i / 8] >> (8 * (i % 8))) : 0;
  b->flags = 0;
  return BigIntNormalize(b);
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
  // Stein's algorithm: the common twos set aside and both made odd, the
  // larger is replaced by the difference with its twos removed until the
  // two meet.
  Words x;
  Words y;
  Read(a, x);
  Read(b, y);
  const uint32_t tx = TrailingZeros(x);
  const uint32_t ty = TrailingZeros(y);
  ShiftRight(x, tx);
  ShiftRight(y, ty);
  Words* u = &x;
  Words* v = &y;
  for (int c = Compare(*u, *v); c != 0; c = Compare(*u, *v)) {
    if (c < 0) std::swap(u, v);
    Subtract(*u, *v);
    ShiftRight(*u, TrailingZeros(*u));
  }
  ShiftLeft(*u, std::min(tx, ty));
  // The gcd is no longer than either operand: it takes a's block.
  BigIntFree(b);
  return Store(a, *u);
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
