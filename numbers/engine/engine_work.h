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
#include "numbers/engine/engine_dispatch.h"

// ---- Inline building blocks of the slot routines -------------------------

// True when the current table's slot holds the built-in routine given: a
// routine that needs that slot may then run it directly, which is what the
// slot's dispatch function would call, without the cost of the dispatch.
// builtin is the built-in table's own routine for the slot, so while the
// built-in table is current the answer is known without reading the table.
template <typename Fn>
bool BcdSlotRunsBuiltin(Fn BcdEngineTable::*slot, Fn builtin) {
  if (BcdBuiltinTableCurrent()) [[likely]] return true;
  const BcdEngineTable* table = BcdCurrentEngineTable();
  return table != nullptr && table->*slot == builtin;
}

// Slot 22 on a word: 0 stays 0, a word below 0x5000 gains 0x5000, any other
// loses it. Without branches: the signs of the numbers met are random.
inline uint16_t BcdNegatedWord(uint16_t w) {
  uint16_t delta = w < 0x5000 ? 0x5000 : static_cast<uint16_t>(0x10000 - 0x5000);
  return static_cast<uint16_t>(w + (w != 0 ? delta : 0));
}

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
// zeros move up (exponent down, possibly into zero). Both moves are one
// shift by z positions (z = -1 for a tens digit), so random operands do not
// cost a mispredicted branch.
[[gnu::always_inline]] inline void BcdNormalizeInto(BcdWorkNumber* x, BcdDigits d, int w) {
  bool tens = (d >> 92) != 0;
  if (d == 0 || (!tens && (w == 0 || w == 5000))) {
    BcdWorkZero(x);
    return;
  }
  int z = BcdLeadingZeroPositions(d) - 1;
  d = tens ? d >> 4 : (d << (4 * z)) & kBcdDigitsMask;
  w -= z;
  if (w >= 2000 && w <= 5000) [[unlikely]] {
    if (!tens) {
      BcdWorkZero(x);
      return;
    }
    BcdStoreDigits(x, d);  // the shifted digits stay
    BcdWorkInfinity(x, false);
    return;
  }
  if (tens && w >= 7000) [[unlikely]] {
    BcdStoreDigits(x, d);
    BcdWorkInfinity(x, true);
    return;
  }
  if (!tens && w <= 0) [[unlikely]] {
    BcdWorkZero(x);
    return;
  }
  BcdStoreDigits(x, d);
  BcdSetWordOf(x, BcdWordOfValue(w));
}

// Slots 27 and 1 of the built-in engine in one step: w rounded to 15 digits
// when it is finite, then stored as an OBCD (bytes 8 and 9 zero). The bytes
// are those that rounding w in place and packing it leave.
[[gnu::always_inline]] inline void BcdRoundPack(const BcdWorkNumber* w, OBCD* x) {
  BcdWorkNumber rounded;
  if (BcdKindOf(w) == kBcdKindFinite) {
    uint16_t word = BcdWordOf(w);
    BcdDigits d = BcdLoadDigits(w);
    if (BcdIsZeroParts(word, d)) [[unlikely]] {
      std::memset(x->b, 0, sizeof x->b);
      return;
    }
    BcdNormalizeInto(&rounded, BcdAddDigits(d, BcdDigitAt(5, 16)), BcdWordValue(word));
    w = &rounded;
  }
  std::memcpy(x->b, w->b, 8);
  x->b[8] = 0;
  x->b[9] = 0;
  BcdSetWordOf(x, BcdWordOf(w));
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
