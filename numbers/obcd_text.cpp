// Conversions between decimal text and OBCD numbers.
#include "numbers/obcd_text.h"

#include <cstdio>
#include <cstring>

#include "numbers/engine/obcd_digits.h"
#include "numbers/obcd.h"

namespace {

constexpr int kDigits = 15;
// Explicit exponents are held within this bound, far outside every range
// that matters, so that no digit string can overflow the arithmetic.
constexpr long kExponentBound = 100000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool BcdFromDecimalText(std::string_view text, OBCD* out) {
  size_t i = 0, n = text.size();
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  // Significant digits (leading zeros skipped), one beyond the fifteen kept
  // to decide the rounding, and the exponent of the first one.
  char digits[kDigits + 2] = {};
  int count = 0;
  // The first significant digit: its 1-based index among the integer digits,
  // or its (negative) exponent when it lies in the fraction.
  long first_at = 0;
  bool first_in_fraction = false;
  long fraction_position = 0;
  bool seen_digit = false, seen_point = false;
  long integer_digits = 0;
  for (; i < n; ++i) {
    char c = text[i];
    if (c == '.' && !seen_point) {
      seen_point = true;
      continue;
    }
    if (!IsDigit(c)) break;
    seen_digit = true;
    if (seen_point) {
      --fraction_position;
    } else {
      ++integer_digits;
    }
    // Leading zeros move the position counters above but are not stored, so in "0.05" the 5
    // arrives with fraction_position -2.
    if (count == 0 && c == '0') continue;
    if (count == 0) {
      first_in_fraction = seen_point;
      // In "123.4" the 1 gets index 1 and integer_digits ends at 3, so its exponent is 3 - 1 = 2;
      // a fraction position already is the exponent.
      first_at = seen_point ? fraction_position : integer_digits;
    }
    // The sixteenth digit alone decides the rounding, because halves go away from zero; later
    // digits only count towards the position.
    if (count <= kDigits) digits[count++] = c;
  }
  if (!seen_digit) return false;

  long exponent = 0;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool exponent_negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) exponent_negative = text[i++] == '-';
    if (i >= n || !IsDigit(text[i])) return false;
    // The bound is tested before each step, so the value can reach 999999; further digits are
    // consumed without effect.
    for (; i < n && IsDigit(text[i]); ++i)
      if (exponent < kExponentBound) exponent = exponent * 10 + (text[i] - '0');
    if (exponent_negative) exponent = -exponent;
  }
  if (i != n) return false;

  // All digits were zero: sign and exponent are dropped, so "-0E5" gives plain zero.
  if (count == 0) {
    BcdSetZero(out);
    return true;
  }
  // The decimal exponent of the first significant digit.
  long e = (first_in_fraction ? first_at : integer_digits - first_at) + exponent;

  // Padding includes the rounding place, so a number of 15 significant digits or fewer never
  // rounds up.
  for (int d = count; d <= kDigits; ++d) digits[d] = '0';
  bool round_up = digits[kDigits] >= '5';
  digits[kDigits] = '\0';
  if (round_up) {
    int d = kDigits - 1;
    for (; d >= 0 && digits[d] == '9'; --d) digits[d] = '0';
    if (d >= 0) {
      ++digits[d];
    } else {
      // All fifteen digits were 9 and are now 0, so the number becomes 1 with the exponent one
      // higher.
      digits[0] = '1';
      ++e;
    }
  }
  // Tested after rounding, since a carry can lift the exponent from 999 to 1000.
  if (e > 999) {
    // Clears the record first because the infinity setters leave most bytes alone.
    BcdSetZero(out);
    if (negative) {
      BcdSetMinusInfinity(out);
    } else {
      BcdSetPlusInfinity(out);
    }
    return true;
  }
  if (e < -999) {
    BcdSetZero(out);
    return true;
  }
  BcdObcdFromDigits(digits, static_cast<int>(e + 1), negative, out);
  return true;
}

bool BcdFromText(std::string_view text, OBCD* out) {
  OBCD value = {};
  if (text == "inf") {
    BcdSetPlusInfinity(&value);
  } else if (text == "-inf") {
    BcdSetMinusInfinity(&value);
  } else if (text == "undef") {
    BcdSetUndefined(&value);
  } else if (text == "true") {
    BcdSetTrue(&value);
  } else if (text == "false") {
    BcdSetFalse(&value);
  } else if (text.substr(0, 3) == "err") {
    std::string_view digits = text.substr(3);
    // Five digits give at most 99999, which code holds without overflow, before the tighter test
    // against 0xFFFF.
    if (digits.empty() || digits.size() > 5) return false;
    uint32_t code = 0;
    for (char c : digits) {
      if (!IsDigit(c)) return false;
      code = code * 10 + static_cast<uint32_t>(c - '0');
    }
    if (code > 0xFFFF) return false;
    BcdSetError(code, &value);
  } else if (!BcdFromDecimalText(text, &value)) {
    return false;
  }
  *out = value;
  return true;
}

void BcdToHex(const OBCD* x, char out[25]) {
  static const char kHex[] = "0123456789ABCDEF";
  for (int i = 0; i < 12; ++i) {
    out[2 * i] = kHex[x->b[i] >> 4];
    out[2 * i + 1] = kHex[x->b[i] & 0xF];
  }
  out[24] = '\0';
}

size_t BcdToText(const OBCD* x, char* out, size_t size) {
  char text[48];
  switch (BcdClassify(x)) {
    case kBcdClassTrue: std::strcpy(text, "true"); break;
    case kBcdClassFalse: std::strcpy(text, "false"); break;
    case kBcdClassPlusInfinity: std::strcpy(text, "inf"); break;
    case kBcdClassMinusInfinity: std::strcpy(text, "-inf"); break;
    case kBcdClassUndefined: std::strcpy(text, "undef"); break;
    case kBcdClassError: std::snprintf(text, sizeof text, "err%u", BcdErrorCode(x)); break;
    default: {
      static const char kHex[] = "0123456789ABCDEF";
      char* p = text;
      // A word of 0x5000 or more carries the minus sign, as 0x6000 does for -1.
      if (BcdWordOf(x) >= 0x5000) *p++ = '-';
      *p++ = kHex[x->b[0] & 0xF];
      char* point = p;
      *p++ = '.';
      // Starting on the first digit means that with no later non-zero digit the point is cut too,
      // giving "3E+0".
      char* last_nonzero = point - 1;
      for (int d = 2; d <= kDigits; ++d) {
        // Digit 2 is the high half of byte 1, digit 3 its low half, and digit 15 the low half of
        // byte 7.
        uint8_t byte = x->b[d / 2];
        uint8_t nibble = d % 2 == 0 ? byte >> 4 : byte & 0xF;
        *p = kHex[nibble];
        if (nibble != 0) last_nonzero = p;
        ++p;
      }
      p = last_nonzero + 1;
      std::snprintf(p, 16, "E%+d", BcdGetExponent(x));
      break;
    }
  }
  // The full length is returned even when the copy is cut, so a result of size or more tells of
  // truncation; size 0 writes nothing.
  size_t length = std::strlen(text);
  if (size > 0) {
    size_t kept = length < size ? length : size - 1;
    std::memcpy(out, text, kept);
    out[kept] = '\0';
  }
  return length;
}
