// The argument checks, the result finishing and the matrix row sum.
#include "statistics/core/argument_checks.h"

#include <gtest/gtest.h>

#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "testing/bcd_literals.h"

namespace {

using qvtest::Num;
using qvtest::Text;

// Pins the edges of each accepted range. A probability may be 0 or 1, a confidence level 0 but not
// 1. The code for a non-integer depends on the check: 2.5 gives 16 from StatCheckInteger, while
// 1.5 gives 53 from StatCheckPositiveInteger. An error value passes on its own code.
TEST(StatArgumentChecks, AcceptAndReject) {
  struct Case {
    const char* name;
    uint16_t (*check)(const OBCD*);
    const char* x;
    uint16_t code;
  };
  const Case cases[] = {
      {"probability 0", StatCheckProbability, "0", 0},
      {"probability 1", StatCheckProbability, "1", 0},
      {"probability -0.0001", StatCheckProbability, "-0.0001", 53},
      {"probability 1.0001", StatCheckProbability, "1.0001", 53},
      {"confidence 0", StatCheckConfidenceLevel, "0", 0},
      {"confidence 0.999", StatCheckConfidenceLevel, "0.999", 0},
      {"confidence 1", StatCheckConfidenceLevel, "1", 53},
      {"confidence -0.0001", StatCheckConfidenceLevel, "-0.0001", 53},
      {"positive 0", StatCheckPositive, "0", 53},
      {"non-negative 0", StatCheckNonNegative, "0", 0},
      {"non-negative -1E-99", StatCheckNonNegative, "-1E-99", 53},
      {"integer -3", StatCheckInteger, "-3", 0},
      {"integer 2.5", StatCheckInteger, "2.5", 16},
      {"integer -2.5", StatCheckInteger, "-2.5", 16},
      {"integer 1E300", StatCheckInteger, "1E300", 0},
      {"integer inf", StatCheckInteger, "inf", 0},
      {"non-negative integer -1", StatCheckNonNegativeInteger, "-1", 16},
      {"non-negative integer 0", StatCheckNonNegativeInteger, "0", 0},
      {"positive integer 0", StatCheckPositiveInteger, "0", 53},
      {"positive integer 1.5", StatCheckPositiveInteger, "1.5", 53},
      {"positive integer 7", StatCheckPositiveInteger, "7", 0},
      {"error value", StatCheckPositive, "err44", 44},
      {"error value integer", StatCheckInteger, "err44", 44},
  };
  for (const Case& c : cases) {
    OBCD x = Num(c.x);
    EXPECT_EQ(c.check(&x), c.code) << c.name;
    EXPECT_EQ(Text(x), Text(Num(c.x))) << c.name << ": the argument is not changed";
  }
  // Equal bounds count as ordered. An error operand gives its own code, 44, instead of the 16 for
  // a wrong order.
  OBCD two = Num("2"), one = Num("1"), error = Num("err44");
  EXPECT_EQ(StatCheckOrdered(&two, &two), 0);
  EXPECT_EQ(StatCheckOrdered(&two, &one), 16);
  EXPECT_EQ(StatCheckOrdered(&two, &error), 44);
}

// Both operations work in place, so each row also fixes the value left behind: on a non-zero code
// the argument has become the error value of that code. Flushing is one-sided, since 1E-100 turns
// into 0 while -1E-100 stays.
TEST(StatArgumentChecks, FlushTinyAndClassify) {
  struct Case {
    const char* x;
    uint16_t (*op)(OBCD*);
    uint16_t code;
    const char* after;
  };
  const Case cases[] = {
      {"1E-100", StatFlushTiny, 0, "0E+0"},
      {"1E-99", StatFlushTiny, 0, "1E-99"},
      {"-1E-100", StatFlushTiny, 0, "-1E-100"},
      {"true", StatFlushTiny, 32, "err32"},
      {"err7", StatFlushTiny, 7, "err7"},
      {"inf", StatClassifyResult, 15, "err15"},
      {"-inf", StatClassifyResult, 15, "err15"},
      {"undef", StatClassifyResult, 53, "err53"},
      {"false", StatClassifyResult, 53, "err53"},
      {"err9", StatClassifyResult, 9, "err9"},
      {"2.5", StatClassifyResult, 0, "2.5E+0"},
  };
  for (const Case& c : cases) {
    OBCD x = Num(c.x);
    EXPECT_EQ(c.op(&x), c.code) << c.x;
    EXPECT_EQ(Text(x), c.after) << c.x;
  }
}

// The row is counted from 0, and the argument after it is the number of leading columns to add,
// not the last column's index.
TEST(StatArgumentChecks, MatrixRowSum) {
  McsInitArena();
  ASSERT_EQ(McsCreateMatrix("main", "m", 12, 2, 3, kElementReal), 0);
  const char* values[] = {"1", "2.5", "-4", "10", "20", "30"};
  // Fills row by row: i = 4 goes to row 1, column 1 and holds 20.
  for (uint32_t i = 0; i < 6; ++i) {
    OBCD v = Num(values[i]);
    ASSERT_EQ(McsWriteMatrixElement("main", "m", 12, i / 3, i % 3, kElementReal, &v), 0);
  }
  OBCD sum = Num("99");
  // 1 + 2.5 - 4 = -0.5.
  EXPECT_EQ(StatMatrixRowSum("main", "m", 0, 3, &sum), 0);
  EXPECT_EQ(Text(sum), "-5E-1");
  // Adding no columns is valid and must overwrite the previous sum with 0.
  EXPECT_EQ(StatMatrixRowSum("main", "m", 1, 0, &sum), 0);
  EXPECT_EQ(Text(sum), "0E+0");
  // A marker value: the three failing calls that follow must leave it alone, which the last line
  // of the test verifies.
  sum = Num("99");
  EXPECT_EQ(StatMatrixRowSum("main", "m", 1, 4, &sum), 4);  // past the last column
  EXPECT_EQ(StatMatrixRowSum("main", "none", 0, 1, &sum), 4);
  // An element that is no 12-byte real is a failed read.
  uint8_t image[8] = {8, 0};
  // Replaces the 20 in row 1 by an 8-byte element, so a sum over that row's three columns meets it
  // at column 1.
  ASSERT_EQ(McsWriteMatrixElement("main", "m", 8, 1, 1, kElementImage, image), 0);
  EXPECT_EQ(StatMatrixRowSum("main", "m", 1, 3, &sum), 4);
  EXPECT_EQ(Text(sum), "9.9E+1");
}

}  // namespace
