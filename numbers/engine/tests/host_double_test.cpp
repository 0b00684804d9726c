// Engine mode 0: the host-double routines behind every dispatch function.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>

#include "numbers/engine/engine_dispatch.h"
#include "numbers/engine/host_double.h"
#include "numbers/engine/obcd_digits.h"
#include "testing/bcd_literals.h"

using qvtest::Hex;
using qvtest::Num;
using qvtest::Packed;
using qvtest::Text;
using qvtest::Work;

namespace {

// Dispatch functions are called with mode 0 in force, and their results are compared as record
// text or raw bytes. The Slot helpers turn literals into work numbers, run one function in place
// and pack the first operand again, so an error shows up as text such as err16. The tests without
// the fixture call the conversion helpers and the routine table directly. The expected values
// follow from working in doubles: thirteen digits, and operands beyond the double range that act
// as infinities.
class HostDouble : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each TEST_F, so the guard is in place before the test body
  // starts.
  qvtest::EngineModeGuard mode_{0};
};

// Runs a one-operand work slot on x through its dispatch function.
std::string Slot(uint32_t (*slot)(BcdWorkNumber*), const char* x) {
  BcdWorkNumber w = Work(Num(x));
  slot(&w);
  return Text(Packed(w));
}
std::string Slot(uint32_t (*slot)(BcdWorkNumber*, uint16_t), const char* x, uint16_t n) {
  BcdWorkNumber w = Work(Num(x));
  slot(&w, n);
  return Text(Packed(w));
}
// B is deduced from the function passed in, so a slot fits whether its second operand is const or
// not.
template <typename B>
std::string Slot(uint32_t (*slot)(BcdWorkNumber*, B*), const char* x, const char* y) {
  BcdWorkNumber a = Work(Num(x)), b = Work(Num(y));
  slot(&a, &b);
  return Text(Packed(a));
}

TEST(HostDoubleTable, EverySlotWithADispatchFunctionHasARoutine) {
  // Slots without a dispatch function, and 65 and 66, which always run the
  // built-in engine.
  const std::set<int> without = {29, 36, 37, 41, 46, 63, 64, 65, 66};
  // The copy treats the table as 67 consecutive pointers indexed by slot number, so the table must
  // be at least that long and hold nothing else in between.
  void* entries[67];
  std::memcpy(entries, BcdHostDoubleTable(), sizeof entries);
  for (int slot = 0; slot < 67; ++slot) {
    // These slots are skipped, not required to be null, so giving one a routine does not fail the
    // test.
    if (without.count(slot) != 0) continue;
    EXPECT_NE(entries[slot], nullptr) << "slot " << slot;
  }
}

TEST(HostDoubleText, RecordsAreReadThroughTheirFullDigitText) {
  char text[80];
  // The mantissa is padded to fifteen digits, an exponent of 0 is left out, and zero is a bare 0.
  const struct {
    const char* value;
    const char* text;
  } cases[] = {
      {"1.5E-3", "1.50000000000000E-3"},
      {"-25", "-2.50000000000000E1"},
      {"1", "1.00000000000000"},
      {"0", "0"},
      {"-1.23456789012345E-999", "-1.23456789012345E-999"},
      {"9E999", "9.00000000000000E999"},
  };
  for (const auto& c : cases) {
    OBCD x = Num(c.value);
    BcdObcdToText(&x, text);
    EXPECT_STREQ(text, c.text) << c.value;
  }
  BcdWorkNumber w = Work(Num("-25"));
  // Digit 23 exists in a work number but not in a packed record, so its appearance in the text
  // proves that the work digits are read directly.
  w.b[11] = 0x07;  // d23
  BcdWorkToText(&w, text);
  EXPECT_STREQ(text, "-2.5000000000000000000007E1");
}

