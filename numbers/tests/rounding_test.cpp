// Absolute value, negation, signum, integer parts, roundings and scaling.
#include "numbers/rounding.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "testing/bcd_literals.h"

using qvtest::Hex;
using qvtest::Num;
using qvtest::Text;

namespace {

struct Named {
  const char* name;
  std::function<uint16_t(OBCD*)> run;
};

// The rows must keep the order of the expectations in SpecialValues. The bound arguments 5, 5 and
// 3 have to be acceptable counts, because that test expects status 0 or 8 and a refused count
// would give 16.
const Named kOperations[] = {
    {"abs", BcdAbs},
    {"negate", BcdNegate},
    {"signum", BcdSignum},
    {"intpart", BcdIntPart},
    {"fracpart", BcdFracPart},
    {"intg", BcdIntg},
    {"roundtointeger", BcdRoundToInteger},
    {"roundsignificant", [](OBCD* x) { return BcdRoundSignificant(x, 5); }},
    {"rounddecimals", [](OBCD* x) { return BcdRoundDecimals(x, 5); }},
    {"scalepow10", [](OBCD* x) { return BcdScalePow10(x, 3); }},
};

TEST(Rounding, SpecialValues) {
  // Results for +inf, -inf, TRUE, FALSE, undefined; "err8" comes with status 8.
  const char* const operands[] = {"inf", "-inf", "true", "false", "undef"};
  const struct {
    const char* name;
    const char* results[5];
  } cases[] = {
      {"abs", {"inf", "inf", "undef", "undef", "undef"}},
      {"negate", {"-inf", "inf", "undef", "undef", "undef"}},
      {"signum", {"1E+0", "-1E+0", "undef", "undef", "undef"}},
      {"intpart", {"undef", "undef", "undef", "undef", "undef"}},
      {"fracpart", {"undef", "undef", "undef", "undef", "undef"}},
      {"intg", {"undef", "undef", "undef", "undef", "undef"}},
      {"roundtointeger", {"err8", "err8", "undef", "undef", "undef"}},
      {"roundsignificant", {"err8", "err8", "undef", "undef", "undef"}},
      {"rounddecimals", {"err8", "err8", "undef", "undef", "undef"}},
      {"scalepow10", {"err8", "err8", "undef", "undef", "undef"}},
  };
  // The two tables are joined by index, so these fatal checks on size and name stop the test
  // before a row is judged against another operation's results.
  ASSERT_EQ(std::size(cases), std::size(kOperations));
  for (size_t op = 0; op < std::size(kOperations); ++op) {
    ASSERT_STREQ(cases[op].name, kOperations[op].name);
    for (int i = 0; i < 5; ++i) {
      OBCD x = Num(operands[i]);
      uint16_t status = kOperations[op].run(&x);
      std::string expected = cases[op].results[i];
      EXPECT_EQ(Text(x), expected) << cases[op].name << " " << operands[i];
      EXPECT_EQ(status, expected == "err8" ? 8 : 0) << cases[op].name << " " << operands[i];
    }
    // 17 differs from the 8 that the operations raise themselves, which shows that an incoming
    // error passes through unchanged.
    OBCD error = Num("err17");
    EXPECT_EQ(kOperations[op].run(&error), 17) << cases[op].name;
    EXPECT_EQ(Text(error), "err17") << cases[op].name;
  }
}

TEST(Rounding, SignsWorkOnTheExponentWord) {
  // The exponent word holds four decimal digits: the exponent plus 1000, and 5000 more for a minus
  // sign. -0.5 is -5E-1, so abs leaves 0x0999 and negate makes it 0x5999.
  OBCD x = Num("-0.5");
  BcdAbs(&x);
  EXPECT_EQ(BcdWordOf(&x), 0x0999);
  BcdNegate(&x);
  EXPECT_EQ(BcdWordOf(&x), 0x5999);
  // Zero takes no minus sign: setting one in its word would break the all-clear bytes expected
  // here.
  x = Num("0");
  BcdNegate(&x);
  EXPECT_EQ(Hex(x), "000000000000000000000000");
  BcdAbs(&x);
  EXPECT_EQ(Hex(x), "000000000000000000000000");
  x = Num("-inf");
  BcdAbs(&x);
  EXPECT_EQ(Hex(x), "400000000000000000000010");
  // Signum writes all 12 bytes for an infinity.
  x = qvtest::Bytes("40 12 34 56 78 9A BC DE F0 12 00 60");
  // The stray digits must be cleared. The word is stored low byte first, so the final 00 60 is
  // 0x6000, exponent 0 with a minus, and the result reads as -1.
  BcdSignum(&x);
  EXPECT_EQ(Hex(x), "010000000000000000000060");
  const struct {
    const char *x, *signum;
  } cases[] = {{"-3.7", "-1E+0"}, {"0", "0E+0"}, {"2E-999", "1E+0"}};
  for (const auto& c : cases) {
    x = Num(c.x);
    EXPECT_EQ(BcdSignum(&x), 0);
    EXPECT_EQ(Text(x), c.signum) << c.x;
  }
}

TEST(Rounding, FiniteResults) {
  // -3.7 separates cutting (intpart gives -3) from rounding down (intg gives -4), and the 2.5 rows
  // show halves going away from zero. In the roundsignificant rows a count of n keeps n - 1
  // digits: -1.25 gives -1 at 2 and -1.3 at 3. A zero operand returns status 0 even with counts 0
  // and 99, which are not checked against it.
  const struct {
    const char* op;
    const char* x;
    int n;
    const char* result;
    uint16_t status;
  } cases[] = {
      {"intpart", "-3.7", 0, "-3", 0},
      {"fracpart", "-3.7", 0, "-0.7", 0},
      {"intg", "-3.7", 0, "-4", 0},
      {"intg", "3.7", 0, "3", 0},
      {"roundtointeger", "0.5", 0, "1", 0},
      {"roundtointeger", "-0.5", 0, "-1", 0},
      {"roundtointeger", "2.5", 0, "3", 0},
      {"roundtointeger", "-2.5", 0, "-3", 0},
      {"roundtointeger", "-2.4", 0, "-2", 0},
      {"roundtointeger", "0", 0, "0", 0},
      {"roundsignificant", "1.23456789012345", 11, "1.23456789", 0},
      {"roundsignificant", "9.9999999999", 11, "10", 0},
      {"roundsignificant", "1.23456789012345", 16, "err16", 16},
      {"roundsignificant", "1.23456789012345", 0, "err16", 16},
      {"roundsignificant", "0", 0, "0", 0},
      {"roundsignificant", "-1.25", 2, "-1", 0},
      {"roundsignificant", "-1.25", 3, "-1.3", 0},
      {"rounddecimals", "1.2341", 4, "1.24", 0},
      {"rounddecimals", "1.2340999", 4, "1.24", 0},
      {"rounddecimals", "1.2301", 4, "1.23", 0},
      {"rounddecimals", "0", 99, "0", 0},
      {"rounddecimals", "5", 16, "err16", 16},
      {"scalepow10", "2", -3, "0.002", 0},
      {"scalepow10", "2", 1999, "inf", 0},
      {"scalepow10", "-2", 1999, "-inf", 0},
      {"scalepow10", "2", -1999, "0", 0},
      {"scalepow10", "0", 1999, "0", 0},
  };
  for (const auto& c : cases) {
    OBCD x = Num(c.x);
    std::string op = c.op;
    // The last arm takes whatever name the earlier ones did not match, so a new operation in the
    // table needs an arm of its own.
    uint16_t status = op == "intpart"            ? BcdIntPart(&x)
                      : op == "fracpart"         ? BcdFracPart(&x)
                      : op == "intg"             ? BcdIntg(&x)
                      : op == "roundtointeger"   ? BcdRoundToInteger(&x)
                      : op == "roundsignificant" ? BcdRoundSignificant(&x, static_cast<uint16_t>(c.n))
                      : op == "rounddecimals"    ? BcdRoundDecimals(&x, static_cast<uint16_t>(c.n))
                                                 : BcdScalePow10(&x, static_cast<int16_t>(c.n));
    EXPECT_EQ(status, c.status) << op << " " << c.x << " " << c.n;
    // The expected text also goes through Num and Text, so a row may say "10" and still match the
    // written form 1E+1.
    EXPECT_EQ(Text(x), Text(Num(c.result))) << op << " " << c.x << " " << c.n;
  }
  OBCD x = Num("2");
  BcdScalePow10(&x, -1999);
  EXPECT_EQ(Hex(x), "000000000000000000000000");
}

// 1998 is one step inside the 1999 used in the table above, so the engine slot has to handle the
// range itself: 2E1998 is far above exponent 999 and becomes inf, and -2E-1998 becomes a zero
// without a sign.
TEST(Rounding, ScalingPastTheExponentRangeThroughTheEngine) {
  QV_REQUIRE_BUILTIN(ScalePow10);
  OBCD x = Num("2");
  EXPECT_EQ(BcdScalePow10(&x, 1998), 0);
  EXPECT_EQ(Text(x), "inf");
  x = Num("-2");
  EXPECT_EQ(BcdScalePow10(&x, -1998), 0);
  EXPECT_EQ(Text(x), "0E+0");
}

}  // namespace
