// fRound, sRound and propFrac (random decimals against Python's decimal
// rounding in rounding_differential.py).
#include <gtest/gtest.h>

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/runtime/shell_services.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/numbers/exact/rounding_commands.h"
#include "algebra/numbers/tests/number_entry.h"
#include "testing/cas_trees.h"

namespace {

using numtest::EntryCase;
using RoundingTest = numtest::NumberEntryTest;

// Decimals are read exactly and halves round away from zero, so 2.345 to two places is 2.35, shown
// as 47/20. Nested rounding of the same kind collapses to the smaller digit count. For sRound a
// count of 0 leaves the value unrounded, so sRound(sRound(y,0),4) keeps the 4 and sRound(2.5,0)
// stays 5/2.
TEST_F(RoundingTest, TypedEntries) {
  const EntryCase cases[] = {
      {"fRound(2.345,2)", "47/20"},
      {"fRound(-2.345,2)", "-47/20"},
      {"fRound(2.5,0)", "3"},
      {"fRound(-2.5,0)", "-3"},
      {"fRound(2.345,10)", "ERROR:Domain"},
      {"fRound(2.3,-1)", "ERROR:Domain"},
      {"fRound(2.3,1.5)", "ERROR:Domain"},
      {"fRound(2.3,{1,2})", "ERROR:Wrong Argument Type"},
      {"fRound(2.3,1.0)", "23/10"},
      {"fRound(2.3<x,1)", "ERROR:Wrong Argument Type"},
      {"fRound(fRound(y,3),2)", "fRound(y,2)"},
      {"fRound(fRound(y,2),3)", "fRound(y,2)"},
      {"sRound(sRound(y,3),0)", "sRound(y,3)"},
      {"sRound(sRound(y,0),4)", "sRound(y,4)"},
      {"sRound(sRound(y,2),4)", "sRound(y,2)"},
      {"fRound(int(x),2)", "int(x)"},
      {"fRound(x,2)", "fRound(x,2)"},
      {"fRound({1.25,2.35},1)", "{13/10,12/5}"},
      {"fRound(x=1.25,1)", "fRound(x,1)=13/10"},
      {"sRound(123456,2)", "120000"},
      {"sRound(0.0012345,3)", "123/100000"},
      {"sRound(-0.5,1)", "-1/2"},
      {"sRound(-0.25,1)", "-3/10"},  // half away from zero for negative parts too
      {"sRound(999.96,4)", "1000"},
      {"sRound(0,3)", "0"},
      {"sRound(2.5,0)", "5/2"},
      {"sRound(π,3)", "157/50"},
      {"propFrac(7/2)", "3+1/2"},
      {"propFrac(-7/2)", "-3-1/2"},
      {"propFrac(1/2)", "1/2"},
      {"propFrac(3)", "3"},
      {"propFrac({7/2,1/3})", "{3+1/2,1/3}"},
      {"propFrac(x=7/2)", "x=3+1/2"},
  };
  for (const EntryCase& c : cases) EXPECT_EQ(Typed(c.entry), c.result) << c.entry;
}

// Real and imaginary part are treated as two numbers: 1.25 becomes 1.3 and 2.35 becomes 2.4, shown
// as 13/10 and 12/5.
TEST_F(RoundingTest, ComplexPartsRoundSeparately) {
  CasShellSetSetupFlag(3, 2);  // complex mode
  EXPECT_EQ(Typed("fRound(1.25+2.35ⅈ,1)"), "13/10+12·ⅈ/5");
  EXPECT_EQ(Typed("propFrac(7/2+5/3ⅈ)"), "3+1/2+(1+2/3)·ⅈ");
}

// The exponent is that of the leading digit of the absolute value: 999 gives 2, 1000 and -1000
// give 3, and 1/3 = 0.333… gives -1.
TEST_F(RoundingTest, DecimalExponentIsExactAcrossPowersOfTen) {
  struct Case {
    int32_t n, d, e;
  };
  const Case cases[] = {{1, 1, 0}, {999, 1, 2}, {1000, 1, 3}, {-1000, 1, 3}, {1, 1000, -3}, {999, 1000, -1}, {1, 3, -1}};
  for (const Case& c : cases) {
    // 99 matches no row, so a value left unset would show up as a failure.
    int32_t e = 99;
    ASSERT_EQ(KernelRaise([&] {
                // All table entries fit into 16 bits, so the narrowing keeps their values.
                CasNode* p = CasNewRational(static_cast<int16_t>(c.n), static_cast<int16_t>(c.d));
                e = CasDecimalExponent(p);
                CasFreeTree(p);
              }),
              0);
    EXPECT_EQ(e, c.e) << c.n << "/" << c.d;
  }
  int32_t e = 0;
  ASSERT_EQ(KernelRaise([&] {
              // 10^20 - 1 reads 1E20 in 15 digits; its exponent is still 19.
              CasNode* p = qvtest::Sum({qvtest::Pow(qvtest::Int(10), qvtest::Int(20)), qvtest::Int(-1)});
              // Evaluation folds the sum into a single integer of twenty nines first.
              p = CasEvaluate(p);
              e = CasDecimalExponent(p);
            }),
            0);
  EXPECT_EQ(e, 19);
}

}  // namespace