TEST(HostDoubleText, DoublesAreWrittenWithThirteenDigits) {
  BcdWorkNumber w;
  // The filler makes a byte that the conversion fails to write visible in the comparisons below.
  std::memset(w.b, 0xEE, sizeof w.b);
  BcdWorkFromDouble(-1.0 / 3.0, &w);
  // One zero half-byte for the kind and thirteen threes come first. The last two bytes are the
  // word, low byte first: 0x5999 is 5000 for the minus sign plus 999 for exponent -1.
  EXPECT_EQ(Hex(Packed(w)), "033333333333330000009959");
  EXPECT_EQ(w.b[8], 0);
  EXPECT_EQ(w.b[14], 0xEE);  // spare bytes are left alone
  BcdWorkFromDouble(HUGE_VAL, &w);
  EXPECT_EQ(Text(Packed(w)), "inf");
  BcdWorkFromDouble(-HUGE_VAL, &w);
  EXPECT_EQ(Text(Packed(w)), "-inf");
  BcdWorkFromDouble(0.0, &w);
  EXPECT_EQ(Hex(Packed(w)), "000000000000000000000000");
  // The smallest positive double still has to come out as a number, not as zero.
  BcdWorkFromDouble(5e-324, &w);
  EXPECT_EQ(Text(Packed(w)), "4.940656458412E-324");

  OBCD x;
  std::memset(x.b, 0xEE, sizeof x.b);
  BcdObcdFromDouble(1e308, &x);
  EXPECT_EQ(Hex(x), "010000000000000000000813");
  BcdObcdFromDouble(0.0, &x);
  EXPECT_EQ(Hex(x), "000000000000000000000000");
}

TEST(ObcdFromDigits, PacksDigitsAndTheExponentWord) {
  OBCD x;
  std::memset(x.b, 0xEE, sizeof x.b);
  // A zero digit string gives the all-zero record, whatever point position and sign come with it.
  BcdObcdFromDigits("0", 5, 1, &x);
  EXPECT_EQ(Hex(x), "000000000000000000000000");
  // The second argument counts the digits before the point, so the stored exponent is one less: 3
  // gives exponent 2 and the word 0x1002. The 0 used further down gives exponent -1 and the word
  // 0x0999, which is 0.5.
  BcdObcdFromDigits("1234567890123", 3, 0, &x);
  EXPECT_EQ(Hex(x), "012345678901230000000210");
  BcdObcdFromDigits("32768", 5, 1, &x);
  EXPECT_EQ(Hex(x), "032768000000000000000460");
  BcdObcdFromDigits("5", 0, 0, &x);
  EXPECT_EQ(Hex(x), "050000000000000000009909");
}

TEST_F(HostDouble, ArithmeticGivesThirteenDigits) {
  EXPECT_EQ(Slot(BcdEngineDivide, "1", "3"), "3.333333333333E-1");
  // The double sum is 0.30000000000000004, and writing thirteen digits removes the tail.
  EXPECT_EQ(Slot(BcdEngineAdd, "0.1", "0.2"), "3E-1");
  EXPECT_EQ(Slot(BcdEngineMultiply, "-2", "0.5"), "-1E+0");
  EXPECT_EQ(Slot(BcdEngineDivide, "7", "0"), "undef");
  BcdWorkNumber a = Work(Num("5")), b = Work(Num("7"));
  BcdEngineSubtract(&a, &b);
  EXPECT_EQ(Text(Packed(a)), "-2E+0");
  // Only the first operand receives the result; the second must come back unchanged.
  EXPECT_EQ(Text(Packed(b)), "7E+0");
}

TEST_F(HostDouble, NumbersBeyondTheDoubleRangeActAsInfinities) {
  OBCD a = Num("1E400"), b = Num("1E500");
  // Both values read as the same infinity, so they have no order, although 1E500 is the larger
  // record. The compare also overwrites its first operand with undefined, which is why a is set
  // again before the next call.
  EXPECT_EQ(BcdEngineCompare(&a, &b), kBcdRelNone);
  EXPECT_EQ(Text(a), "undef");
  a = Num("-1E400");
  EXPECT_EQ(BcdEngineCompare(&a, &b), kBcdRelLess);
  EXPECT_EQ(Slot(BcdEngineAdd, "1E400", "1E500"), "inf");
  // Infinities of opposite sign have no sum, just as 0 times infinity and infinity over infinity
  // have no value.
  EXPECT_EQ(Slot(BcdEngineAdd, "1E400", "-1E500"), "undef");
  EXPECT_EQ(Slot(BcdEngineSubtract, "5", "-1E500"), "inf");
  EXPECT_EQ(Slot(BcdEngineMultiply, "0", "1E500"), "undef");
  EXPECT_EQ(Slot(BcdEngineMultiply, "-3", "1E500"), "-inf");
  EXPECT_EQ(Slot(BcdEngineDivide, "-1E500", "-2"), "inf");
  EXPECT_EQ(Slot(BcdEngineDivide, "3", "1E500"), "0E+0");
  EXPECT_EQ(Slot(BcdEngineDivide, "1E500", "1E500"), "undef");
}

