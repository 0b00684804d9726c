// Powers, roots and logarithms: the domain and special-value tables, the
// power's rules for finite and infinite operands, and the written forms of
// the fixed results.
#include "numbers/powers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "numbers/engine/engine_dispatch.h"
#include "numbers/obcd.h"
#include "testing/bcd_literals.h"

using qvtest::Hex;
using qvtest::Num;
using qvtest::Text;

namespace {

struct NamedPower {
  const char* name;
  std::function<uint16_t(OBCD*)> run;
};

const NamedPower kFunctions[] = {
    {"sqrt", BcdSqrt},   {"square", BcdSquare},         {"reciprocal", BcdReciprocal},
    {"exp", BcdExp},     {"pow10", BcdPow10},           {"pow10minusone", BcdPow10MinusOne},
    {"ln", BcdLn},       {"log10", BcdLog10},           {"log10oneplus", BcdLog10OnePlus},
};

// "errN" results come with status N, all others with status 0.
uint16_t PowerStatusOf(const std::string& text) {
  return text.rfind("err", 0) == 0 ? static_cast<uint16_t>(std::stoi(text.substr(3))) : 0;
}

}  // namespace

TEST(Powers, OneOperandDomainAndSpecialValues) {
  const char* const operands[] = {"inf", "-inf", "true", "false", "undef", "0", "-4", "-1", "-1.5", "4"};
  const struct {
    const char* name;
    const char* results[10];
  } cases[] = {
      {"sqrt", {"inf", "err17", "undef", "undef", "undef", "0E+0", "err17", "err17", "err17", "2E+0"}},
      {"square", {"inf", "inf", "undef", "undef", "undef", "0E+0", "1.6E+1", "1E+0", "2.25E+0", "1.6E+1"}},
      {"reciprocal", {"0E+0", "0E+0", "undef", "undef", "undef", "undef", "-2.5E-1", "-1E+0", "-6.66666666666667E-1", "2.5E-1"}},
      {"exp", {"inf", "0E+0", "undef", "undef", "undef", "1E+0", "1.83156388887342E-2", "3.67879441171442E-1", "2.2313016014843E-1", "5.45981500331442E+1"}},
      {"pow10", {"inf", "0E+0", "undef", "undef", "undef", "1E+0", "1E-4", "1E-1", "3.16227766016838E-2", "1E+4"}},
      {"pow10minusone", {"inf", "-1E+0", "undef", "undef", "undef", "0E+0", "-9.999E-1", "-9E-1", "-9.68377223398316E-1", "9.999E+3"}},
      {"ln", {"inf", "err17", "undef", "undef", "undef", "-inf", "err17", "err17", "err17", "1.38629436111989E+0"}},
      {"log10", {"inf", "err17", "undef", "undef", "undef", "-inf", "err17", "err17", "err17", "6.02059991327962E-1"}},
      {"log10oneplus", {"inf", "err17", "undef", "undef", "undef", "0E+0", "err17", "-inf", "err17", "6.98970004336019E-1"}},
  };
  ASSERT_EQ(std::size(cases), std::size(kFunctions));
  for (size_t f = 0; f < std::size(kFunctions); ++f) {
    ASSERT_STREQ(cases[f].name, kFunctions[f].name);
    for (size_t i = 0; i < std::size(operands); ++i) {
      OBCD x = Num(operands[i]);
      uint16_t status = kFunctions[f].run(&x);
      std::string expected = cases[f].results[i];
      EXPECT_EQ(Text(x), expected) << cases[f].name << " " << operands[i];
      EXPECT_EQ(status, PowerStatusOf(expected)) << cases[f].name << " " << operands[i];
    }
    OBCD error = Num("err5");
    EXPECT_EQ(kFunctions[f].run(&error), 5) << cases[f].name;
    EXPECT_EQ(Text(error), "err5") << cases[f].name;
  }
}

TEST(Powers, FixedResultsAreWrittenWhole) {
  // Zero, 1 and -1 with all twelve bytes; infinities as byte 0 and the word.
  OBCD x = qvtest::Bytes("40 12 34 56 78 9A BC DE F0 12 00 60");  // -inf with stray digits
  BcdExp(&x);
  EXPECT_EQ(Hex(x), "000000000000000000000000");
  x = qvtest::Bytes("40 12 34 56 78 9A BC DE F0 12 00 60");
  BcdPow10MinusOne(&x);
  EXPECT_EQ(Hex(x), "010000000000000000000060");
  x = qvtest::Bytes("00 00 00 00 00 00 00 00 00 00 00 00");
  BcdLn(&x);
  EXPECT_EQ(Hex(x), "400000000000000000000060");
  x = qvtest::Bytes("40 12 34 56 78 9A BC DE F0 12 00 10");
  OBCD zero = Num("0");
  BcdPower(&x, &zero);
  EXPECT_EQ(Hex(x), "010000000000000000000010");
}

