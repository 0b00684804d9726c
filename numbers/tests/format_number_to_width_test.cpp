// Fitting a number's text to a field width: the digit analysis, and the
// format and digit count FormatNumberToWidth prints with (a recording text
// service stands in for the kernel's display routines, whose texts the
// qvprobe numtext tests check).
#include "numbers/format_number_to_width.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "numbers/obcd_value_services.h"
#include "testing/bcd_literals.h"

namespace {

using qvtest::Num;

// Writes "FORMAT DIGITS" instead of the number.
void RecordFormat(const OBCD&, char* out, int16_t format, uint32_t digits) {
  std::snprintf(out, kObcdTextSize, "%d %u", format, digits);
}

class FormatNumberToWidthTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = ObcdServices();
    ObcdServices().formatText = RecordFormat;
  }
  void TearDown() override { ObcdServices() = saved_; }

  static std::string Printed(const char* x, int width, int16_t format, uint32_t digits) {
    char text[kObcdTextSize] = "unchanged";
    FormatNumberToWidth(Num(x), text, static_cast<uint16_t>(width), format, digits);
    return text;
  }

 private:
  ObcdValueServices saved_{};
};

TEST(NumberDigitsInfo, DigitsExponentCarryAndBoundary) {
  struct Case {
    const char* x;
    bool negative;
    int exponent, exponentDigits, significant, carry, decimals, boundary;
  } cases[] = {
      {"1.23456789", false, 0, 1, 9, kNoRoundingCarry, 8, 0},
      {"-0.00125", true, -3, 1, 3, kNoRoundingCarry, 5, 0},
      {"120000", false, 5, 1, 2, kNoRoundingCarry, -4, 0},
      {"0.99996", false, -1, 1, 5, 4, 5, 0},             // four 9s, then 6: rounding to 4 digits carries
      {"9.994", false, 0, 1, 4, 2, 3, 0},                // three 9s, then 4: rounding to 2 digits carries
      {"9.4", false, 0, 1, 2, kNoRoundingCarry, 1, 0},   // one 9, then 4
      {"9.6", false, 0, 1, 2, 1, 1, 0},                  // one 9, then 6
      {"9.99999999996", false, 1, 1, 1, kNoRoundingCarry, -1, 0},  // shown as 10
      {"9.999999999", false, 0, 1, 10, 10, 9, 0},
      {"9.996E9", false, 9, 1, 4, 3, -6, 1},
      {"-9.99996E-10", true, -10, 2, 6, 5, 15, -1},
      {"1E-100", false, -100, 3, 1, kNoRoundingCarry, 100, -1},
      {"0", false, 0, 1, 1, kNoRoundingCarry, 0, 0},
  };
  for (const Case& c : cases) {
    const NumberDigitsInfo info = AnalyseNumberDigits(Num(c.x));
    EXPECT_TRUE(info.valid) << c.x;
    EXPECT_EQ(info.negative, c.negative) << c.x;
    EXPECT_EQ(info.exponent, c.exponent) << c.x;
    EXPECT_EQ(info.exponentDigits, c.exponentDigits) << c.x;
    EXPECT_EQ(info.significant, c.significant) << c.x;
    EXPECT_EQ(info.carry, c.carry) << c.x;
    EXPECT_EQ(info.decimals, c.decimals) << c.x;
    EXPECT_EQ(info.boundary, c.boundary) << c.x;
  }
  for (const char* x : {"inf", "-inf", "undef", "true", "err7"}) EXPECT_FALSE(AnalyseNumberDigits(Num(x)).valid) << x;
}