TEST_F(HostDouble, AnglesUseTenDecimalPi) {
  EXPECT_EQ(Slot(BcdEngineSin, "30", kBcdDegrees), "4.99999999987E-1");
  // The result shows the constant in use: 3.1415926535 falls short of pi by about 8.98E-11, and
  // that is the sine of the remainder.
  EXPECT_EQ(Slot(BcdEngineSin, "180", kBcdDegrees), "8.979318433952E-11");
  EXPECT_EQ(Slot(BcdEngineCos, "0", kBcdRadians), "1E+0");
  EXPECT_EQ(Slot(BcdEngineSin, "100", kBcdGrads), "1E+0");
  // The shortened pi also makes this slightly more than 100 grads, whereas the arc tangent of an
  // infinite operand below is exactly 100.
  EXPECT_EQ(Slot(BcdEngineAsin, "1"), "1.000000000029E+2");
  EXPECT_EQ(Slot(BcdEngineAtan, "1E500"), "1E+2");
  EXPECT_EQ(Slot(BcdEngineTan, "1E500", kBcdRadians), "err16");
}

TEST_F(HostDouble, RoundingToIntegersAndDigits) {
  EXPECT_EQ(Slot(BcdEngineRoundToInteger, "2.5"), "3E+0");
  EXPECT_EQ(Slot(BcdEngineRoundToInteger, "-2.5"), "-3E+0");
  EXPECT_EQ(Slot(BcdEngineRoundToInteger, "-2.7"), "-3E+0");
  EXPECT_EQ(Slot(BcdEngineIntPart, "-3.7"), "-3E+0");
  EXPECT_EQ(Slot(BcdEngineFracPart, "-3.7"), "-7E-1");
  EXPECT_EQ(Slot(BcdEngineIntg, "-3.7"), "-4E+0");
  EXPECT_EQ(Slot(BcdEngineIntg, "-3"), "-3E+0");
  EXPECT_EQ(Slot(BcdEngineRoundSignificant, "123.456", 4), "1.23E+2");
  // No digit is kept at position 1, so the first digit alone decides between 10 and 0.
  EXPECT_EQ(Slot(BcdEngineRoundSignificant, "7", 1), "1E+1");
  EXPECT_EQ(Slot(BcdEngineRoundSignificant, "3", 1), "0E+0");
  EXPECT_EQ(Slot(BcdEngineRoundDecimals, "1.21", 3), "1.3E+0");
  // Just the digit at the given position decides: in 1.203 it is 0, so 1.2 stays despite the 3
  // after it, while the 1 in 1.21 raises the result to 1.3.
  EXPECT_EQ(Slot(BcdEngineRoundDecimals, "1.203", 3), "1.2E+0");
  EXPECT_EQ(Slot(BcdEngineRoundDecimals, "1.2340999", 4), "1.24E+0");
}

TEST_F(HostDouble, IntegerConversionsReachTheLimits) {
  OBCD x;
  BcdEngineFromInt16(-32768, &x);
  EXPECT_EQ(Hex(x), "032768000000000000000460");
  // Written as a subtraction because 2147483648 does not fit an int.
  BcdEngineFromInt32(-2147483647 - 1, &x);
  EXPECT_EQ(Text(x), "-2.147483648E+9");
  BcdEngineFromInt32(0, &x);
  EXPECT_EQ(Hex(x), "000000000000000000000000");
  // Starting from 0 makes a conversion that writes nothing fail the checks.
  int16_t i16 = 0;
  int32_t i32 = 0;
  x = Num("-32768");
  BcdEngineToInt16(&x, &i16);
  EXPECT_EQ(i16, -32768);
  x = Num("2147483647");
  BcdEngineToInt32(&x, &i32);
  EXPECT_EQ(i32, 2147483647);
}

