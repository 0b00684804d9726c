// The built-in engine's 24-position packed-BCD values, held in the low 96
// bits of a 128-bit integer, and the word-level tricks the engine's routines
// compute with.
//
// Position 0 (the kind nibble of a number, the tens digit inside the engine)
// sits in bits 92..95 and position 23 in bits 0..3, so the integer read as
// 24 BCD digits is the 24-digit number of the positions and its order is the
// numeric order. Additions and subtractions work on all 24 digits at once
// (decimal-corrected binary addition), shifts move 4 bits a position, and the
// multiplication and division convert to binary limbs of eight digits.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "numbers/engine/bcd_records.h"
#include "numbers/engine/obcd_digits.h"

using BcdDigits = unsigned __int128;

inline constexpr BcdDigits kBcdDigitsMask = (static_cast<BcdDigits>(0xFFFFFFFFu) << 64) |
                                            static_cast<BcdDigits>(~uint64_t{0});
inline constexpr BcdDigits kBcdAllSixes = (static_cast<BcdDigits>(0x66666666u) << 64) |
                                          static_cast<BcdDigits>(0x6666666666666666ull);
inline constexpr BcdDigits kBcdAllNines = (static_cast<BcdDigits>(0x99999999u) << 64) |
                                          static_cast<BcdDigits>(0x9999999999999999ull);
// One bit at the bottom of every position from 1 to 24 (bit 96 is the carry
// out of position 0).
inline constexpr BcdDigits kBcdNibbleCarries = (static_cast<BcdDigits>(0x111111111ull) << 64) |
                                               static_cast<BcdDigits>(0x1111111111111110ull);

// True when every one of the 24 positions holds a decimal digit (0..9).
inline bool BcdDigitsDecimal(BcdDigits d) {
  return (((d >> 1) | (d >> 2)) & (d >> 3) & (kBcdAllSixes / 6)) == 0;
}
// True when the four nibbles of an exponent word are decimal digits.
inline bool BcdWordDecimal(uint16_t w) {
  return (((w >> 1) | (w >> 2)) & (w >> 3) & 0x1111u) == 0;
}

// A single digit d at position p (0..23).
constexpr BcdDigits BcdDigitAt(unsigned d, int p) {
  return static_cast<BcdDigits>(d) << (4 * (23 - p));
}

// Bytes 0..11 of a number, read most significant byte first.
inline BcdDigits BcdLoadDigits(const uint8_t* bytes12) {
  uint64_t hi;
  uint32_t lo;
  std::memcpy(&hi, bytes12, 8);
  std::memcpy(&lo, bytes12 + 8, 4);
  return (static_cast<BcdDigits>(__builtin_bswap64(hi)) << 32) | __builtin_bswap32(lo);
}
inline void BcdStoreDigits(uint8_t* bytes12, BcdDigits d) {
  uint64_t hi = __builtin_bswap64(static_cast<uint64_t>(d >> 32));
  uint32_t lo = __builtin_bswap32(static_cast<uint32_t>(d));
  std::memcpy(bytes12, &hi, 8);
  std::memcpy(bytes12 + 8, &lo, 4);
}
inline BcdDigits BcdLoadDigits(const BcdWorkNumber* w) { return BcdLoadDigits(w->b); }
inline void BcdStoreDigits(BcdWorkNumber* w, BcdDigits d) { BcdStoreDigits(w->b, d); }
// An OBCD carries positions 0..15 only; positions 16..23 read as 0.
inline BcdDigits BcdLoadDigits(const OBCD* x) {
  uint64_t hi;
  std::memcpy(&hi, x->b, 8);
  return static_cast<BcdDigits>(__builtin_bswap64(hi)) << 32;
}
inline void BcdStoreDigits(OBCD* x, BcdDigits d) {
  uint64_t hi = __builtin_bswap64(static_cast<uint64_t>(d >> 32));
  std::memcpy(x->b, &hi, 8);
}

