// Work numbers of up to 23 significant digits from text and back, for the
// engine's tests: "1.0000000000000000000001", "-5.5E-22", "inf", "-inf".
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "numbers/engine/bcd_records.h"
#include "numbers/engine/engine_digits.h"

namespace enginetest {

// Decimal text becomes a work number and comes back as text, so tests can state 23-digit values
// readably. Work collects the digits, drops leading and trailing zeros, and stores digits and
// exponent separately. Text reverses this and gives names to the kinds that are not finite. Canon
// chains the two, so different spellings of a value compare equal. Unreadable text is reported as
// a test failure and yields a zero.
inline BcdWorkNumber Work(std::string_view text) {
  BcdWorkNumber w = {};
  bool negative = !text.empty() && text[0] == '-';
  if (negative) text.remove_prefix(1);
  if (text == "inf") {
    w.b[0] = 0x40;
    BcdSetWordOf(&w, negative ? 0x6000 : 0x1000);
    return w;
  }
  std::string digits;
  int point = -1;
  int exponent = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      digits += c;
    } else if (c == '.') {
      point = static_cast<int>(digits.size());
    } else if (c == 'E' || c == 'e') {
      exponent = std::atoi(std::string(text.substr(i + 1)).c_str());
      break;
    } else {
      ADD_FAILURE() << "bad work literal " << text;
      return w;
    }
  }
  if (point < 0) point = static_cast<int>(digits.size());
  size_t first = digits.find_first_not_of('0');
  // Zero keeps the all-zero record, so a minus sign in front of it is lost.
  if (first == std::string::npos) return w;  // zero
  // For 0.0456 the digits are 00456, the point is at 1 and the first non-zero digit at 2, so the
  // exponent becomes 1 - 2 - 1 = -2.
  exponent += point - static_cast<int>(first) - 1;
  digits = digits.substr(first);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  if (digits.size() > 23) ADD_FAILURE() << "more than 23 digits in " << text;
  BcdDigits d = 0;
  for (size_t i = 0; i < digits.size() && i < 23; ++i) d |= BcdDigitAt(digits[i] - '0', static_cast<int>(i) + 1);
  BcdStoreDigits(&w, d);
  // For -2E-999 the sum is -999 + 1000 + 5000 = 5001, stored as the word 0x5001.
  BcdSetWordOf(&w, BcdWordOfValue(exponent + 1000 + (negative ? 5000 : 0)));
  return w;
}

// "d1.d2...E+e" with trailing zeros dropped; "0", "inf", "-inf", "undef",
// "errN", or "raw:..." for anything the engine should never leave.
inline std::string Text(const BcdWorkNumber& w) {
  uint8_t kind = w.b[0] >> 4;
  uint16_t word = BcdWordOf(&w);
  if (kind == 0x4) return word >= 0x5000 ? "-inf" : "inf";
  if (kind == 0x8) return "undef";
  if (kind == 0xF) return "err" + std::to_string(word);
  BcdDigits d = BcdLoadDigits(&w);
  if (kind != 0) return "raw";
  // Both parts must be zero, so a zero left with a stray exponent word prints an exponent and
  // fails the comparison.
  if (word == 0 && d == 0) return "0";
  std::string digits;
  for (int p = 1; p <= 23; ++p) digits += static_cast<char>('0' + static_cast<unsigned>((d >> (4 * (23 - p))) & 0xF));
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  bool negative = word >= 0x5000;
  int e = BcdWordValue(negative ? word - 0x5000 : word) - 1000;
  std::string s = negative ? "-" : "";
  s += digits.substr(0, 1);
  if (digits.size() > 1) s += "." + digits.substr(1);
  s += e < 0 ? "E-" : "E+";
  s += std::to_string(e < 0 ? -e : e);
  return s;
}

// The same text for a literal, so tests compare readable strings.
inline std::string Canon(std::string_view text) { return Text(Work(text)); }

}  // namespace enginetest
