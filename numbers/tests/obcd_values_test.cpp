// The value operations: the rules for infinities and near-zero operands,
// clamping, comparisons with error operands, display rounding and texts,
// and the engine-mode scope.
#include "numbers/obcd_values.h"

#include <gtest/gtest.h>

#include <string>

#include "numbers/engine/engine_dispatch.h"
#include "numbers/obcd_value_text.h"
#include "testing/bcd_literals.h"

namespace {

using qvtest::Num;
using qvtest::Text;

// Next to an infinity, 1E-11 counts as zero, so the product is undefined in either order. A
// boolean passes through when multiplied by 5 but gives undefined with an infinity, while an error
// outlasts the infinity.
TEST(ObcdValues, TimesFollowsTheInfinityRules) {
  struct Case {
    const char* a;
    const char* b;
    const char* product;
  } cases[] = {
      {"inf", "0", "undef"},   {"inf", "1E-11", "undef"}, {"inf", "true", "undef"}, {"-inf", "-2", "inf"},
      {"3", "undef", "undef"}, {"true", "5", "true"},     {"2", "-inf", "-inf"},    {"-2", "inf", "-inf"},
      {"1E-11", "inf", "undef"}, {"2", "3", "6E+0"},      {"inf", "inf", "inf"},    {"err7", "inf", "err7"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Text(ObcdTimes(Num(c.a), Num(c.b))), c.product) << c.a << " * " << c.b;
}

TEST(ObcdValues, PlusWithInfinity) {
  EXPECT_EQ(Text(ObcdPlusWithInfinity(Num("inf"), Num("-inf"))), "undef");
  EXPECT_EQ(Text(ObcdPlusWithInfinity(Num("-inf"), Num("5"))), "-inf");
  // With no infinity present, the boolean operand itself is the result, as in the product of true
  // and 5.
  EXPECT_EQ(Text(ObcdPlusWithInfinity(Num("5"), Num("true"))), "true");
  EXPECT_EQ(Text(ObcdPlusWithInfinity(Num("1.5"), Num("2"))), "3.5E+0");
}

// These rules differ from those of the Bcd functions in the powers tests: there the root of -4 is
// error 17 and the reciprocal of 0 is undefined, here they are undefined and plus infinity. The
// two families cannot be exchanged.
TEST(ObcdValues, NearZeroRulesOfSqrtAndReciprocal) {
  // A tiny negative operand is taken as zero instead of leaving the domain.
  EXPECT_EQ(Text(ObcdSqrt(Num("-1E-16"))), "0E+0");
  EXPECT_EQ(Text(ObcdSqrt(Num("-4"))), "undef");
  EXPECT_EQ(Text(ObcdSqrt(Num("9"))), "3E+0");
  EXPECT_EQ(Text(ObcdReciprocal(Num("0"))), "inf");
  // Near zero the sign still decides which infinity results.
  EXPECT_EQ(Text(ObcdReciprocal(Num("-1E-11"))), "-inf");
  EXPECT_EQ(Text(ObcdReciprocal(Num("inf"))), "0E+0");
  EXPECT_EQ(Text(ObcdReciprocal(Num("4"))), "2.5E-1");
}

// The limits differ by function. The clamped form is symmetric at 2147483647 and sends undefined
// to the upper limit; the saturated form stops one lower at the top and turns infinity into 0. The
// 16-bit form uses its whole range, down to -32768.
TEST(ObcdValues, Clamping) {
  EXPECT_EQ(ObcdToIntClamped(Num("3E10")), 2147483647);
  EXPECT_EQ(ObcdToIntClamped(Num("-3E10")), -2147483647);
  EXPECT_EQ(ObcdToIntClamped(Num("undef")), 2147483647);
  EXPECT_EQ(ObcdToIntClamped(Num("-inf")), -2147483647);
  EXPECT_EQ(ObcdToIntClamped(Num("-7.9")), -7);
  EXPECT_EQ(ObcdToIntSaturated(Num("3E10")), 2147483646);
  EXPECT_EQ(ObcdToIntSaturated(Num("-3E10")), -2147483647);
  EXPECT_EQ(ObcdToIntSaturated(Num("inf")), 0);
  EXPECT_EQ(ObcdToInt16Clamped(Num("40000")), 32767);
  EXPECT_EQ(ObcdToInt16Clamped(Num("-40000")), -32768);
  EXPECT_EQ(ObcdToInt16Clamped(Num("123.7")), 123);
}

// Comparisons return an int, tested here only as zero or nonzero. With an error operand the plain
// form answers 0 even for "not equal", so a 0 does not prove that two values are equal.
TEST(ObcdValues, ComparisonsWithErrorAndBooleanOperands) {
  EXPECT_EQ(ObcdNotEqual(Num("err5"), Num("1")), 0);
  EXPECT_NE(ObcdNotEqualOrError(Num("err5"), Num("1")), 0);
  EXPECT_EQ(ObcdLess(Num("true"), Num("1")), 0);
  EXPECT_NE(ObcdNotEqual(Num("err5"), 1), 0);  // the integer form follows ...OrError
  EXPECT_NE(ObcdLess(Num("1"), 2), 0);
  EXPECT_NE(ObcdGreaterOrEqual(3, Num("3")), 0);
  EXPECT_EQ(Text(ObcdMax(Num("1"), Num("2"))), "2E+0");
  EXPECT_EQ(Text(ObcdMin(Num("1"), Num("2"))), "1E+0");
}

TEST(ObcdValues, FunctionsAtTheEdges) {
  // An argument 5E-11 beyond 1 or -1 is treated as that limit, whereas 1.1 is outside the
  // tolerance.
  EXPECT_EQ(Text(ObcdAcosTolerant(Num("1.00000000005"))), "0E+0");
  EXPECT_EQ(Text(ObcdAcosTolerant(Num("-1.00000000005"))), "3.14159265358979E+0");
  EXPECT_EQ(Text(ObcdAcosTolerant(Num("1.1"))), "undef");
  EXPECT_EQ(Text(ObcdAtan(Num("-inf"))), "-1.5707963267949E+0");
  EXPECT_EQ(Text(ObcdSin(Num("inf"))), "undef");
  EXPECT_EQ(Text(ObcdFloorValue(Num("-2.5"))), "-3E+0");
  EXPECT_EQ(Text(ObcdCeilValue(Num("2.5"))), "3E+0");
  EXPECT_EQ(Text(ObcdCeilValue(Num("-2.5"))), "-2E+0");
  EXPECT_EQ(Text(ObcdFromClass(5)), "undef");
  EXPECT_EQ(Text(ObcdFromClass(3)), "-inf");
  // Class 4 is that of finite numbers and carries no value of its own, so the result is zero.
  EXPECT_EQ(Text(ObcdFromClass(4)), "0E+0");
}

// The limit at infinity lies at or above the arctangent of every large
// argument (the constant holds no digits beyond its fifteen).
TEST(ObcdValues, AtanIsMonotoneAtInfinity) {
  EXPECT_NE(ObcdGreaterOrEqual(ObcdAtan(Num("inf")), ObcdAtan(Num("1E300"))), 0);
  EXPECT_NE(ObcdLessOrEqual(ObcdAtan(Num("-inf")), ObcdAtan(Num("-1E300"))), 0);
}

TEST(ObcdValues, RoundForDisplay) {
  struct Case {
    const char* x;
    int n;
    const char* rounded;
  } cases[] = {
      // n + 1 significant digits, the whole part kept whole, halves away
      // from zero: the values Python's decimal gives by quantize with
      // ROUND_HALF_UP at that place.
      {"3.14159", 3, "3.142E+0"},    {"-2.71828", 2, "-2.72E+0"},     {"0.0314159", 3, "3.142E-2"},
      {"12.00123", 3, "1.2E+1"},     {"123.456", 3, "1.235E+2"},      {"123.96", 3, "1.24E+2"},
      {"1234.5", 3, "1.235E+3"},     {"7", 3, "7E+0"},                {"inf", 3, "inf"},
      {"5678.9", 4, "5.6789E+3"},    {"1234.56", 4, "1.2346E+3"},     {"-114.0861", 4, "-1.1409E+2"},
      {"123.456", 4, "1.2346E+2"},   {"12.0096", 3, "1.201E+1"},      {"0.999996", 4, "1E+0"},
      {"9999.96", 4, "1E+4"},        {"99999.5", 4, "1E+5"},          {"-1234.4", 3, "-1.234E+3"},
  };
  // With n = 3, 12.0096 keeps four digits and becomes 12.01. Leading zeros do not count, so
  // 0.0314159 gives 0.03142. A carry may lengthen the number: 9999.96 with n = 4 becomes 10000.
  for (const Case& c : cases) EXPECT_EQ(Text(ObcdRoundForDisplay(Num(c.x), c.n)), c.rounded) << c.x;
}

TEST(ObcdValues, DisplayTexts) {
  char text[kObcdTextSize];
  // Values this close to zero are shown as a plain 0, not in exponent form.
  ObcdFormat(Num("5E-11"), text);
  EXPECT_STREQ(text, "0");
  ObcdFormat(Num("err3"), text);
  EXPECT_STREQ(text, "indeterminate");
  ObcdFormat(Num("-inf"), text);
  EXPECT_STREQ(text, "-\xEE\x05");
  ObcdFormat(Num("inf"), text);
  EXPECT_STREQ(text, "\xEE\x05");
  int negative = 0;
  ObcdFormatMagnitude(Num("-inf"), text, negative);
  EXPECT_EQ(negative, 1);
  EXPECT_STREQ(text, "\xEE\x05");
  // The flag is still 1 from the call before, so this shows that it is written for unsigned
  // results too.
  ObcdFormatMagnitude(Num("undef"), text, negative);
  EXPECT_EQ(negative, 0);
}

TEST(ObcdValues, EngineModeScopesNest) {
  qvtest::EngineModeGuard start(0);
  {
    BcdEngineModeScope outer;
    EXPECT_EQ(BcdGetEngineMode(), 1u);
    // Changing the mode inside the outer scope gives the inner one something other than 1 to
    // restore. It must return to this 0, the mode it found.
    BcdSetEngineMode(0);
    {
      BcdEngineModeScope inner;
      EXPECT_EQ(BcdGetEngineMode(), 1u);
    }
    EXPECT_EQ(BcdGetEngineMode(), 0u);
  }
  EXPECT_EQ(BcdGetEngineMode(), 0u);
}

TEST(ObcdValues, OutputScopeOpensOnceAndClosesLast) {
  // Static counters can be used by the lambdas below without a capture.
  static int opens = 0, closes = 0;
  // The services are shared state reached by reference, so a copy is kept to put back at the end.
  ObcdValueServices saved = ObcdServices();
  ObcdServices().outputOpen = [] { return static_cast<uint32_t>(++opens); };
  ObcdServices().outputClose = [] { ++closes; };
  {
    CasOutputScope a;
    CasOutputScope b;
    EXPECT_EQ(CasOutputScope::Count(), 2u);
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(closes, 0);
  }
  EXPECT_EQ(closes, 1);
  // This has to follow the inner block, because the last scope to end still calls the replaced
  // outputClose.
  ObcdServices() = saved;
}

}  // namespace