TEST_F(HostDouble, ScalingBeyondTheDoubleRangeIsError28) {
  OBCD x = Num("1");
  // Overflow is reported twice, as the returned status and as an error record in the operand.
  // Underflow in the next case is no error and leaves a zero.
  EXPECT_EQ(BcdEngineScalePow10(&x, 400), 28u);
  EXPECT_EQ(Text(x), "err28");
  x = Num("1");
  EXPECT_EQ(BcdEngineScalePow10(&x, -400), 0u);
  EXPECT_EQ(Hex(x), "000000000000000000000000");
  x = Num("2");
  EXPECT_EQ(BcdEngineScalePow10(&x, -3), 0u);
  EXPECT_EQ(Text(x), "2E-3");
  BcdWorkNumber w = Work(Num("1E300"));
  // The operand and the factor both fit a double, but the product 1E310 does not.
  EXPECT_EQ(BcdEngineScalePow10Work(&w, 10), 28u);
  EXPECT_EQ(Text(Packed(w)), "err28");
}

TEST_F(HostDouble, PowerRules) {
  // A negative base with a fractional exponent is error 16. With an infinite exponent, a negative
  // base is undefined where the size grows, since the sign never settles, and 0 where it shrinks:
  // -2 ^ inf against -2 ^ -inf.
  const struct {
    const char *x, *y, *result;
  } cases[] = {
      {"-8", "0.3333333333333", "err16"}, {"0", "0", "undef"},     {"0", "-2", "undef"},
      {"5", "0", "1E+0"},                 {"-inf", "0", "1E+0"},   {"2", "10", "1.024E+3"},
      {"-2", "3", "-8E+0"},               {"1", "inf", "1E+0"},    {"2", "inf", "inf"},
      {"0.5", "inf", "0E+0"},             {"-2", "inf", "undef"},  {"2", "-inf", "0E+0"},
      {"0.5", "-inf", "inf"},             {"-0.5", "-inf", "undef"}, {"-2", "-inf", "0E+0"},
      {"inf", "2", "inf"},                {"inf", "-2", "0E+0"},   {"-inf", "-2", "0E+0"},
      {"-inf", "3", "-inf"},              {"-inf", "2", "inf"},    {"-inf", "0.5", "err16"},
  };
  for (const auto& c : cases) {
    // Operands spelled inf or -inf are replaced before the call by numbers of exponent 999, so the
    // routine meets finite records that overflow a double.
    BcdWorkNumber x = Work(Num(c.x)), y = Work(Num(c.y));
    // Infinities enter as numbers beyond the double range.
    if (std::string(c.x) == "inf") x = Work(Num("1E999"));
    if (std::string(c.x) == "-inf") x = Work(Num("-1E999"));
    if (std::string(c.y) == "inf") y = Work(Num("1E999"));
    if (std::string(c.y) == "-inf") y = Work(Num("-1E999"));
    BcdEnginePower(&x, &y);
    EXPECT_EQ(Text(Packed(x)), c.result) << c.x << " ^ " << c.y;
  }
}

