// Big integers: creation, release, conversion to machine integers,
// comparisons and the sign operations.
#include <cstring>

#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/integers/bigint_block.h"

// A block is two header bytes (flags and length) followed by the magnitude, least significant byte
// first, which is why every size here is length + 2. The length field is one byte, so a length
// above 255 would be stored truncated.
BigInt* BigIntAllocate(uint32_t length) {
  auto* b = static_cast<BigInt*>(CasAlloc(length + 2));
  b->flags = 0;
  b->length = static_cast<uint8_t>(length);
  std::memset(BigIntMag(b), 0, length);
  return b;
}

BigInt* BigIntResize(BigInt* b, uint32_t length) {
  // The old length is read before the reallocation because b may move; only bytes beyond it are
  // cleared, so the value is unchanged when growing. Shrinking drops the high bytes.
  uint32_t old = b->length;
  b = static_cast<BigInt*>(CasRealloc(b, length + 2));
  if (length > old) std::memset(BigIntMag(b) + old, 0, length - old);
  b->length = static_cast<uint8_t>(length);
  return b;
}

BigInt* BigIntFromU32(uint32_t v) {
  // Picks the shortest length that holds v, so the result is already normalised: 300 (0x12C) takes
  // two bytes, 0x2C then 0x01, and 0 still takes one.
  uint32_t length = v > 0xFFFFFF ? 4 : v > 0xFFFF ? 3 : v > 0xFF ? 2 : 1;
  // BigIntAllocate without its clearing: every byte is written here.
  auto* b = static_cast<BigInt*>(CasAlloc(length + 2));
  b->flags = 0;
  b->length = static_cast<uint8_t>(length);
  for (uint32_t i = 0; i < length; ++i) BigIntMag(b)[i] = static_cast<uint8_t>(v >> (8 * i));
  return b;
}

BigInt* BigIntFromByte(uint8_t v) { return BigIntFromU32(v); }

BigInt* BigIntFromInt16(int32_t v) { return BigIntFromInt32(static_cast<int16_t>(v)); }

BigInt* BigIntFromInt32(int32_t v) {
  // Negating in unsigned arithmetic keeps the most negative value defined: -2147483648 gives the
  // magnitude 0x80000000.
  uint32_t magnitude = v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
  BigInt* b = BigIntFromU32(magnitude);
  if (v < 0) b->flags = kBigIntSign;
  return b;
}

BigInt* BigIntCopy(const BigInt* b) {
  auto* copy = static_cast<BigInt*>(CasAlloc(b->length + 2u));
  std::memcpy(copy, b, b->length + 2u);
  return copy;
}

void BigIntFreeAlt(BigInt* b) { CasFree(b); }

BigInt* BigIntSetByte(BigInt* b, uint8_t v) {
  b = BigIntResize(b, 1);
  BigIntMag(b)[0] = v;
  return b;
}

int16_t BigIntToInt16(const BigInt* b) {
  // The limit applies to the magnitude, so -32768 raises just as 32768 does.
  if (BigIntCompareMagnitudeU16(b, 32767) == 1) CasRaiseError(kCasErrInsufficientMemory);
  int32_t v = BigIntMag(b)[0] | (b->length > 1 ? BigIntMag(b)[1] << 8 : 0);
  return static_cast<int16_t>(BigIntIsNegative(b) ? -v : v);
}

int32_t BigIntToInt32(const BigInt* b) {
  uint32_t v = 0;
  // Horner's scheme from the top byte: 0x01, 0x2C gives 1 * 256 + 44 = 300. The unsigned
  // accumulator wraps, so a magnitude over four bytes keeps its low 32 bits.
  for (int i = b->length - 1; i >= 0; --i) v = v * 256 + BigIntMag(b)[i];
  return static_cast<int32_t>(BigIntIsNegative(b) ? 0u - v : v);
}

