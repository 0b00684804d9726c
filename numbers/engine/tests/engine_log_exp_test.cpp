// The built-in logarithm, exponential and power routines on 23-digit work
// numbers, digit for digit (the truncations of the kernels included).
#include <gtest/gtest.h>

#include "numbers/engine/engine_dispatch.h"
#include "numbers/engine/engine_registers.h"
#include "numbers/engine/engine_routines.h"
#include "numbers/engine/tests/work_literals.h"

using enginetest::Canon;
using enginetest::Text;
using enginetest::Work;

namespace {

// Declared ahead because CheckOne and CheckTwo call it before its definition.
std::string LogExpExpected(const char* text);

struct Case1 {
  const char* x;
  const char* expected;
};

void CheckOne(uint32_t (*slot)(BcdWorkNumber*), std::initializer_list<Case1> cases, const char* name) {
  BcdUseBuiltinEngine();
  for (const Case1& c : cases) {
    BcdWorkNumber w = Work(c.x);
    // The result replaces the argument in w; the returned status is not looked at.
    slot(&w);
    EXPECT_EQ(Text(w), LogExpExpected(c.expected)) << name << "(" << c.x << ")";
  }
}

// The first operand receives the result and the second is only read. The root test uses the same
// type, with y as the index of the root.
struct Case2 {
  const char* x;
  const char* y;
  const char* expected;
};

void CheckTwo(uint32_t (*slot)(BcdWorkNumber*, const BcdWorkNumber*), std::initializer_list<Case2> cases,
              const char* name) {
  BcdUseBuiltinEngine();
  for (const Case2& c : cases) {
    BcdWorkNumber x = Work(c.x);
    BcdWorkNumber y = Work(c.y);
    slot(&x, &y);
    EXPECT_EQ(Text(x), LogExpExpected(c.expected)) << name << "(" << c.x << ", " << c.y << ")";
  }
}

// The expected text: a special value as written, a number in canonical form.
std::string LogExpExpected(const char* text) {
  std::string t = text;
  // Only undef skips Canon here; the infinities pass through it like numbers.
  return t == "undef" ? t : Canon(text);
}

// The value rounded to 15 digits as the number layer rounds it.
std::string Rounded(BcdWorkNumber w) {
  // The parameter is a copy, so the rounding leaves the caller's 23 digits as they were.
  BcdBuiltinRoundWork(&w);
  return Text(w);
}

}  // namespace

// Whole powers from 1 upwards come out exact, but 0.1 ends in 98 instead of giving -1. The
// expected text holds the digits the routine really leaves, so a change in its order of
// truncations shows up here.
TEST(EngineLogarithms, Log10) {
  CheckOne(BcdBuiltinLog10,
           {
               {"1", "0"},
               {"10", "1"},
               {"1E5", "5"},
               {"0.1", "-9.9999999999999999999998E-1"},
               {"1E-5", "-4.9999999999999999999999"},
               {"0.002", "-2.6989700043360188047862"},
               {"0.9999999", "-4.3429450361797737046200E-8"},
               {"2", "3.0102999566398119521374E-1"},
               {"0", "-inf"},
           },
           "log10");
}

// For 1E-30 the sum 1 + x would be cut to 1 in 23 digits and its logarithm to 0. The result must
// instead be x times log10(e), about 4.34E-31. At -1 the sum is zero, hence -inf.
TEST(EngineLogarithms, Log10OnePlus) {
  CheckOne(BcdBuiltinLog10OnePlus,
           {
               {"1E-30", "4.3429448190325182765113E-31"},
               {"-1E-30", "-4.3429448190325182765113E-31"},
               {"-1", "-inf"},
               {"0", "0"},
           },
           "log10oneplus");
  // Near the careful path's upper end, to 22 digits.
  BcdWorkNumber w = Work("9.6");
  BcdBuiltinLog10OnePlus(&w);
  // The 23 characters are the leading digit, the point and 21 decimals, which leaves the last of
  // the 23 digits unchecked.
  EXPECT_EQ(Text(w).substr(0, 23), "1.025305865264770240846");
}