TEST(Powers, PowerTable) {
  // Rows: x; columns: y. The finite cases beyond the table's special ones
  // are computed.
  const struct {
    const char *x, *y, *expected;
  } cases[] = {
      // x = 0, y = 0, negative base with a fractional exponent.
      {"0", "2", "0E+0"},
      {"0", "0", "undef"},
      {"0", "-1", "undef"},
      {"5", "0", "1E+0"},
      {"-8", "0.333333333333333", "err16"},
      {"-2", "3", "-8E+0"},
      {"-2", "2", "4E+0"},
      {"2", "10", "1.024E+3"},
      {"2", "0.5", "1.4142135623731E+0"},
      {"10", "-3", "1E-3"},
      // Finite x, infinite y.
      {"1", "inf", "1E+0"},
      {"1", "-inf", "1E+0"},
      {"2", "inf", "inf"},
      {"0.5", "inf", "0E+0"},
      {"-0.5", "inf", "0E+0"},
      {"-1", "inf", "undef"},
      {"2", "-inf", "0E+0"},
      {"0.5", "-inf", "inf"},
      {"-2", "-inf", "0E+0"},
      {"-1", "-inf", "undef"},
      {"-0.5", "-inf", "undef"},
      {"0", "-inf", "undef"},
      // Infinite x.
      {"inf", "-2", "0E+0"},
      {"inf", "0", "1E+0"},
      {"inf", "3", "inf"},
      {"inf", "inf", "inf"},
      {"inf", "-inf", "0E+0"},
      {"-inf", "-2", "0E+0"},
      {"-inf", "0", "1E+0"},
      {"-inf", "3", "-inf"},
      {"-inf", "2", "inf"},
      {"-inf", "0.5", "err16"},
      {"-inf", "inf", "undef"},
      {"-inf", "-inf", "0E+0"},
      // TRUE, FALSE and undefined on either side.
      {"true", "2", "undef"},
      {"2", "false", "undef"},
      {"undef", "inf", "undef"},
      {"inf", "undef", "undef"},
      // Errors: x's first, then y's copied.
      {"err5", "err6", "err5"},
      {"2", "err6", "err6"},
  };
  for (const auto& c : cases) {
    OBCD x = Num(c.x);
    OBCD y = Num(c.y);
    uint16_t status = BcdPower(&x, &y);
    EXPECT_EQ(Text(x), c.expected) << c.x << " ^ " << c.y;
    EXPECT_EQ(status, PowerStatusOf(c.expected)) << c.x << " ^ " << c.y;
  }
}

TEST(Powers, TinyArgumentsKeepTheirDigits) {
  const struct {
    std::function<uint16_t(OBCD*)> run;
    const char *x, *expected;
  } cases[] = {
      {BcdPow10MinusOne, "1E-30", "2.30258509299405E-30"},
      {BcdPow10MinusOne, "-1E-30", "-2.30258509299405E-30"},
      {BcdLog10OnePlus, "1E-30", "4.34294481903252E-31"},
      {BcdLog10OnePlus, "-1E-30", "-4.34294481903252E-31"},
      {BcdLog10, "0.9999999", "-4.34294503617977E-8"},
  };
  for (const auto& c : cases) {
    OBCD x = Num(c.x);
    EXPECT_EQ(c.run(&x), 0) << c.x;
    EXPECT_EQ(Text(x), c.expected) << c.x;
  }
}

// Numbers with a nibble above 9 in their digits or exponent word come only
// from damaged data: their logarithms are undefined, at once.
TEST(Powers, LogarithmsOfDigitsThatAreNotDecimalAreUndefined) {
  // The 12 bytes: 8 digit bytes, 2 reserved, the exponent word low byte first.
  const char* damaged[] = {
      "0AAAAAAAAAAAAAAA00000010",  // A.AAAAAAAAAAAAAA
      "02A000000000000000000010",  // 2.A
      "09F000000000000000000010",  // 9.F
      "010000000000000B00000010",  // a last digit B
      "01000000000000000000A010",  // exponent word 10A0
  };
  for (const char* hex : damaged) {
    for (auto run : {BcdLog10, BcdLn, BcdLog10OnePlus}) {
      OBCD x{};
      const std::string h = hex;
      for (int i = 0; i < 12; ++i) x.b[i] = static_cast<uint8_t>(std::stoi(h.substr(2 * i, 2), nullptr, 16));
      EXPECT_EQ(run(&x), 0) << hex;
      EXPECT_EQ(BcdClassify(&x), kBcdClassUndefined) << hex;
    }
  }
}