// Returns 0 for equal, 1 for a greater and 2 for a smaller, as the other comparisons here do.
// Special states rank above every ordinary number, whatever their sign, and among themselves by
// state value.
int BigIntCompare(const BigInt* a, const BigInt* b) {
  bool sa = BigIntIsSpecial(a), sb = BigIntIsSpecial(b);
  if (sa || sb) {
    if (!sa) return 2;
    if (!sb) return 1;
    uint32_t x = BigIntState(a), y = BigIntState(b);
    return x == y ? 0 : x > y ? 1 : 2;
  }
  bool na = BigIntIsNegative(a), nb = BigIntIsNegative(b);
  if (na != nb) return na ? 2 : 1;
  int m = BigIntCompareMagnitude(a, b);
  if (!na || m == 0) return m;
  // Between two negatives the larger magnitude is the smaller number, so 1 and 2 swap: -5 against
  // -3 compares 5 with 3, gets 1 and returns 2.
  return m == 1 ? 2 : 1;
}

int BigIntCompareMagnitudeU8(const BigInt* b, uint8_t v) {
  if (b->length > 1) return 1;
  uint8_t x = BigIntMag(b)[0];
  return x == v ? 0 : x > v ? 1 : 2;
}

// Relies on b being normalised, since lengths decide most cases: two bytes mean at least 256,
// three mean at least 65536. v must therefore fit in 16 bits.
int BigIntCompareMagnitudeU16(const BigInt* b, uint32_t v) {
  if (b->length > 2) return 1;
  if (b->length == 1) {
    if (v >= 256) return 2;
    return BigIntCompareMagnitudeU8(b, static_cast<uint8_t>(v));
  }
  if (v < 256) return 1;
  uint32_t x = BigIntMag(b)[0] | (BigIntMag(b)[1] << 8);
  return x == v ? 0 : x > v ? 1 : 2;
}

int BigIntCompareMagnitudeU32(const BigInt* b, uint32_t v) {
  if (b->length > 4) return 1;
  if (v <= 32767) return BigIntCompareMagnitudeU16(b, v);
  // Larger values go through a temporary big integer, which is released before returning.
  BigInt* t = BigIntFromU32(v);
  int r = BigIntCompareMagnitude(b, t);
  BigIntFree(t);
  return r;
}

int BigIntCompareU8(const BigInt* b, uint8_t v) {
  if (BigIntIsSpecial(b)) return 1;
  if (BigIntIsNegative(b)) return 2;
  return BigIntCompareMagnitudeU8(b, v);
}

namespace {
int SignedCompare(const BigInt* b, int64_t v, int (*magnitude)(const BigInt*, uint32_t)) {
  if (BigIntIsSpecial(b)) return 1;
  bool nb = BigIntIsNegative(b);
  if (nb != (v < 0)) return nb ? 2 : 1;
  // v is 64 bits wide so that -v is also defined for the smallest 32-bit integer.
  int m = magnitude(b, static_cast<uint32_t>(v < 0 ? -v : v));
  if (!nb || m == 0) return m;
  return m == 1 ? 2 : 1;
}
}  // namespace

int BigIntCompareInt16(const BigInt* b, int32_t v) { return SignedCompare(b, v, BigIntCompareMagnitudeU16); }

int BigIntCompareInt32(const BigInt* b, int32_t v) { return SignedCompare(b, v, BigIntCompareMagnitudeU32); }

uint32_t BigIntTestBit(const BigInt* b, uint32_t bit) {
  if (bit / 8 >= b->length) return 0;
  return (BigIntMag(b)[bit / 8] >> (bit % 8)) & 1u;
}

BigInt* BigIntNegate(BigInt* b) {
  // Zero is never given a sign, so it has a single representation; a special state does have its
  // sign flipped.
  if (!BigIntIsSpecial(b) && BigIntIsZero(b)) return b;
  b->flags ^= kBigIntSign;
  return b;
}

BigInt* BigIntAbs(BigInt* b) {
  b->flags &= static_cast<uint8_t>(~kBigIntSign);
  return b;
}

BigInt* BigIntNormalize(BigInt* b) {
  while (b->length > 1 && BigIntMag(b)[b->length - 1] == 0) --b->length;
  // Trimming keeps at least one byte, so zero ends as a single 0 byte, and its sign is cleared
  // here in case an operation left one.
  if (BigIntIsZero(b)) b->flags &= static_cast<uint8_t>(~kBigIntSign);
  return b;
}