TEST_F(HostDouble, ElementaryFunctions) {
  EXPECT_EQ(Slot(BcdEngineSqrt, "2"), "1.414213562373E+0");
  EXPECT_EQ(Slot(BcdEngineLn, "1E999"), "inf");
  EXPECT_EQ(Slot(BcdEngineLog10, "-1E999"), "undef");
  EXPECT_EQ(Slot(BcdEngineLog10, "1000"), "3E+0");
  EXPECT_EQ(Slot(BcdEnginePow10, "-1E999"), "0E+0");
  // Ten to minus infinity is 0, so subtracting one leaves exactly -1.
  EXPECT_EQ(Slot(BcdEnginePow10MinusOne, "-1E999"), "-1E+0");
  EXPECT_EQ(Slot(BcdEngineExp, "0"), "1E+0");
  EXPECT_EQ(Slot(BcdEngineTanh, "-1E999"), "-1E+0");
  EXPECT_EQ(Slot(BcdEngineCosh, "-1E999"), "inf");
  EXPECT_EQ(Slot(BcdEngineAsinh, "-1E200"), "-inf");
  EXPECT_EQ(Slot(BcdEngineAsinh, "-1"), "-8.813735870195E-1");
  EXPECT_EQ(Slot(BcdEngineAcosh, "1"), "0E+0");
  EXPECT_EQ(Slot(BcdEngineAcosh, "-1E999"), "undef");
  EXPECT_EQ(Slot(BcdEngineAtanh, "0.5"), "5.493061443341E-1");
  EXPECT_EQ(Slot(BcdEngineAtanhAlt, "0.5"), Slot(BcdEngineAtanh, "0.5"));
}

TEST_F(HostDouble, RecordSlotsReadBytesNotDoubles) {
  // The high half of the first byte decides the class. Both infinities start with 4 and differ in
  // the word, 0x6000 for minus and 0x1000 for plus, and the unassigned kind 3 counts as an error.
  const struct {
    const char* bytes;
    uint32_t klass;
  } cases[] = {
      {"00 00 00 00 00 00 00 00 00 00 00 00", kBcdClassFinite},
      {"40 00 00 00 00 00 00 00 00 00 00 60", kBcdClassMinusInfinity},
      {"40 00 00 00 00 00 00 00 00 00 00 10", kBcdClassPlusInfinity},
      {"80 00 00 00 00 00 00 00 00 00 00 00", kBcdClassUndefined},
      {"90 00 00 00 00 00 00 00 00 00 00 00", kBcdClassTrue},
      {"A0 00 00 00 00 00 00 00 00 00 00 00", kBcdClassFalse},
      {"F0 00 00 00 00 00 00 00 00 00 10 00", kBcdClassError},
      {"30 00 00 00 00 00 00 00 00 00 00 00", kBcdClassError},
  };
  for (const auto& c : cases) {
    OBCD x = qvtest::Bytes(c.bytes);
    EXPECT_EQ(BcdEngineClassify(&x), c.klass) << c.bytes;
    BcdWorkNumber w = Work(x);
    EXPECT_EQ(BcdEngineClassifyWork(&w), c.klass) << c.bytes;
  }
  OBCD error = Num("err17");
  EXPECT_EQ(BcdEngineErrorCode(&error), 17u);
  OBCD one = Num("1");
  EXPECT_EQ(BcdEngineErrorCode(&one), 0u);
  uint16_t word = 0x5999;
  BcdEngineAbsExponentWord(&word);
  // Taking the absolute value removes the 5000 that marks a negative number and leaves the
  // exponent -1 as it is.
  EXPECT_EQ(word, 0x0999);
  BcdEngineNegateExponentWord(&word);
  EXPECT_EQ(word, 0x5999);
  // The word 0 belongs to zero, which has no sign, so negating it must not produce 0x5000.
  word = 0;
  BcdEngineNegateExponentWord(&word);
  EXPECT_EQ(word, 0);
  word = 0x5999;
  EXPECT_EQ(BcdEngineExponentValue(&word), -1);
  word = 0x1999;
  EXPECT_EQ(BcdEngineExponentValue(&word), 999);
  OBCD x = Num("-3.7");
  BcdEngineSignum(&x);
  EXPECT_EQ(Hex(x), "010000000000000000000060");
  x = Num("0");
  // The answer is not a plain yes or no: infinity gives 2, so testing for non-zero would take it
  // for a zero.
  EXPECT_EQ(BcdEngineIsFiniteZero(&x), 1u);
  x = Num("inf");
  EXPECT_EQ(BcdEngineIsFiniteZero(&x), 2u);
}

}  // namespace