TEST(NumberDigitsInfo, SciDigitsThatFit) {
  struct Case {
    const char* x;
    int width, digits;
  } cases[] = {
      {"-5.5E-123", 7, 1},  // the width of sign, point, mark, exponent sign and digits alone
      {"-5.5E-123", 5, -2},
      {"1.5E20", 9, 4},
      {"9.996E9", 7, 2},       // the carry makes the exponent 10: a digit less
      {"-9.99996E-10", 9, 4},  // the carry makes the exponent -9: a digit more
      {"-9.99996E-10", 11, 5}, // six digits would not carry
  };
  for (const Case& c : cases)
    EXPECT_EQ(SciDigitsThatFit(AnalyseNumberDigits(Num(c.x)), c.width), c.digits) << c.x << " in " << c.width;
}

TEST_F(FormatNumberToWidthTest, FormatAndDigitsChosenForTheWidth) {
  struct Case {
    const char* x;
    int width;
    int16_t format;
    uint32_t digits;
    const char* printed;  // format and digits printed with
  } cases[] = {
      {"123.456", 3, 0, 2, "0 2"},          // Fix ignores the width
      {"123.456", 30, 0, 12, "0 12"},
      {"1.23456789", 6, 2, 1, "0 3"},       // a place stays free for a carry when e >= 0
      {"0.123456789", 6, 2, 1, "0 4"},      // none when e < 0
      {"-0.123456789", 6, 3, 2, "0 3"},
      {"1.5", 8, 2, 1, "2 1"},              // fits as it is
      {"12345", 6, 2, 1, "2 1"},
      {"12340", 5, 2, 1, "2 1"},
      {"12345", 5, 2, 1, "1 1"},            // no place left for a carry: Sci
      {"123", 2, 2, 1, "2 0"},              // short integers stay Normal
      {"123.5", 2, 3, 2, "0 0"},
      {"123456789012", 8, 2, 1, "1 3"},     // Normal past exponent 9 becomes Sci, digits cut
      {"123456789012", 30, 3, 2, "1 9"},
      {"0.00125", 10, 2, 1, "1 3"},         // Normal 1 writes exponent -3 in Sci
      {"0.00125", 10, 3, 2, "3 2"},         // Normal 2 positionally
      {"1.234567E-3", 6, 3, 2, "0 4"},
      {"1.234567E-3", 1, 3, 2, "1 1"},      // too small for exponent -3 in Fix
      {"-5.5E-123", 7, 1, 5, "1 1"},        // Sci cut to one digit at its fixed width
      {"1.5E20", 12, 1, 0, "1 7"},          // 0 counts as 10 digits
      {"1.5E20", 12, 1, 4, "1 4"},
      {"9.996E9", 7, 1, 0, "1 2"},
      {"9.996E9", 10, 2, 1, "2 1"},
      {"1234567890", 10, 2, 1, "2 1"},
      {"0", 4, 2, 1, "2 1"},
      {"inf", 3, 2, 1, "2 1"},              // not finite: printed without adaptation
      {"undef", 1, 1, 7, "1 7"},
      {"err3", 1, 3, 2, "3 2"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Printed(c.x, c.width, c.format, c.digits), c.printed)
        << c.x << " width " << c.width << " format " << c.format << " digits " << c.digits;
}

TEST_F(FormatNumberToWidthTest, FormatCodesOutsideZeroToThreeLeaveTheTextEmpty) {
  EXPECT_EQ(Printed("1.5", 8, 4, 1), "");
  EXPECT_EQ(Printed("1.5", 8, -1, 1), "");
}

TEST(FitFormatToWidth, NoSwitchKeepsTheFormat) {
  const NumberDigitsInfo big = AnalyseNumberDigits(Num("123456789012"));
  int16_t format = 2;
  uint32_t digits = 1;
  FitFormatToWidth(big, &format, &digits, 8, true);
  EXPECT_EQ(format, 2);
  EXPECT_EQ(digits, 1u);
  const NumberDigitsInfo wide = AnalyseNumberDigits(Num("12345"));
  FitFormatToWidth(wide, &format, &digits, 4, true);
  EXPECT_EQ(format, 2);
  FitFormatToWidth(wide, &format, &digits, 4);
  EXPECT_EQ(format, 1);
  EXPECT_EQ(digits, 1u);
}

}  // namespace