// Digit word j (0..2) of a 24-position value, and the value from three words.
inline uint32_t BcdDigitWord(BcdDigits d, int j) {
  return static_cast<uint32_t>(d >> (32 * (2 - j)));
}
inline BcdDigits BcdFromDigitWords(uint32_t w0, uint32_t w1, uint32_t w2) {
  return (static_cast<BcdDigits>(w0) << 64) | (static_cast<BcdDigits>(w1) << 32) | w2;
}

// a + b + carry_in over 24 digits; *carry_out receives the carry out of
// position 0 and the sum wraps modulo 10^24.
inline BcdDigits BcdAddDigits(BcdDigits a, BcdDigits b, unsigned carry_in, unsigned* carry_out) {
  BcdDigits t1 = a + kBcdAllSixes;
  BcdDigits t2 = t1 + b + carry_in;
  BcdDigits t3 = t1 ^ b;
  BcdDigits t4 = t2 ^ t3;
  BcdDigits t5 = ~t4 & kBcdNibbleCarries;
  BcdDigits t6 = (t5 >> 2) | (t5 >> 3);
  BcdDigits r = t2 - t6;
  *carry_out = static_cast<unsigned>(r >> 96) & 1;
  return r & kBcdDigitsMask;
}
inline BcdDigits BcdAddDigits(BcdDigits a, BcdDigits b) {
  unsigned carry;
  return BcdAddDigits(a, b, 0, &carry);
}
// a - b modulo 10^24; *borrow_out is 1 when b > a.
inline BcdDigits BcdSubDigits(BcdDigits a, BcdDigits b, unsigned borrow_in, unsigned* borrow_out) {
  unsigned carry;
  BcdDigits r = BcdAddDigits(a, kBcdAllNines - b, 1 - borrow_in, &carry);
  *borrow_out = 1 - carry;
  return r;
}
inline BcdDigits BcdSubDigits(BcdDigits a, BcdDigits b) {
  unsigned borrow;
  return BcdSubDigits(a, b, 0, &borrow);
}

// Moves toward position 0 (x 10^n) or away from it; digits pushed past either
// end are lost, and a count outside 0..23 clears the value.
inline BcdDigits BcdShiftLeft(BcdDigits d, int n) {
  if (n < 0 || n > 23) return 0;
  return (d << (4 * n)) & kBcdDigitsMask;
}
inline BcdDigits BcdShiftRight(BcdDigits d, int n) {
  if (n < 0 || n > 23) return 0;
  return d >> (4 * n);
}

// Zero positions before the first non-zero one, counted from position 0
// (24 for a zero value).
inline int BcdLeadingZeroPositions(BcdDigits d) {
  uint64_t hi = static_cast<uint64_t>(d >> 64);
  if (hi != 0) return (__builtin_clzll(hi) - 32) / 4;
  uint64_t lo = static_cast<uint64_t>(d);
  if (lo != 0) return 8 + __builtin_clzll(lo) / 4;
  return 24;
}

// The four BCD digits of every value 0..9999.
extern const std::array<uint16_t, 10000> kBcdOfValue;

