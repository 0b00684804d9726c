// Decimal text to OBCD (rounded to 15 digits, halves away from zero) and back.
#include "numbers/obcd_text.h"

#include <gtest/gtest.h>

#include "testing/bcd_literals.h"

using qvtest::Hex;
using qvtest::Text;

namespace {

// Rounding looks at the whole text once: 9.99999999999999|49999 stays down, though rounding to
// sixteen digits first would carry it to 10. The range is judged after rounding, so
// 9.999999999999995E-1000 becomes 1E-999 while 9.9E-1000 becomes zero. Exponents too long for a
// 64-bit integer still end as infinity or zero.
TEST(ObcdText, ReadsDecimalTextRoundedToFifteenDigits) {
  const struct {
    const char* text;
    const char* value;
  } cases[] = {
      {"1.5", "1.5E+0"},
      {"-1.5", "-1.5E+0"},
      {"2E-300", "2E-300"},
      {".5", "5E-1"},
      {"7.", "7E+0"},
      {"+3e4", "3E+4"},
      {"-0", "0E+0"},
      {"000.000", "0E+0"},
      {"0.0000000000000000000000123", "1.23E-23"},
      {"00120.0500", "1.2005E+2"},
      {"123456789012345678", "1.23456789012346E+17"},
      {"-123456789012344999", "-1.23456789012345E+17"},
      {"9.999999999999995", "1E+1"},
      {"9.9999999999999949999", "9.99999999999999E+0"},
      {"0.5E1000", "5E+999"},
      {"9.99999999999999E999", "9.99999999999999E+999"},
      {"9.999999999999995E999", "inf"},
      {"-1E1000", "-inf"},
      {"1E-999", "1E-999"},
      {"9.9E-1000", "0E+0"},
      {"9.999999999999995E-1000", "1E-999"},
      {"1E99999999999999999999", "inf"},
      {"1E-99999999999999999999", "0E+0"},
  };
  for (const auto& c : cases) {
    OBCD x;
    ASSERT_TRUE(BcdFromDecimalText(c.text, &x)) << c.text;
    EXPECT_EQ(Text(x), c.value) << c.text;
  }
  OBCD zero;
  // Zero has a single image: the sign and the exponent of the text are both dropped.
  ASSERT_TRUE(BcdFromDecimalText("-0.0E5", &zero));
  EXPECT_EQ(Hex(zero), "000000000000000000000000");
}

TEST(ObcdText, RejectsMalformedTextAndLeavesTheRecord) {
  const char* bad[] = {"", "-", "+", ".", "1e", "1e+", "1..2", "1.2.3", "abc", "1 2", " 1", "0x10",
                       "1e5x", "--1", "inf", "1,5", "e5", "1E5.5"};
  for (const char* text : bad) {
    // Starting from 42 shows that a rejected text leaves the old value in place.
    OBCD x = qvtest::Num("42");
    EXPECT_FALSE(BcdFromDecimalText(text, &x)) << "'" << text << "'";
    EXPECT_EQ(Text(x), "4.2E+1") << text;
  }
}

TEST(ObcdText, SpecialWordsRoundTrip) {
  const char* words[] = {"inf", "-inf", "undef", "true", "false", "err0", "err16", "err255"};
  for (const char* word : words) {
    OBCD x;
    ASSERT_TRUE(BcdFromText(word, &x)) << word;
    EXPECT_EQ(Text(x), word);
  }
  // The words are case-sensitive, infinity takes no plus sign, and error codes stop at 255.
  const char* bad[] = {"err", "err-1", "err256", "err1x", "Inf", "+inf", "nan"};
  for (const char* word : bad) {
    OBCD x;
    EXPECT_FALSE(BcdFromText(word, &x)) << word;
  }
}

TEST(ObcdText, WritesFiniteNumbersWithoutTrailingZeros) {
  char text[8];
  OBCD x = qvtest::Num("-1.23456789012345E-999");
  // The result is the full length of 22, not the number of characters stored. The eight-byte
  // buffer receives seven characters and the terminator.
  EXPECT_EQ(BcdToText(&x, text, sizeof text), 22u);
  EXPECT_STREQ(text, "-1.2345");  // cut to the buffer
  EXPECT_EQ(Text(x), "-1.23456789012345E-999");
}

}  // namespace
