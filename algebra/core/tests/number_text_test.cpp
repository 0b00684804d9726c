// Number texts: reading tokenised numbers, and the Normal, Fix, Sci, full,
// width-fitted and complex display texts.
#include "algebra/core/output/number_text.h"

#include <gtest/gtest.h>

#include <string>

#include "storage/objects/calc_text.h"
#include "numbers/obcd.h"
#include "numbers/obcd_text.h"

namespace {

// A literal that cannot be read fails the test here, so a mistyped table entry is not blamed on
// the formatter.
OBCD NumberOf(const char* text) {
  OBCD x;
  EXPECT_TRUE(BcdFromText(text, &x)) << text;
  return x;
}

// The text with the two-byte characters written readably: E for the
// exponent mark, + and - for the display signs, i, inf, and ~ for the
// overflow mark.
std::string ReadableText(const char* text) {
  std::string out;
  for (const char* p = text; *p != '\0'; ++p) {
    auto c = static_cast<uint8_t>(*p);
    // Looking one byte ahead stays within the text: at the last character, p[1] is the terminator,
    // which matches none of the pairs.
    auto t = static_cast<uint8_t>(p[1]);
    if (c == 0xEE && t == 0x03) out += 'E';
    else if (c == 0xEC && t == 0xEA) out += '+';
    else if (c == 0xEC && t == 0xEB) out += '-';
    else if (c == 0xEE && t == 0x01) out += 'i';
    else if (c == 0xEE && t == 0x05) out += "inf";
    else if (c == 0xEE && t == 0x8F) out += '~';
    else {
      // An unmatched byte is copied as it is. The continue skips the extra step below, which is
      // meant only for pairs whose second byte has been used up.
      out += static_cast<char>(c);
      continue;
    }
    ++p;
  }
  return out;
}

// The value is compared as plain text from BcdToText, so special values such as inf, undef or an
// error code can stand in the same table as ordinary numbers.
std::string ReadTokens(const char* tokens) {
  OBCD x;
  EXPECT_EQ(TextToObcd(tokens, &x), 1u);
  char text[48];
  BcdToText(&x, text, sizeof text);
  return text;
}

// Range is judged on the normalised value, not on the typed exponent: 9.99E999 still fits, but
// 10E999 is 1E1000 and reads as infinity, and 0.1E-999 falls below the range and reads as zero. A
// missing mantissa before the exponent mark counts as 1, while an empty text is 0.
TEST(NumberTextTest, ReadsTokenisedNumbers) {
  struct Case {
    const char* tokens;
    const char* value;
  } const cases[] = {
      {"-1.5\xE4\x04-3", "-1.5E-3"},
      {"\xE4\x04" "5", "1E+5"},
      {"0.000", "0E+0"},
      {"000", "0E+0"},
      {"", "0E+0"},
      {"1\xE4\x04" "1000", "inf"},
      {"-1\xE4\x04" "1000", "-inf"},
      {"1\xE4\x04-1000", "0E+0"},
      {"0\xE4\x04" "5", "0E+0"},
      {"123.45", "1.2345E+2"},
      {"0.00123", "1.23E-3"},
      {"1234567890123456789", "1.23456789012345E+18"},  // further digits dropped
      {"9.99\xE4\x04" "999", "9.99E+999"},
      {"10\xE4\x04" "999", "inf"},
      {"0.1\xE4\x04-999", "0E+0"},
      {"1\xE4\x04" "0005", "1E+5"},  // leading exponent zeros ignored
      {"--2", "-2E+0"},
      {"\xEC\xEB" "2\xE4\x04\xEC\xEA" "3", "-2E+3"},
      {" +7\n", "7E+0"},
      {"\xE4\x02", "3.1415926535898E+0"},
      {"\xE4\x03", "2.71828182845905E+0"},
      {"-\xE4\x01", "-inf"},
      {"\xE4\x01", "inf"},
      {"\xE4\x06", "false"},
      {"\xE4\x07", "true"},
      {"\xE4\x08", "undef"},
      {"\xE4\x0B", "err31"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadTokens(c.tokens), c.value) << ReadableText(c.tokens);
}

TEST(NumberTextTest, DisplayFormats) {
  // kNormal2 and kNormal3 are the same function called with 2 and 3, which moves the point where
  // small numbers change to exponent form: 0.001 is "1E-3" with 2 and "0.001" with 3. The digits
  // column is used only by kFix and kSci.
  enum Format { kNormal2, kNormal3, kFix, kSci, kFull };
  struct Case {
    Format format;
    int digits;
    const char* value;
    const char* text;
  } const cases[] = {
      {kNormal2, 0, "0.333333333333333", "0.3333333333"},
      {kNormal2, 0, "0.001", "1E-3"},
      {kNormal3, 0, "0.001", "0.001"},
      {kNormal3, 0, "1E-10", "1E-10"},
      {kNormal2, 0, "0.01", "0.01"},
      {kNormal2, 0, "12345678901", "1.23456789E+10"},
      {kNormal2, 0, "1234567890", "1234567890"},
      {kNormal2, 0, "-2.5", "-2.5"},
      {kNormal2, 0, "0", "0"},
      {kNormal2, 0, "0.99999999999999", "1"},
      {kNormal2, 0, "9.99999999999E999", "9.999999999E+999"},  // rounding would overflow: cut
      {kNormal2, 0, "1E-999", "1E-999"},
      {kNormal2, 0, "inf", "inf"},
      {kNormal2, 0, "-inf", "-inf"},
      {kNormal2, 0, "undef", "Undefined"},
      {kNormal2, 0, "true", "TRUE"},
      {kNormal2, 0, "false", "FALSE"},
      {kNormal2, 0, "err15", "Error"},
      {kNormal2, 0, "err31", ""},
      {kFix, 2, "1.5", "1.50"},
      {kFix, 0, "2.5", "3."},
      {kFix, 2, "-0.001", "0.00"},
      {kFix, 2, "0", "0.00"},
      {kFix, 3, "0.0456", "0.046"},
      {kFix, 2, "99.999", "100.00"},
      {kFix, 2, "12345678901", "1.23456789E+10"},
      {kFix, 9, "3.14159265358979", "3.141592654"},
      {kFix, 2, "-7", "-7.00"},
      {kSci, 3, "1234", "1.23E+3"},
      {kSci, 3, "1", "1.00E+0"},
      {kSci, 1, "5", "5E+0"},
      {kSci, 0, "2", "2.000000000E+0"},
      {kSci, 2, "-0.00456", "-4.6E-3"},
      {kSci, 3, "0", "0.00E+0"},
      {kFull, 0, "0.333333333333333", "0.333333333333333"},
      {kFull, 0, "1E10", "1E+10"},
      {kFull, 0, "0.001", "1E-3"},
      {kFull, 0, "123.456", "123.456"},
  };
  // Normal shows at most ten digits, so 0.99999999999999 rounds to "1". Fix drops the sign of a
  // value that rounds to zero (-0.001 gives "0.00"), keeps the point with no decimals ("3."), and
  // falls back to exponent form for 12345678901. Sci with 0 digits shows ten. Full keeps all
  // fifteen.
  for (const Case& c : cases) {
    OBCD x = NumberOf(c.value);
    char out[kNumberTextSize];
    uint32_t r = 0;
    switch (c.format) {
      case kNormal2: r = ObcdToTextNormal(&x, out, 2); break;
      case kNormal3: r = ObcdToTextNormal(&x, out, 3); break;
      case kFix: r = ObcdToTextFix(&x, out, c.digits); break;
      case kSci: r = ObcdToTextSci(&x, out, c.digits); break;
      case kFull: r = ObcdToTextFull(&x, out); break;
    }
    EXPECT_EQ(r, 1u);
    EXPECT_EQ(ReadableText(out), c.text) << c.value << " format " << c.format << " digits " << c.digits;
  }
}

// The full text holds every digit of these values, so reading it back must restore them exactly.
// This also requires the reader to accept the signs and the exponent mark that the formatter
// writes.
TEST(NumberTextTest, ReadingBackTheDisplayTextGivesTheRoundedValue) {
  const char* values[] = {"1.5", "-0.000123", "123456789012345", "-9.87654321E-300", "4E999", "0.5"};
  for (const char* v : values) {
    OBCD x = NumberOf(v);
    char out[kNumberTextSize];
    ObcdToTextFull(&x, out);
    OBCD back;
    TextToObcd(out, &back);
    char a[48], b[48];
    BcdToText(&x, a, sizeof a);
    BcdToText(&back, b, sizeof b);
    EXPECT_STREQ(a, b) << v;
  }
}

// Digits are given up until the text fits: -0.333333333333333 in width 8 keeps five decimals,
// because the sign, the zero and the point take three places. A word cannot be rounded, so
// "Undefined" in width 4 is cut to three letters and the overflow mark.
TEST(NumberTextTest, WidthFittedTexts) {
  struct Case {
    const char* value;
    uint16_t width;
    uint16_t format;
    uint16_t digits;
    const char* text;
  } const cases[] = {
      {"123456789", 6, 2, 0, "1E+8"},
      {"-123456789", 8, 2, 0, "-1.23E+8"},
      {"1.5", 6, 2, 0, "1.5"},
      {"-0.333333333333333", 8, 2, 0, "-0.33333"},
      {"0.333333333333333", 8, 2, 0, "0.333333"},
      {"42", 6, 0, 2, "42"},
      {"0.001", 8, 0, 2, "1E-3"},
      {"1234.5678", 6, 1, 3, "1.2E+3"},
      {"undef", 4, 2, 0, "Und~"},
      {"-7", 6, 2, 0, "-7"},
  };
  for (const Case& c : cases) {
    OBCD x = NumberOf(c.value);
    char out[kNumberTextSize];
    ObcdToTextFormatted(&x, out, c.width, c.format, c.digits);
    EXPECT_EQ(ReadableText(out), c.text) << c.value << " width " << c.width;
    // The width is measured in characters and not in bytes: a two-byte character such as the
    // exponent mark counts once, so strlen would give too large a number here.
    EXPECT_LE(TextCharCount(out), static_cast<int32_t>(c.width)) << c.value;
  }
}

// An imaginary part of 1 or -1 loses its digit after a real part ("3-i"), but -1 on its own stays
// "-1i". A zero part is left out. If either part is undefined or an error, that word replaces the
// whole text.
TEST(NumberTextTest, ComplexTexts) {
  struct Case {
    const char* re;
    const char* im;
    const char* text;
  } const cases[] = {
      {"3", "1", "3+i"},        {"3", "-1", "3-i"},       {"3", "2", "3+2i"},     {"3", "-2.5", "3-2.5i"},
      {"0", "1", "i"},          {"0", "-1", "-1i"},       {"0", "2", "2i"},       {"4", "0", "4"},
      {"undef", "2", "Undefined"}, {"1", "err16", "Error"},
  };
  for (const Case& c : cases) {
    CBCD z{NumberOf(c.re), NumberOf(c.im)};
    // Both parts are written into one buffer, so it has room for two number texts.
    char out[2 * kNumberTextSize];
    ComplexToTextNormal(&z, out, 2);
    EXPECT_EQ(ReadableText(out), c.text) << c.re << " " << c.im;
  }
  CBCD z{NumberOf("1.25"), NumberOf("-2")};
  char out[2 * kNumberTextSize];
  ComplexToTextFix(&z, out, 1);
  // Each part is rounded by itself to one decimal: 1.25 becomes 1.3 and -2 becomes -2.0, whose own
  // minus sign joins the two parts.
  EXPECT_EQ(ReadableText(out), "1.3-2.0i");
}

}  // namespace