TEST(EngineLogarithms, Ln) {
  CheckOne(BcdBuiltinLn,
           {
               {"1", "0"},
               {"0", "-inf"},
               {"10", "2.3025850929940456840179"},
               {"2", "6.9314718055994530941723E-1"},
           },
           "ln");
  // The series x - x^2/2 + x^3/3 gives 1E-10 - 5E-21 + 3.3E-31, so the third term is still visible
  // in the last digits.
  CheckOne(BcdBuiltinLnOnePlus, {{"1E-10", "9.9999999995000000000332E-11"}}, "lnoneplus");
}

// The limits follow from the exponent range: 10^999.5 is 3.16E999 and still fits, 10^1000 does not
// and becomes inf, and 10^-999.5 is 3.16E-1000, below the smallest exponent -999, and becomes 0.
TEST(EngineExponentials, Pow10) {
  CheckOne(BcdBuiltinPow10,
           {
               {"0.5", "3.1622776601683793319979"},
               {"-0.5", "3.1622776601683793319998E-1"},
               {"2", "1E2"},
               {"-2", "1E-2"},
               {"0", "1"},
               {"1000", "inf"},
               {"-1000", "0"},
               {"999.5", "3.1622776601683793319979E999"},
               {"-999.5", "0"},
           },
           "pow10");
}

// For -1000 the power itself vanishes and -1 remains, while 1000 overflows as in pow10.
TEST(EngineExponentials, Pow10MinusOne) {
  CheckOne(BcdBuiltinPow10MinusOne,
           {
               {"1E-10", "2.3025850932591405895616E-10"},
               {"-1E-10", "-2.3025850927289507785137E-10"},
               {"0", "0"},
               {"1000", "inf"},
               {"-1000", "-1"},
           },
           "pow10minusone");
  // Tiny arguments keep every digit of the fraction.
  BcdWorkNumber w = Work("1E-30");
  // Taking 1 from the finished power would leave 0 here, since 1 + 2.3E-30 does not fit in 23
  // digits.
  BcdBuiltinPow10MinusOne(&w);
  EXPECT_EQ(Rounded(w), Canon("2.30258509299405E-30"));
}

TEST(EngineExponentials, Exp) {
  CheckOne(BcdBuiltinExp,
           {
               {"1", "2.7182818284590452353599"},
               {"-1", "3.6787944117144232159557E-1"},
               {"0", "1"},
           },
           "exp");
}

// A negative base needs a whole exponent, otherwise the result is undef. Its parity sets the sign
// even when the size overflows: 1E25 is even and gives inf, the 21-digit exponent ending in 1 is
// odd and gives -inf. 2^10 stops just short of 1024 because of truncation.
TEST(EngineExponentials, Power) {
  CheckTwo(BcdBuiltinPower,
           {
               {"2", "10", "1.0239999999999999999999E3"},
               {"-2", "0.5", "undef"},
               {"1", "1E30", "1"},
               {"10", "1E5", "inf"},
               {"10", "-1E5", "0"},
               {"-2", "1E25", "inf"},
               {"-2", "123456789012345678901", "-inf"},
           },
           "power");
  struct Rounded15 {
    const char* x;
    const char* y;
    const char* expected;
  };
  // Rounding to 15 digits absorbs the error in the last places, so whole results can be compared
  // as whole numbers.
  for (const Rounded15& c : {Rounded15{"-2", "3", "-8"}, Rounded15{"-2", "2", "4"}}) {
    BcdWorkNumber x = Work(c.x), y = Work(c.y);
    BcdBuiltinPower(&x, &y);
    EXPECT_EQ(Rounded(x), Canon(c.expected)) << c.x << "^" << c.y;
  }
}

// The root is x^(1/y), so index 0.5 squares: root(2, 0.5) is 4. An odd index accepts a negative x
// and keeps its sign, and index 0 has no result.
TEST(EngineExponentials, Root) {
  for (const Case2& c : {Case2{"8", "3", "2"}, Case2{"-8", "3", "-2"}, Case2{"2", "0.5", "4"}}) {
    BcdWorkNumber x = Work(c.x), y = Work(c.y);
    BcdBuiltinRoot(&x, &y);
    EXPECT_EQ(Rounded(x), Canon(c.expected)) << "root(" << c.x << ", " << c.y << ")";
  }
  CheckTwo(BcdBuiltinRoot, {{"2", "0", "undef"}}, "root");
}
