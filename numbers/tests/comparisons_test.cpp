// Relation tests and boolean comparisons: every pair of kinds.
#include "numbers/comparisons.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/bcd_literals.h"

using qvtest::Hex;
using qvtest::Num;
using qvtest::Text;

namespace {

// TRUE, FALSE and undefined must stay last in this order, because LOGICAL_ROWS fills the last
// three rows of each grid. Zero has no column; its ordering is checked with the finite cases
// further down.
const char* const kComparisonOperands[] = {"2.5", "-4", "inf", "-inf", "true", "false", "undef"};
constexpr int kCount = 7;

// One character a cell, a = kComparisonOperands[row], b = kComparisonOperands[column]:
// 1 2 4 6 a relation code (a unchanged), T / F TRUE / FALSE (byte 0 only),
// U undefined, E error 32.
struct ComparisonGrid {
  const char* name;
  uint16_t (*operation)(OBCD*, const OBCD*);
  // True when the return value is a relation code, with 240 for no relation. False when it is 0 or
  // an error code and the answer is written into a.
  bool returns_relation;
  const char* rows[kCount];
};

// The rows for TRUE, FALSE and undefined on the left. Logical values cannot be compared, not even
// TRUE with TRUE: the result is error 32, unless the other side is undefined, which wins.
#define LOGICAL_ROWS "EEEEEEU", "EEEEEEU", "UUUUUUU"
const ComparisonGrid kComparisonGrids[] = {
    {"compare", BcdCompare, true, {"1424EEU", "2124EEU", "44U4EEU", "222UEEU", LOGICAL_ROWS}},
    {"compareequal", BcdCompareEqual, true, {"1666EEU", "6166EEU", "66U6EEU", "666UEEU", LOGICAL_ROWS}},
    {"=", BcdEqualToBool, false, {"TFFFEEU", "FTFFEEU", "FFUFEEU", "FFFUEEU", LOGICAL_ROWS}},
    {"!=", BcdNotEqualToBool, false, {"FTTTEEU", "TFTTEEU", "TTUTEEU", "TTTUEEU", LOGICAL_ROWS}},
    {"<", BcdLessToBool, false, {"FFTFEEU", "TFTFEEU", "FFUFEEU", "TTTUEEU", LOGICAL_ROWS}},
    {">", BcdGreaterToBool, false, {"FTFTEEU", "FFFTEEU", "TTUTEEU", "FFFUEEU", LOGICAL_ROWS}},
    {"<=", BcdLessOrEqualToBool, false, {"TFTFEEU", "TTTFEEU", "FFUFEEU", "TTTUEEU", LOGICAL_ROWS}},
    {">=", BcdGreaterOrEqualToBool, false, {"TTFTEEU", "FTFTEEU", "TTUTEEU", "FFFUEEU", LOGICAL_ROWS}},
};

TEST(Comparisons, EveryPairOfKinds) {
  for (const ComparisonGrid& grid : kComparisonGrids) {
    for (int row = 0; row < kCount; ++row) {
      for (int column = 0; column < kCount; ++column) {
        // Kept so that the bytes an operation must not touch can be compared afterwards.
        const OBCD before = Num(kComparisonOperands[row]);
        const OBCD b = Num(kComparisonOperands[column]);
        OBCD a = before;
        uint16_t result = grid.operation(&a, &b);
        char cell = grid.rows[row][column];
        std::string where = std::string(grid.name) + " " + kComparisonOperands[row] + ", " + kComparisonOperands[column];
        switch (cell) {
          case 'T':
          case 'F': {
            EXPECT_EQ(result, 0) << where;
            EXPECT_EQ(a.b[0], cell == 'T' ? 0x90 : 0xA0) << where;
            OBCD rest = a;
            // With byte 0 put back, comparing the whole record checks exactly bytes 1 to 11.
            rest.b[0] = before.b[0];
            EXPECT_EQ(Hex(rest), Hex(before)) << where << ": bytes 1 to 11 are kept";
            break;
          }
          case 'U':
            // Undefined is a value and no error, so the boolean operations return 0 here.
            EXPECT_EQ(result, grid.returns_relation ? 240 : 0) << where;
            EXPECT_EQ(Text(a), "undef") << where;
            break;
          case 'E':
            // The relation tests return 240 for an error as for undefined; the two can be told
            // apart only by what a holds.
            EXPECT_EQ(result, grid.returns_relation ? 240 : 32) << where;
            EXPECT_EQ(Text(a), "err32") << where;
            break;
          default:
            EXPECT_EQ(result, cell - '0') << where;
            EXPECT_EQ(Hex(a), Hex(before)) << where;
        }
      }
    }
  }
}

TEST(Comparisons, ErrorOperands) {
  for (const ComparisonGrid& grid : kComparisonGrids) {
    OBCD a = Num("2"), b = Num("err17");
    uint16_t result = grid.operation(&a, &b);
    // The code 17 does not reach the caller of a relation test as return value; it has to be read
    // from a.
    EXPECT_EQ(result, grid.returns_relation ? 240 : 17) << grid.name;
    EXPECT_EQ(Hex(a), Hex(b)) << grid.name;
    // b still holds err17, so this checks that the left error wins.
    a = Num("err16");
    result = grid.operation(&a, &b);
    EXPECT_EQ(result, grid.returns_relation ? 240 : 16) << grid.name;
    EXPECT_EQ(Text(a), "err16") << grid.name;
  }
}

TEST(Comparisons, FiniteOrderingLooksAtSignExponentAndDigits) {
  // For negative numbers the larger magnitude is the smaller number: -100 against
  // -99.9999999999999 gives 2. The pair ending in 5 and 6 differs only in the 15th digit.
  const struct {
    const char *a, *b;
    uint16_t relation;
  } cases[] = {
      {"0", "0", 1},         {"0", "-1E-300", 4},   {"-1E-300", "0", 2},    {"1E-300", "0", 4},
      {"1.5", "1.25", 4},    {"-1.5", "-1.25", 2},  {"-1.5", "1.25", 2},    {"100", "99.9999999999999", 4},
      {"-100", "-99.9999999999999", 2}, {"1.23456789012345", "1.23456789012346", 2}, {"5", "5", 1},
  };
  for (const auto& c : cases) {
    OBCD a = Num(c.a), b = Num(c.b);
    EXPECT_EQ(BcdCompare(&a, &b), c.relation) << c.a << " ? " << c.b;
    // This second call can reuse a, since comparing finite numbers leaves it unchanged. Codes 2
    // and 4 both become 6 here.
    EXPECT_EQ(BcdCompareEqual(&a, &b), c.relation == 1 ? 1 : 6) << c.a << " ? " << c.b;
  }
}

TEST(Comparisons, NumbersBeyondTheDoubleRangeCompareExactly) {
  QV_REQUIRE_BUILTIN(Compare);
  // As doubles, 1E-999 and 2E-999 would both be 0, and -1E999 and -2E999 both the same infinity,
  // so these pairs would lose their order.
  const struct {
    const char *a, *b;
    uint16_t relation;
  } cases[] = {{"0", "-1E-999", 4}, {"1E-999", "0", 4}, {"1E-999", "2E-999", 2}, {"-1E999", "-2E999", 4},
               {"9E999", "9E999", 1}};
  for (const auto& c : cases) {
    OBCD a = Num(c.a), b = Num(c.b);
    EXPECT_EQ(BcdCompare(&a, &b), c.relation) << c.a << " ? " << c.b;
  }
}

TEST(Comparisons, SignAndZeroTests) {
  const struct {
    const char* x;
    uint16_t sign, zero;
    // TRUE and FALSE are turned into error 32 by the test itself, while undefined and error values
    // stay as they are.
    const char* after;  // what x holds afterwards
  } cases[] = {
      {"-0.5", 2, 6, "-5E-1"}, {"0", 1, 1, "0E+0"},       {"3", 4, 6, "3E+0"},
      {"inf", 4, 6, "inf"},    {"-inf", 2, 6, "-inf"},     {"true", 240, 240, "err32"},
      {"false", 240, 240, "err32"}, {"undef", 240, 240, "undef"}, {"err17", 240, 240, "err17"},
  };
  for (const auto& c : cases) {
    OBCD x = Num(c.x);
    EXPECT_EQ(BcdSign(&x), c.sign) << c.x;
    EXPECT_EQ(Text(x), c.after) << c.x;
    // Loaded again because BcdSign may have replaced x, as it does for TRUE.
    x = Num(c.x);
    EXPECT_EQ(BcdTestZero(&x), c.zero) << c.x;
    EXPECT_EQ(Text(x), c.after) << c.x;
  }
}

}  // namespace