// An 8-digit packed-BCD word and its binary value (0..99,999,999).
[[gnu::always_inline]] inline uint32_t BcdWordToBinary(uint32_t x) {
  x = (x & 0x0F0F0F0Fu) + ((x >> 4) & 0x0F0F0F0Fu) * 10;
  x = (x & 0x00FF00FFu) + ((x >> 8) & 0x00FF00FFu) * 100;
  return (x & 0xFFFFu) + (x >> 16) * 10000;
}
[[gnu::always_inline]] inline uint32_t BcdWordFromBinary(uint32_t v) {
  uint32_t hi = v / 10000;
  return (static_cast<uint32_t>(kBcdOfValue[hi]) << 16) | kBcdOfValue[v - hi * 10000];
}
// Sixteen BCD digits and their binary value (below 10^16).
[[gnu::always_inline]] inline uint64_t Bcd16ToBinary(uint64_t x) {
  x = (x & 0x0F0F0F0F0F0F0F0Full) + ((x >> 4) & 0x0F0F0F0F0F0F0F0Full) * 10;
  x = (x & 0x00FF00FF00FF00FFull) + ((x >> 8) & 0x00FF00FF00FF00FFull) * 100;
  x = (x & 0x0000FFFF0000FFFFull) + ((x >> 16) & 0x0000FFFF0000FFFFull) * 10000;
  return (x & 0xFFFFFFFFull) + (x >> 32) * 100000000ull;
}
[[gnu::always_inline]] inline uint64_t Bcd16FromBinary(uint64_t v) {
  uint32_t hi = static_cast<uint32_t>(v / 100000000ull);
  uint32_t lo = static_cast<uint32_t>(v - hi * 100000000ull);
  return (static_cast<uint64_t>(BcdWordFromBinary(hi)) << 32) | BcdWordFromBinary(lo);
}

// A 24-position value as three binary limbs of eight digits (limb 0 the
// high one) and back.
struct BcdLimbs {
  uint64_t l0, l1, l2;
};
inline BcdLimbs BcdToLimbs(BcdDigits d) {
  return {BcdWordToBinary(BcdDigitWord(d, 0)), BcdWordToBinary(BcdDigitWord(d, 1)),
          BcdWordToBinary(BcdDigitWord(d, 2))};
}
inline BcdDigits BcdFromLimbs(const BcdLimbs& l) {
  return BcdFromDigitWords(BcdWordFromBinary(static_cast<uint32_t>(l.l0)),
                           BcdWordFromBinary(static_cast<uint32_t>(l.l1)),
                           BcdWordFromBinary(static_cast<uint32_t>(l.l2)));
}
inline unsigned __int128 BcdLimbsValue(const BcdLimbs& l) {
  return static_cast<unsigned __int128>(l.l0 * 100000000ull + l.l1) * 100000000ull + l.l2;
}
// Limbs of a binary value below 10^24.
inline BcdLimbs BcdLimbsOf(unsigned __int128 v) {
  // 10^16 = 2^16 * 5^16, so v / 10^16 = (v >> 16) / 5^16 with v >> 16 below 2^64.
  uint64_t high = static_cast<uint64_t>(v >> 16) / 152587890625ull;
  uint64_t low = static_cast<uint64_t>(v - static_cast<unsigned __int128>(high) * 10000000000000000ull);
  return {high, low / 100000000ull, low % 100000000ull};
}

// Exponent words: four BCD digits and their decimal value.
// (Both digit pairs at once; a pair of nibbles up to 15 still fits its byte,
// so every word gives the same value as BcdDecimalFromWord.)
inline int BcdWordValue(uint16_t word) {
  uint32_t x = word;
  x = (x & 0x0F0Fu) + ((x >> 4) & 0x0F0Fu) * 10;
  return static_cast<int>((x & 0xFFu) + (x >> 8) * 100);
}
// The values of two words at once (first in .first, second in .second).
struct BcdWordValuePair {
  int first, second;
};
inline BcdWordValuePair BcdWordValues(uint16_t first, uint16_t second) {
  uint32_t x = first | (static_cast<uint32_t>(second) << 16);
  x = (x & 0x0F0F0F0Fu) + ((x >> 4) & 0x0F0F0F0Fu) * 10;
  x = (x & 0x00FF00FFu) + ((x >> 8) & 0x00FF00FFu) * 100;
  return {static_cast<int>(x & 0xFFFFu), static_cast<int>(x >> 16)};
}
inline uint16_t BcdWordOfValue(int v) {
  unsigned u = static_cast<unsigned>(v);
  return kBcdOfValue[u < 10000 ? u : u % 10000];
}
