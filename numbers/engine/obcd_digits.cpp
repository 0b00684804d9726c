#include "numbers/engine/obcd_digits.h"

#include <cstring>

uint32_t BcdObcdFromDigits(const char* digits, int k, int negative, OBCD* out) {
  std::memset(out->b, 0, sizeof out->b);
  if (std::strcmp(digits, "0") == 0) return 0;
  // Digit i (0-based) is d(i+1): d1 in the low nibble of byte 0, then two a
  // byte from byte 1 on, the earlier digit in the high nibble. The record
  // holds 15 digits; anything beyond is not stored.
  for (int i = 0; digits[i] != '\0' && i < 15; ++i) {
    uint8_t value = static_cast<uint8_t>((digits[i] - '0') & 0xF);
    if (i == 0) {
      out->b[0] = value;
    } else {
      int at = 1 + (i - 1) / 2;
      out->b[at] |= (i % 2 == 1) ? static_cast<uint8_t>(value << 4) : value;
    }
  }
  uint16_t word = BcdWordFromDecimal(static_cast<unsigned>(k + 999));
  if (negative != 0) word = static_cast<uint16_t>(word + 0x5000);
  BcdSetWordOf(out, word);
  return 0;
}
