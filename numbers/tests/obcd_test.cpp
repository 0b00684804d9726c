// The record byte by byte, constructors, inspectors and integer conversions.
#include "numbers/obcd.h"

#include <gtest/gtest.h>

#include <cstring>

#include "testing/bcd_literals.h"

using qvtest::Bytes;
using qvtest::Hex;
using qvtest::Num;
using qvtest::Text;

namespace {

// Fills all twelve bytes with 0xEE, so an expected image that still shows EE marks a byte the
// operation left alone. A zeroed record would hide a skipped byte.
OBCD Filled() {
  OBCD x;
  std::memset(x.b, 0xEE, sizeof x.b);
  return x;
}

// A finite image has one digit in byte 0, fourteen more in bytes 1 to 7, two zero bytes, then the
// exponent word in BCD, low byte first. The word is 1000 plus the exponent, plus 5000 for a
// negative number: -32768 has exponent 4, so its word 6004 is stored as 04 60. Zero has the word
// 0000, without the bias.
TEST(ObcdRecord, ByteImages) {
  const struct {
    const char* value;
    const char* bytes;
  } cases[] = {
      {"0", "00 00 00 00 00 00 00 00 00 00 00 00"},       {"1", "01 00 00 00 00 00 00 00 00 00 00 10"},
      {"10", "01 00 00 00 00 00 00 00 00 00 01 10"},      {"0.5", "05 00 00 00 00 00 00 00 00 00 99 09"},
      {"-0.5", "05 00 00 00 00 00 00 00 00 00 99 59"},    {"-32768", "03 27 68 00 00 00 00 00 00 00 04 60"},
      {"1E-999", "01 00 00 00 00 00 00 00 00 00 01 00"},  {"-9.99999999999999E999", "09 99 99 99 99 99 99 99 00 00 99 69"},
      {"123456789012345", "01 23 45 67 89 01 23 45 00 00 14 10"},
  };
  for (const auto& c : cases) EXPECT_EQ(Hex(Num(c.value)), Hex(Bytes(c.bytes))) << c.value;

  // Special values: byte 0 and, for infinities and errors, the word only.
  OBCD x = Filled();
  // One record runs through all these setters without a refill, so each image also depends on the
  // calls before it.
  BcdSetPlusInfinity(&x);
  EXPECT_EQ(Hex(x), "40EEEEEEEEEEEEEEEEEE0010");
  BcdSetMinusInfinity(&x);
  EXPECT_EQ(Hex(x), "40EEEEEEEEEEEEEEEEEE0060");
  EXPECT_EQ(BcdSetError(16, &x), 16u);
  EXPECT_EQ(Hex(x), "F0EEEEEEEEEEEEEEEEEE1000");
  // Only byte 0 changes here: the last two bytes still hold 10 00 from error 16 above.
  BcdSetTrue(&x);
  EXPECT_EQ(Hex(x), "90EEEEEEEEEEEEEEEEEE1000");
  BcdSetFalse(&x);
  EXPECT_EQ(x.b[0], 0xA0);
}

TEST(ObcdRecord, ConstantsWriteAllTwelveBytes) {
  const struct {
    void (*set)(OBCD*);
    const char* bytes;
  } cases[] = {
      {BcdSetHalf, "050000000000000000009909"},   {BcdSetInt16Max, "032767000000000000000410"},
      {BcdSetPi, "031415926535898000000010"},     {BcdSetTwoPi, "062831853071796000000010"},
      {BcdSetHalfPi, "015707963267949000000010"}, {BcdSetE, "027182818284590500000010"},
  };
  for (const auto& c : cases) {
    OBCD x = Filled();
    c.set(&x);
    EXPECT_EQ(Hex(x), c.bytes);
  }
}

// Ten needs two digits, so it is stored as digit 1 with exponent 1, word 1001. Eleven is refused:
// the status is 16 and the record itself becomes error 16.
TEST(ObcdRecord, FromDigit) {
  const struct {
    uint16_t n;
    uint16_t status;
    const char* bytes;
  } cases[] = {
      {0, 0, "000000000000000000000000"},  {1, 0, "010000000000000000000010"},
      {9, 0, "090000000000000000000010"},  {10, 0, "010000000000000000000110"},
      {11, 16, "F0EEEEEEEEEEEEEEEEEE1000"},
  };
  for (const auto& c : cases) {
    OBCD x = Filled();
    EXPECT_EQ(BcdFromDigit(c.n, &x), c.status) << c.n;
    EXPECT_EQ(Hex(x), c.bytes) << c.n;
  }
}

TEST(ObcdRecord, ClassifyAndErrorCode) {
  // Byte 0 is 40 for both infinities; the sign is in the last byte, 60 for minus and 10 for plus.
  EXPECT_EQ(BcdClassify(&(const OBCD&)Bytes("40 00 00 00 00 00 00 00 00 00 00 60")), kBcdClassMinusInfinity);
  EXPECT_EQ(BcdClassify(&(const OBCD&)Bytes("40 00 00 00 00 00 00 00 00 00 00 10")), kBcdClassPlusInfinity);
  const struct {
    const char* value;
    uint16_t klass;
  } cases[] = {{"true", 0}, {"false", 1}, {"inf", 2}, {"-inf", 3}, {"-2.5", 4}, {"undef", 5}, {"err9", 240}};
  for (const auto& c : cases) {
    OBCD x = Num(c.value);
    EXPECT_EQ(BcdClassify(&x), c.klass) << c.value;
    EXPECT_EQ(BcdErrorCode(&x), c.klass == 240 ? 9 : 0) << c.value;
  }
  OBCD x = Num("1");
  BcdSetError(0x1234, &x);
  EXPECT_EQ(BcdWordOf(&x), 0x1234);
  EXPECT_EQ(BcdErrorCode(&x), 0x34);  // the low byte of the word
}

// 5000 stands for "no exponent". It lies outside the finite range of -999 to 999, so it cannot be
// mistaken for a real one.
TEST(ObcdRecord, GetExponent) {
  const struct {
    const char* value;
    int exponent;
  } cases[] = {{"0", 0},    {"1", 0},      {"0.5", -1},     {"1E-300", -300}, {"-2.5E99", 99}, {"-123.4", 2},
               {"inf", 5000}, {"-inf", 5000}, {"true", 5000}, {"false", 5000}, {"undef", 5000}, {"err16", 5000}};
  for (const auto& c : cases) {
    OBCD x = Num(c.value);
    EXPECT_EQ(BcdGetExponent(&x), c.exponent) << c.value;
  }
}

TEST(ObcdRecord, GetExponentAtTheEndsOfTheRange) {
  // Host doubles read 1E-999 as zero; the built-in engine's zero test does not.
  QV_REQUIRE_BUILTIN(TestZero);
  OBCD x = Num("1E-999");
  EXPECT_EQ(BcdGetExponent(&x), -999);
  x = Num("-2.5E999");
  EXPECT_EQ(BcdGetExponent(&x), 999);
}

TEST(ObcdRecord, NormalizeOfSpecialValues) {
  OBCD x = Num("true");
  EXPECT_EQ(BcdNormalize(&x), 0);
  EXPECT_EQ(x.b[0], 0x80);
  x = Num("-inf");
  EXPECT_EQ(BcdNormalize(&x), 0);
  EXPECT_EQ(Text(x), "-inf");
  // An error returns its own code as the status and stays in the record, while the other special
  // values here return 0.
  x = Num("err17");
  EXPECT_EQ(BcdNormalize(&x), 17);
  EXPECT_EQ(Text(x), "err17");
}

TEST(ObcdRecord, NormalizeSnapsTheLastDigits) {
  QV_REQUIRE_BUILTIN(Normalize);
  // The last four of the fifteen digits are snapped: 1.2345678998|9991 goes up to 1.2345678999,
  // and below 1.2345678901|0007 loses its tail.
  OBCD x = Num("1.23456789989991");
  EXPECT_EQ(BcdNormalize(&x), 0);
  EXPECT_EQ(Text(x), "1.2345678999E+0");
  x = Num("1.23456789010007");
  BcdNormalize(&x);
  EXPECT_EQ(Text(x), "1.2345678901E+0");
}

TEST(ObcdRecord, FromIntegers) {
  const struct {
    int32_t n;
    const char* bytes;
  } cases16[] = {{0, "000000000000000000000000"},
                 {-32768, "032768000000000000000460"},
                 {32767, "032767000000000000000410"},
                 {-7, "070000000000000000000060"},
                 {100, "010000000000000000000210"}};
  for (const auto& c : cases16) {
    OBCD x = Filled();
    EXPECT_EQ(BcdFromInt16(static_cast<int16_t>(c.n), &x), 0);
    EXPECT_EQ(Hex(x), c.bytes) << c.n;
  }
  OBCD x = Filled();
  // The minimum is written as a subtraction because 2147483648 does not fit a 32-bit int. For the
  // same reason its magnitude cannot be had by negating the argument as an int32_t.
  BcdFromInt32(-2147483647 - 1, &x);
  EXPECT_EQ(Hex(x), "021474836480000000000960");
  BcdFromInt32(2147483647, &x);
  EXPECT_EQ(Hex(x), "021474836470000000000910");
  // The record still holds the digits of 2147483647, so zero has to clear them as well as the
  // word.
  BcdFromInt32(0, &x);
  EXPECT_EQ(Hex(x), "000000000000000000000000");
}

// 32767.9 would truncate to 32767, yet it gives status 16 because the untruncated value is above
// the limit. Values in range are cut toward zero, so -12.9 becomes -12.
TEST(ObcdRecord, ToInt16TestsTheRangeBeforeTruncating) {
  const struct {
    const char* value;
    uint16_t status;
    int16_t out;
  } cases[] = {
      {"32767.9", 16, 99},   {"-32768", 0, -32768}, {"-32768.5", 16, 99}, {"32767", 0, 32767},
      {"12.9", 0, 12},       {"-12.9", 0, -12},     {"0", 0, 0},          {"0.999", 0, 0},
      {"inf", 8, 99},        {"-inf", 8, 99},       {"true", 8, 99},      {"undef", 8, 99},
      {"err17", 17, 99},     {"1E999", 16, 99},
  };
  for (const auto& c : cases) {
    OBCD x = Num(c.value);
    OBCD before = x;
    // 99 is a marker: rows with a nonzero status expect it back, since a failed conversion must
    // not write the output.
    int16_t out = 99;
    EXPECT_EQ(BcdToInt16(&x, &out), c.status) << c.value;
    EXPECT_EQ(out, c.out) << c.value;
    EXPECT_EQ(Hex(x), Hex(before)) << c.value;
  }
}

// -2147483647.9 passes because it is still above the minimum, but -2147483648.5 is already below
// it and gives 16.
TEST(ObcdRecord, ToInt32Limits) {
  const struct {
    const char* value;
    uint16_t status;
    int32_t out;
  } cases[] = {
      {"2147483647", 0, 2147483647}, {"2147483648", 16, 99}, {"-2147483648", 0, -2147483647 - 1},
      {"-2147483648.5", 16, 99},     {"-2147483647.9", 0, -2147483647}, {"-inf", 8, 99}, {"err3", 3, 99},
  };
  for (const auto& c : cases) {
    OBCD x = Num(c.value);
    int32_t out = 99;
    EXPECT_EQ(BcdToInt32(&x, &out), c.status) << c.value;
    EXPECT_EQ(out, c.out) << c.value;
  }
}

}  // namespace
