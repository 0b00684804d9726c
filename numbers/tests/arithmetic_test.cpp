// The four operations: every pair of kinds, error propagation, overflow.
#include "numbers/arithmetic.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "numbers/engine/engine_digits.h"
#include "numbers/engine/engine_dispatch.h"
#include "numbers/engine/engine_table.h"

#include "testing/bcd_literals.h"

using qvtest::Hex;
using qvtest::Num;
using qvtest::Text;

namespace {

using Operation = uint16_t (*)(OBCD*, const OBCD*);

// Operands in the order of the columns (and rows) below.
const char* const kOperands[] = {"2.5", "-4", "0", "inf", "-inf", "true", "false", "undef"};
// The left operands TRUE, FALSE and undefined share this row, since they give undefined whatever
// stands on the right. Its length must match the number of columns in kOperands.
const std::vector<std::string> kAllUndefined(8, "undef");

struct Grid {
  const char* name;
  // Operations that must all produce the same rows. The position matters: the failure message
  // labels any index above 0 as built-in, so that variant comes second.
  std::vector<Operation> operations;
  std::vector<std::vector<std::string>> rows;  // results for a = kOperands[row], b = kOperands[column]
};

// Cells to note: inf + -inf and inf - inf are undefined, while inf - -inf stays inf; 0 times an
// infinity is undefined; a finite number over an infinity is 0; any division by 0 is undefined,
// also 0 / 0 and inf / 0.
const Grid kGrids[] = {
    {"add",
     {BcdAdd, BcdAddBuiltin},
     {{"5", "-1.5", "2.5", "inf", "-inf", "undef", "undef", "undef"},
      {"-1.5", "-8", "-4", "inf", "-inf", "undef", "undef", "undef"},
      {"2.5", "-4", "0", "inf", "-inf", "undef", "undef", "undef"},
      {"inf", "inf", "inf", "inf", "undef", "undef", "undef", "undef"},
      {"-inf", "-inf", "-inf", "undef", "-inf", "undef", "undef", "undef"},
      kAllUndefined, kAllUndefined, kAllUndefined}},
    {"subtract",
     {BcdSubtract, BcdSubtractBuiltin},
     {{"0", "6.5", "2.5", "-inf", "inf", "undef", "undef", "undef"},
      {"-6.5", "0", "-4", "-inf", "inf", "undef", "undef", "undef"},
      {"-2.5", "4", "0", "-inf", "inf", "undef", "undef", "undef"},
      {"inf", "inf", "inf", "undef", "inf", "undef", "undef", "undef"},
      {"-inf", "-inf", "-inf", "-inf", "undef", "undef", "undef", "undef"},
      kAllUndefined, kAllUndefined, kAllUndefined}},
    {"multiply",
     {BcdMultiply},
     {{"6.25", "-10", "0", "inf", "-inf", "undef", "undef", "undef"},
      {"-10", "16", "0", "-inf", "inf", "undef", "undef", "undef"},
      {"0", "0", "0", "undef", "undef", "undef", "undef", "undef"},
      {"inf", "-inf", "undef", "inf", "-inf", "undef", "undef", "undef"},
      {"-inf", "inf", "undef", "-inf", "inf", "undef", "undef", "undef"},
      kAllUndefined, kAllUndefined, kAllUndefined}},
    {"divide",
     {BcdDivide},
     {{"1", "-0.625", "undef", "0", "0", "undef", "undef", "undef"},
      {"-1.6", "1", "undef", "0", "0", "undef", "undef", "undef"},
      {"0", "0", "undef", "0", "0", "undef", "undef", "undef"},
      {"inf", "-inf", "undef", "undef", "undef", "undef", "undef", "undef"},
      {"-inf", "inf", "undef", "undef", "undef", "undef", "undef", "undef"},
      kAllUndefined, kAllUndefined, kAllUndefined}},
};

TEST(Arithmetic, SpecialValueTablesForEveryPairOfKinds) {
  for (const Grid& grid : kGrids) {
    for (size_t op = 0; op < grid.operations.size(); ++op) {
      // The 8 here and in the column loop is the size of kOperands. A new operand needs both
      // bounds, kAllUndefined and every written row extended together.
      for (size_t row = 0; row < 8; ++row) {
        for (size_t column = 0; column < 8; ++column) {
          // Rebuilt for each cell because the operation overwrites its left operand with the
          // result.
          OBCD a = Num(kOperands[row]);
          const OBCD b = Num(kOperands[column]);
          EXPECT_EQ(grid.operations[op](&a, &b), 0);
          // The expected text goes through Num and Text as well, so the tables may write "5" where
          // Text prints "5E+0".
          EXPECT_EQ(Text(a), Text(Num(grid.rows[row][column])))
              << grid.name << (op ? " (built-in)" : "") << ": " << kOperands[row] << ", " << kOperands[column];
        }
      }
    }
  }
}

TEST(Arithmetic, SpecialResultsWriteOnlyByteZeroAndTheWord) {
  OBCD a = Num("1.2345");
  OBCD inf = Num("inf");
  BcdAdd(&a, &inf);
  // Byte 0 turns to 40, the mark of an infinity, and 23 45 remain from the digits of 1.2345. The
  // last two bytes are the exponent word, low byte first, here 0x1000.
  EXPECT_EQ(Hex(a), "402345000000000000000010");
  a = Num("-1.2345");
  BcdMultiply(&a, &inf);
  // The negative product shows in the word alone: 0x6000 is 0x1000 plus 0x5000 for the minus sign,
  // while byte 0 stays 40 for either infinity.
  EXPECT_EQ(Hex(a), "402345000000000000000060");
  a = Num("1.2345");
  OBCD undefined = Num("undef");
  BcdSubtract(&a, &undefined);
  EXPECT_EQ(Hex(a), "802345000000000000000010");
  a = Num("1.2345");
  BcdDivide(&a, &inf);  // a finite number over an infinity is a clean zero
  EXPECT_EQ(Hex(a), "000000000000000000000000");
  a = Num("1");
  OBCD minus_one = Num("-1");
  BcdAdd(&a, &minus_one);
  // Cancelling to zero must also clear the exponent word, not just the digits.
  EXPECT_EQ(BcdWordOf(&a), 0);
}

TEST(Arithmetic, ErrorOperandsComeFirst) {
  const Operation operations[] = {BcdAdd, BcdSubtract, BcdMultiply, BcdDivide, BcdAddBuiltin, BcdSubtractBuiltin};
  for (Operation operation : operations) {
    OBCD a = Num("2"), b = Num("err17");
    EXPECT_EQ(operation(&a, &b), 17);
    // The error operand is copied as a whole record, so all 12 bytes are compared and not only the
    // code.
    EXPECT_EQ(Hex(a), Hex(b));
    a = Num("err16");
    // With errors on both sides the left one wins and stays in a.
    EXPECT_EQ(operation(&a, &b), 16);
    EXPECT_EQ(Text(a), "err16");
    // An error on the right outranks an undefined left operand, although undefined outranks finite
    // numbers and infinities.
    a = Num("undef");
    EXPECT_EQ(operation(&a, &b), 17);
    EXPECT_EQ(Text(a), "err17");
  }
}

TEST(Arithmetic, OverflowGivesTheInfinityOfTheSign) {
  OBCD ten = Num("10");
  OBCD a = Num("9.99999999999999E999");
  // The product would need exponent 1000, one above the largest. Overflow is a value and not an
  // error, so the status stays 0.
  EXPECT_EQ(BcdMultiply(&a, &ten), 0);
  EXPECT_EQ(Text(a), "inf");
  a = Num("-9.99999999999999E999");
  EXPECT_EQ(BcdMultiply(&a, &ten), 0);
  EXPECT_EQ(Text(a), "-inf");
}

TEST(Arithmetic, FifteenDigitResultsRoundHalfAwayFromZero) {
  QV_REQUIRE_BUILTIN(Divide);
  QV_REQUIRE_BUILTIN(RoundWork);
  // In 2 / 3 the 16th digit is 6 and lifts the 15th to 7; -2 / 3 rounds by magnitude in the same
  // way. 1E-999 / 10 would need exponent -1000 and becomes 0 with status 0.
  const struct {
    const char *a, *b, *result;
  } cases[] = {{"1", "3", "3.33333333333333E-1"},
               {"2", "3", "6.66666666666667E-1"},
               {"-2", "3", "-6.66666666666667E-1"},
               {"1E-999", "10", "0"},
               {"9.99999999999999E999", "10", "9.99999999999999E998"}};
  for (const auto& c : cases) {
    OBCD a = Num(c.a), b = Num(c.b);
    EXPECT_EQ(BcdDivide(&a, &b), 0);
    EXPECT_EQ(Text(a), Text(Num(c.result))) << c.a << " / " << c.b;
  }
}

TEST(Arithmetic, BuiltinAdditionCancelsTinyDifferences) {
  QV_REQUIRE_BUILTIN(SubtractBuiltin);
  // Near 1 the difference 1E-13 is still replaced by 0, while 1E-12 survives. Code that needs the
  // exact difference cannot use this variant.
  const struct {
    const char *a, *b, *result;
  } cases[] = {{"1.00000000000001", "1", "0"}, {"1.0000000000001", "1", "0"}, {"1.000000000001", "1", "1E-12"}};
  for (const auto& c : cases) {
    OBCD a = Num(c.a), b = Num(c.b);
    BcdSubtractBuiltin(&a, &b);
    EXPECT_EQ(Text(a), Text(Num(c.result))) << c.a << " - " << c.b;
  }
}

TEST(Arithmetic, HostDoubleModeRoundsToThirteenDigits) {
  qvtest::EngineModeGuard mode(0);
  OBCD a = Num("1"), b = Num("3");
  BcdDivide(&a, &b);
  // Thirteen digits 3 are followed by zeros, where the decimal engine gives fifteen. The word
  // 0x0999 is the exponent -1 stored as 1000 - 1.
  EXPECT_EQ(Hex(a), "033333333333330000009909");
  a = Num("1E400");
  b = Num("1E400");
  BcdAdd(&a, &b);  // beyond the double range: an infinity
  EXPECT_EQ(Text(a), "inf");
}

// While the built-in table is current, two finite operands take a fast path
// that runs the built-in routines directly; a copy of the built-in table made
// current sends the same operations through the dispatch. The bytes must not
// differ: operands near the exponent limits, zeros (also with a stray sign
// word), digits past the 15th, unnormalised digits and special values.
TEST(Arithmetic, FastPathLeavesTheBytesOfTheDispatch) {
  // The fixed seed makes a failing pair of operands come up again on each run.
  std::mt19937_64 rng(7);
  auto random_operand = [&rng] {
    OBCD x = {};
    // Shapes 1 to 7 each bend the operand in one way; 0, 8 and 9 leave an ordinary normalised
    // number.
    int shape = static_cast<int>(rng() % 10);
    for (int i = 0; i < 8; ++i) x.b[i] = static_cast<uint8_t>(kBcdOfValue[rng() % 100]);
    x.b[0] = static_cast<uint8_t>(1 + rng() % 9);
    if (shape == 1) x.b[0] = 0;                                  // leading zero
    if (shape == 2) std::memset(x.b, 0, 8);                      // zero digits
    if (shape == 3) x.b[0] = static_cast<uint8_t>(0x40 | (rng() & 0x0F));  // infinity
    if (shape == 4) x.b[0] = static_cast<uint8_t>(0xF0);                   // error value
    if (shape == 5) x.b[0] = static_cast<uint8_t>(0x80 + 0x10 * (rng() % 3));  // undef, TRUE, FALSE
    // Shape 6 draws exponents from 983 to 998 or from -999 to -984, so that results cross either
    // end of the range. The others stay within -20 to 20, where the digits of two operands overlap
    // in a sum.
    int e = shape == 6 ? (rng() % 2 ? 998 - static_cast<int>(rng() % 16) : -999 + static_cast<int>(rng() % 16))
                       : static_cast<int>(rng() % 41) - 20;
    // The word holds 1000 plus the exponent, and 5000 more for a negative number: exponent 0 with
    // a minus sign gives 6000, stored as 0x6000.
    uint16_t word = BcdWordOfValue(1000 + e + (rng() % 2 ? 5000 : 0));
    if (shape == 7) word = rng() % 2 ? 0 : 0x5000;
    BcdSetWordOf(&x, word);
    return x;
  };
  const Operation operations[] = {BcdAdd, BcdSubtract, BcdMultiply, BcdDivide, BcdAddBuiltin, BcdSubtractBuiltin};
  BcdEngineTable copy = *BcdBuiltinTable();
  for (int i = 0; i < 20000; ++i) {
    OBCD a = random_operand(), b = random_operand();
    // Equal operands make the subtraction cancel completely and the quotient come to 1, which
    // random pairs would hardly ever do.
    if (i % 8 == 0) b = a;
    for (Operation op : operations) {
      OBCD fast = a, dispatched = a;
      uint16_t fast_status = op(&fast, &b);
      BcdSetEngineTable(&copy);
      uint16_t dispatched_status = op(&dispatched, &b);
      // Must come before the assertions. They leave the test at the first mismatch and would keep
      // the copy current for later tests; without the reset the next fast run would also go
      // through the dispatch, and the comparison would prove nothing.
      BcdUseBuiltinEngine();
      ASSERT_EQ(Hex(fast), Hex(dispatched)) << Hex(a) << " op " << Hex(b);
      ASSERT_EQ(fast_status, dispatched_status);
    }
  }
}

}  // namespace
