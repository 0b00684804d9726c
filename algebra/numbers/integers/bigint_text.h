// Big integers to and from decimal text and the output buffer. Conversions
// pass through base 100 (two decimal digits a byte). A counted text is a
// 16-bit length followed by that many bytes, on the algebra heap.
#pragma once

#include <cstdint>

#include "algebra/numbers/integers/bigint.h"

struct CasCountedText {
  uint16_t length;
  // length bytes follow
};

inline uint8_t* CasCountedBytes(CasCountedText* t) { return reinterpret_cast<uint8_t*>(t) + 2; }
inline const uint8_t* CasCountedBytes(const CasCountedText* t) { return reinterpret_cast<const uint8_t*>(t) + 2; }
CasCountedText* CasNewCountedText(uint32_t length);

// The value of a text of ASCII digits (leading zeros skipped; reading stops
// at the first byte that is not a digit); 613 digits or more overflow.
BigInt* BigIntFromDecimalText(const char* digits);
// Digits most significant first (consumed).
BigInt* BigIntFromCountedDecimal(CasCountedText* digits);
// Digits most significant first, without sign; consumes b.
CasCountedText* BigIntToCountedDecimal(BigInt* b);
// Characters of b's decimal text, a '-' included; b is only read.
uint32_t BigIntDecimalLength(const BigInt* b);
// Appends '-' and the digits through the output buffer; consumes b; returns the new end.
char* BigIntAppendText(BigInt* b, char* position);
// The same without counting toward the output buffer's character total.
char* BigIntAppendTextUncounted(BigInt* b, char* position);
// Base-100 digits, least significant first (consumes b) / their value (consumes them).
CasCountedText* BigIntToBase100(BigInt* b);
BigInt* BigIntFromBase100(CasCountedText* digits);
