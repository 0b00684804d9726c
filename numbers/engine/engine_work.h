// The built-in engine's primitives on work numbers: zero and infinity,
// normalisation with the overflow and underflow rules, sign and magnitude
// comparisons, alignment and addition of magnitudes, and the BCD/binary
// conversions used for exponents and integers.
//
// Exponent words are handled as their decimal value W (e + 1000, plus 5000
// for a negative number, 0 for zero); a value that falls below zero is "not
// positive", as the engine's 8-digit adder would leave it wrapped.
#pragma once

#include <cstdint>
#include <cstring>

#include "numbers/engine/bcd_records.h"
#include "numbers/engine/engine_digits.h"

// ---- Inline building blocks of the slot routines -------------------------

// Zero as the engine tests it: exponent word 0 or 0x5000, or no digit at all.
inline bool BcdIsZeroParts(uint16_t word, BcdDigits d) {
  return word == 0 || word == 0x5000 || d == 0;
}
inline uint16_t BcdStripSign(uint16_t word) { return word >= 0x5000 ? word - 0x5000 : word; }

// Canonical zero: the three digit words and the exponent word 0 (bytes 14
// and 15 are never touched).
inline void BcdWorkZero(BcdWorkNumber* x) { std::memset(x->b, 0, 14); }
// An infinity written as byte 0 and the exponent word only.
inline void BcdWorkInfinity(BcdWorkNumber* x, bool negative) {
  x->b[0] = 0x40;
  BcdSetWordOf(x, negative ? 0x6000 : 0x1000);
}

// Stores digits d with exponent value w into x and normalises: a tens digit
// at position 0 moves down (exponent up, possibly into an infinity), leading
// zeros move up (exponent down, possibly into zero).
inline void BcdNormalizeInto(BcdWorkNumber* x, BcdDigits d, int w) {
  if ((d >> 92) != 0) {
    BcdStoreDigits(x, d >> 4);
    w += 1;
    if (w >= 7000) {
      BcdWorkInfinity(x, true);
    } else if (w >= 2000 && w <= 5000) {
      BcdWorkInfinity(x, false);
    } else {
      BcdSetWordOf(x, BcdWordOfValue(w));
    }
    return;
  }
  if (w == 0 || w == 5000 || d == 0) {
    BcdWorkZero(x);
    return;
  }
  int z = BcdLeadingZeroPositions(d) - 1;
  if (z > 0) {
    d <<= 4 * z;
    w -= z;
    if (w <= 0 || (w >= 2000 && w <= 5000)) {
      BcdWorkZero(x);
      return;
    }
  }
  BcdStoreDigits(x, d);
  BcdSetWordOf(x, BcdWordOfValue(w));
}

// ---- Primitives on numbers ------------------------------------------------

// False (and x made the canonical zero) when x's exponent word is 0 or 0x5000
// or all its digit words are 0.
bool EngIsNonZero(BcdWorkNumber* x);
void EngSetZeroWork(BcdWorkNumber* x);
void EngSetPlusInfinityWork(BcdWorkNumber* x);   // byte 0 and word only
void EngSetMinusInfinityWork(BcdWorkNumber* x);  // byte 0 and word only
void EngNormalize(BcdWorkNumber* x);

// DigitWord := 5 when exactly one of a, b is negative, else 0.
void EngCompareSigns(const BcdWorkNumber* a, const BcdWorkNumber* b);
// 0 equal, 2 a smaller, 1 a larger; with DigitWord 5 the words compare as
// magnitudes.
uint32_t EngCompareExponents(const BcdWorkNumber* a, const BcdWorkNumber* b);
uint32_t EngCompareMantissas(const BcdWorkNumber* a, const BcdWorkNumber* b);
// Exchanges *a and *b when *b has the larger magnitude (equal ones keep the order).
void EngOrderByMagnitude(const BcdWorkNumber** a, const BcdWorkNumber** b);
// W(a) - W(b) as a BCD value; the larger word loses 0x5000 first when
// DigitWord says the signs differ.
uint32_t EngExponentDifference(const BcdWorkNumber* a, const BcdWorkNumber* b);
// out's digits := a's plus or minus b's digits aligned to a's exponent (b
// truncated at position 23, ignored 23 or more places down); out's exponent
// word := a's. a has the larger magnitude; the caller normalises out.
void EngAddMagnitudes(const BcdWorkNumber* a, const BcdWorkNumber* b, BcdWorkNumber* out);
void EngSubtractMagnitudes(const BcdWorkNumber* a, const BcdWorkNumber* b, BcdWorkNumber* out);
// Signed comparison: 1 equal, 2 a < b, 4 a > b.
uint32_t EngCompareWork(const BcdWorkNumber* a, const BcdWorkNumber* b);

// ---- Conversions for exponents and integers -------------------------------

uint32_t EngBcd8ToBin(uint32_t w);  // 8 BCD digits to binary
uint32_t EngBinToBcd8(uint32_t n);  // below 100,000,000 to 8 BCD digits
uint32_t EngBcdToBin(uint32_t w);   // up to five BCD digits to binary
uint32_t EngBinToBcd(uint32_t n);   // below 100,000 to BCD
// w halved as a binary value; *shifted_out receives the bit shifted out.
uint32_t EngHalveBcd(uint32_t w, uint32_t* shifted_out);
// The number whose value is the decimal exponent of word: digit word 0 and
// exponent word (both 0 when the exponent is 0).
struct BcdExponentNumber {
  uint32_t digit_word0;
  uint16_t exponent_word;
};
BcdExponentNumber EngExponentToNumber(uint16_t word);
