// Building an OBCD from a string of decimal digits, and the four-digit BCD
// form of exponent words.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

// Clears all 12 bytes of out; when digits is exactly "0" out stays zero.
// Otherwise the digits become d1, d2, ... (at most 15 are used; callers pass
// up to 13) and the exponent word becomes the BCD of k + 999, plus 0x5000
// when negative is non-zero. The value is 0.digits × 10^k. Returns 0.
uint32_t BcdObcdFromDigits(const char* digits, int k, int negative, OBCD* out);

// The four BCD digits of v (0 to 9999) as a 16-bit word, thousands on top.
inline uint16_t BcdWordFromDecimal(unsigned v) {
  return static_cast<uint16_t>(((v / 1000) % 10) << 12 | ((v / 100) % 10) << 8 | ((v / 10) % 10) << 4 | (v % 10));
}

// The decimal value of a word's four BCD digits.
inline unsigned BcdDecimalFromWord(uint16_t word) {
  return ((word >> 12) & 0xF) * 1000u + ((word >> 8) & 0xF) * 100u + ((word >> 4) & 0xF) * 10u + (word & 0xF);
}
