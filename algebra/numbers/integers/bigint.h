// Folder algebra/numbers/integers: the kernel's exact integers — big
// integers on the algebra heap with their arithmetic, text and decimal
// conversion, integer factoring and the prime test, the integer functions
// (mod, int, intg, frac) and nCr, nPr. Like every kernel folder it may call
// any other folder of the kernel (its libraries call each other both ways)
// and the number, storage and platform layers; it reaches the layers above
// the kernel only through hooks.
//
// The kernel's exact integers: one block on the algebra heap holding a flags
// byte (bit 0 sign; bits 1 to 3 a special state, 4 = overflow), a length
// byte (1 to 254 magnitude bytes) and the magnitude in little-endian base
// 256, normalised, zero never negative.
//
// Most operations consume their operands (free them or reuse their storage);
// in-place operations return the block, which may have moved. Comparisons
// answer 0 equal, 1 first greater, 2 first less.
#pragma once

#include <cstdint>

#include "algebra/core/runtime/heap_alloc.h"

struct BigInt {
  uint8_t flags;
  uint8_t length;
  // length magnitude bytes follow, least significant first
};

inline constexpr uint8_t kBigIntSign = 0x01;
inline constexpr uint8_t kBigIntStateMask = 0x0E;
inline constexpr uint8_t kBigIntOverflow = 0x08;  // state 4
inline constexpr uint32_t kBigIntMaxLength = 254;

inline uint8_t* BigIntMag(BigInt* b) { return reinterpret_cast<uint8_t*>(b) + 2; }
inline const uint8_t* BigIntMag(const BigInt* b) { return reinterpret_cast<const uint8_t*>(b) + 2; }
inline uint32_t BigIntState(const BigInt* b) { return (b->flags & kBigIntStateMask) >> 1; }
inline bool BigIntIsSpecial(const BigInt* b) { return (b->flags & kBigIntStateMask) != 0; }
inline bool BigIntIsNegative(const BigInt* b) { return (b->flags & kBigIntSign) != 0; }
inline bool BigIntIsZero(const BigInt* b) { return b->length == 1 && BigIntMag(b)[0] == 0; }
// Gives b the overflow state (bits 1 and 2 cleared, bit 3 set; sign kept).
inline void BigIntSetOverflow(BigInt* b) { b->flags = static_cast<uint8_t>((b->flags & kBigIntSign) | kBigIntOverflow); }

// Creation, copying, release.
BigInt* BigIntFromByte(uint8_t v);
BigInt* BigIntFromInt16(int32_t v);  // the low 16 bits, taken as signed
BigInt* BigIntFromInt32(int32_t v);
BigInt* BigIntCopy(const BigInt* b);
inline void BigIntFree(BigInt* b) { CasFree(b); }  // inline: every integer node freed calls it
void BigIntFreeAlt(BigInt* b);
BigInt* BigIntSetByte(BigInt* b, uint8_t v);

// Conversions to machine integers.
int16_t BigIntToInt16(const BigInt* b);  // raises 4 when |b| > 32767
int32_t BigIntToInt32(const BigInt* b);  // wraps beyond 32 bits

// Comparisons (none consumes).
int BigIntCompare(const BigInt* a, const BigInt* b);
// Inline: every comparison of two integer nodes asks it.
inline int BigIntCompareMagnitude(const BigInt* a, const BigInt* b) {
  if (a->length != b->length) return a->length > b->length ? 1 : 2;
  for (int i = a->length - 1; i >= 0; --i) {
    uint8_t x = BigIntMag(a)[i], y = BigIntMag(b)[i];
    if (x != y) return x > y ? 1 : 2;
  }
  return 0;
}
int BigIntCompareMagnitudeU8(const BigInt* b, uint8_t v);
int BigIntCompareMagnitudeU16(const BigInt* b, uint32_t v);  // v 0..32767
int BigIntCompareMagnitudeU32(const BigInt* b, uint32_t v);  // v 0..2^31-1
int BigIntCompareU8(const BigInt* b, uint8_t v);
int BigIntCompareInt16(const BigInt* b, int32_t v);  // v -32767..32767
int BigIntCompareInt32(const BigInt* b, int32_t v);
uint32_t BigIntTestBit(const BigInt* b, uint32_t bit);

// Arithmetic.
BigInt* BigIntAdd(BigInt* a, BigInt* b);
BigInt* BigIntSubtract(BigInt* a, BigInt* b);
BigInt* BigIntAddByte(BigInt* b, uint8_t v);
BigInt* BigIntSubtractByte(BigInt* b, uint8_t v);
BigInt* BigIntAddSigned(BigInt* a, BigInt* b);
BigInt* BigIntMultiply(BigInt* a, BigInt* b);
BigInt* BigIntMultiplyByte(BigInt* b, uint8_t v);
BigInt* BigIntMultiplyByteChecked(BigInt* b, uint8_t v);
// Quotient truncated toward zero; *remainder gets the sign of a. Raises 251
// for 0/0 and 252 for any other division by zero.
BigInt* BigIntDivMod(BigInt* a, BigInt* b, BigInt** remainder);
BigInt* BigIntDivideByByte(BigInt* b, uint8_t divisor, uint8_t* remainder);
BigInt* BigIntLongDivide(BigInt* a, BigInt* b, BigInt** remainder);
BigInt* BigIntPower(BigInt* base, BigInt* exponent);
BigInt* BigIntPowerByte(BigInt* base, uint8_t e);
BigInt* BigIntFactorial(BigInt* n);
BigInt* BigIntFactorialByte(uint8_t n);
BigInt* BigIntBinomial(BigInt* n, BigInt* k);
BigInt* BigIntBinomialByte(uint8_t n, uint8_t k);
BigInt* BigIntNegate(BigInt* b);
BigInt* BigIntAbs(BigInt* b);
BigInt* BigIntDouble(BigInt* b);
BigInt* BigIntHalve(BigInt* b);
BigInt* BigIntNormalize(BigInt* b);

// Magnitude steps.
BigInt* BigIntAddMagnitude(BigInt* a, BigInt* b);       // |a| + |b| into a (a at least as long)
BigInt* BigIntSubtractMagnitude(BigInt* a, BigInt* b);  // |a| - |b| into a (|a| >= |b|)
BigInt* BigIntMultiplyMagnitude(BigInt* a, BigInt* b);  // new block, both freed
BigInt* BigIntShiftLeftBit(BigInt* b, uint8_t* carry);
BigInt* BigIntShiftRightBit(BigInt* b, uint8_t* carry);
// |b| shifted right by bits (what as many halvings give), the sign kept
// unless the result is 0; the bits of a nonzero b below its lowest set bit
// (0 for zero).
BigInt* BigIntShiftRightBits(BigInt* b, uint32_t bits);
uint32_t BigIntTrailingZeroBits(const BigInt* b);
