// Decimal to fraction and the engine's complex operations.
#include <gtest/gtest.h>

#include "statistics/numeric/complex_operations.h"
#include "statistics/numeric/fraction_approx.h"
#include "testing/bcd_literals.h"

namespace {

using qvtest::Num;
using qvtest::Text;

TEST(StatFractionApprox, ShortFractions) {
  struct Case {
    const char* x;
    const char* whole;
    const char* num;
    const char* den;
  };
  // The input comes back as its whole part, with the rest in num/den, and both parts carry the
  // sign: -1.25 gives -1 and -1/4. 123.456 leaves 0.456 = 57/125.
  const Case cases[] = {
      {"2", "2E+0", "0E+0", "1E+0"},
      {"0.5", "0E+0", "1E+0", "2E+0"},
      {"-1.25", "-1E+0", "-1E+0", "4E+0"},
      {"0.333333333333333", "0E+0", "1E+0", "3E+0"},
      {"0.142857142857143", "0E+0", "1E+0", "7E+0"},
      {"0.7", "0E+0", "7E+0", "1E+1"},
      {"123.456", "1.23E+2", "5.7E+1", "1.25E+2"},
  };
  for (const Case& c : cases) {
    // Starting at 99 shows that a whole input really writes 0/1 instead of leaving the outputs
    // alone.
    OBCD x = Num(c.x), num = Num("99"), den = Num("99");
    EXPECT_EQ(StatFractionApprox15(&x, &num, &den), 0) << c.x;
    EXPECT_EQ(Text(x), c.whole) << c.x;
    EXPECT_EQ(Text(num), c.num) << c.x;
    EXPECT_EQ(Text(den), c.den) << c.x;
  }
}

TEST(StatFractionApprox, FailuresKeepTheOutputs) {
  OBCD num = Num("99"), den = Num("99");
  OBCD x = Num("0.001234");
  EXPECT_EQ(StatFractionApprox(&x, &num, &den, 2), 18);  // the first bracket 1/810 is past 10^2
  EXPECT_EQ(Text(x), "err18");
  EXPECT_EQ(Text(num), "9.9E+1");
  // num and den are not reloaded between calls, so the last check on den covers all three
  // failures.
  x = Num("inf");
  EXPECT_EQ(StatFractionApprox15(&x, &num, &den), 18);
  // Infinity stays in x although the code is 18, whereas the failed search above put err18 there.
  EXPECT_EQ(Text(x), "inf");
  x = Num("err9");
  EXPECT_EQ(StatFractionApprox15(&x, &num, &den), 9);
  EXPECT_EQ(Text(den), "9.9E+1");
}

CBCD Pair(const char* re, const char* im) { return CBCD{Num(re), Num(im)}; }

std::string Show(const CBCD& z) { return "(" + Text(z.re) + "," + Text(z.im) + ")"; }

TEST(StatComplexOperations, SpecialValuesAndResults) {
  CBCD z = Pair("0", "3.14159265358979");
  EXPECT_EQ(StatComplexExp(&z, 0), 16);
  EXPECT_EQ(Text(z.re), "err16");
  z = Pair("0", "3.14159265358979");
  EXPECT_EQ(StatComplexExp(&z, 1), 0);
  EXPECT_EQ(Text(z.re), "-1E+0");
  // A real argument is accepted with either flag; only a nonzero imaginary part, as in the pi case
  // above, needs 1.
  for (uint16_t allowed : {0, 1}) {
    z = Pair("1", "0");
    EXPECT_EQ(StatComplexExp(&z, allowed), 0);
    EXPECT_EQ(Show(z), "(2.71828182845905E+0,0E+0)");
  }
  z = Pair("true", "1");
  EXPECT_EQ(StatComplexNegate(&z), 0);
  EXPECT_EQ(Show(z), "(undef,0E+0)");
  // An error in the imaginary part moves to the real part, and the imaginary part becomes 0.
  z = Pair("1", "err7");
  EXPECT_EQ(StatComplexNegate(&z), 7);
  EXPECT_EQ(Show(z), "(err7,0E+0)");
  z = Pair("0", "1");
  EXPECT_EQ(StatComplexSquare(&z), 0);
  EXPECT_EQ(Show(z), "(-1E+0,0E+0)");
  z = Pair("3", "0");
  EXPECT_EQ(StatComplexSquare(&z), 0);
  EXPECT_EQ(Show(z), "(9E+0,0E+0)");
  z = Pair("0", "0");
  EXPECT_EQ(StatComplexIsZero(&z), 1);
  z = Pair("0", "1E-99");
  // The answer for a nonzero value is 6, not 0, so callers must compare with 1.
  EXPECT_EQ(StatComplexIsZero(&z), 6);
  // |3+4i| = 5 = |5|, so 1 is the answer for equal magnitudes.
  CBCD a = Pair("3", "4"), b = Pair("5", "0");
  EXPECT_EQ(StatComplexCompareAbs(&a, &b), 1);
  z = Pair("0", "2");
  EXPECT_EQ(StatComplexArgument(&z, 0), 0);
  EXPECT_EQ(Show(z), "(9E+1,0E+0)");
}

}  // namespace
