// taylor, sequence and sumSeq typed as the user types them, in radians,
// through the guarded entry; the interpolation and summation routines.
#include <gtest/gtest.h>

#include <string>

#include "algebra/calculus/series/taylor_commands.h"
#include "algebra/calculus/tests/calculus_fixture.h"
#include "algebra/core/runtime/shell_services.h"
#include "algebra/core/tree/expression_node.h"
#include "platform/break_poll.h"
#include "testing/cas_trees.h"

namespace {

using calctest::CalculusTest;
using Case = calctest::EntryCase;
using calctest::EntryTable;

constexpr Case kTaylorEntryCases[] = {
    // The series method; the point 0 by default.
    Case{"taylor(ⅇ^x,x,3)", "x^3/6+x^2/2+x+1"}, Case{"taylor(sin(x),x,5)", "x^5/120-x^3/6+x"},
    Case{"taylor(tan(x),x,3)", "x^3/3+x"}, Case{"taylor(2^x,x,2)", "(ln(2))^2·x^2/2+ln(2)·x+1"},
    // Written in powers of (x − a).
    Case{"taylor(1/x,x,2,1)", "(x-1)^2-(x-1)+1"}, Case{"taylor(1/(1-x),x,3,2)", "(x-2)^3-(x-2)^2+(x-2)-1"},
    Case{"taylor(ⅇ^x,x,2,y)", "ⅇ^y·(x-y)^2/2+ⅇ^y·(x-y)+ⅇ^y"},
    // The polynomial path, also beyond order 255.
    Case{"taylor(x^3+2x,x,2)", "2·x"}, Case{"taylor(x^2,x,256)", "x^2"},
    // An integral decimal order is an integer.
    Case{"taylor(ⅇ^x,x,2.0)", "x^2/2+x+1"},
    // At infinity, in powers of 1/x; a positive power of x is refused.
    Case{"taylor(3+1/x+1/x^4,x,3,-∞)", "1/x+3"}, Case{"taylor(x^2+1/x,x,3,∞)", "taylor(x^2+1/x,x,3,∞)"},
    // Held: fractional or negative exponents with no value at the point,
    // orders out of range, a point depending on x, no method.
    Case{"taylor(x^(1/2),x,2)", "taylor(x^(1/2),x,2,0)"}, Case{"taylor(1/x,x,2)", "taylor(1/x,x,2,0)"},
    Case{"taylor(ⅇ^x,x,256)", "taylor(ⅇ^x,x,256,0)"}, Case{"taylor(ⅇ^x,x,-1)", "taylor(ⅇ^x,x,-1,0)"},
    Case{"taylor(ⅇ^x,x,1/2)", "taylor(ⅇ^x,x,1/2,0)"}, Case{"taylor(ⅇ^x,x,2,x)", "taylor(ⅇ^x,x,2,x)"},
    Case{"taylor(abs(x),x,2)", "taylor(abs(x),x,2,0)"}, Case{"taylor(f(x),x,2)", "taylor(f(x),x,2,0)"},
    Case{"taylor(diff(f(x),x),x,2)", "taylor(diff(f(x),x),x,2,0)"},
    // Lists element by element; argument errors.
    Case{"taylor({ⅇ^x,sin(x)},x,2)", "{x^2/2+x+1,x}"}, Case{"taylor(x=1,x,2)", "ERROR:Wrong Argument Type"},
    Case{"taylor([[x]],x,2)", "ERROR:Wrong Argument Type"}, Case{"taylor(ⅇ^x,x,{1,2})", "ERROR:Wrong Argument Type"},
    Case{"taylor(ⅇ^x,2,2)", "ERROR:Wrong Argument Type"}, Case{"taylor(ⅇ^x)", "ERROR:Incorrect Number of Arguments"},
};
INSTANTIATE_TEST_SUITE_P(
    Taylor, EntryTable,
    ::testing::ValuesIn(kTaylorEntryCases));

constexpr Case kSequenceEntryCases[] = {
    Case{"sequence({1,4,9})", "x^2"}, Case{"sequence({1,4,9},y)", "y^2"}, Case{"sequence({1,2,3},{2,4,6},n)", "2·n"},
    Case{"sumSeq({1,2,3},n)", "n^2/2+n/2"}, Case{"sumSeq({1,4,9})", "x^3/3+x^2/2+x/6"}, Case{"sumSeq({2})", "2·x"},
    // Errors: equal x values, lists of different lengths, dependent data,
    // empty lists, relations, infinities.
    Case{"sequence({1,1},{2,3},x)", "ERROR:Domain"}, Case{"sumSeq({1,1},{2,3},x)", "ERROR:Domain"},
    Case{"sequence({1,2},{3},x)", "ERROR:Invalid Dimension"}, Case{"sequence({1,x},x)", "ERROR:Dependent Value"},
    Case{"sequence({},x)", "ERROR:Wrong Argument Type"}, Case{"sequence(x=1)", "ERROR:Wrong Argument Type"},
    Case{"sequence({1,2},y=1)", "ERROR:Wrong Argument Type"}, Case{"sequence({1,∞})", "Undefined"},
};
INSTANTIATE_TEST_SUITE_P(
    Sequence, EntryTable,
    ::testing::ValuesIn(kSequenceEntryCases));

TEST_F(CalculusTest, TinyInterpolatedRealsBecomeZero) {
  CasShellSetSetupFlag(4, 1);  // decimal results
  EXPECT_EQ(Run("sequence({1.0000001,2.0000001})"), "x");
}

TEST_F(CalculusTest, TaylorOfLargeOrderEnds) {
  // Products of series of 256 terms: the result is a polynomial of degree 255.
  const std::string result = Run("taylor(ⅇ^x*sin(x),x,255)");
  EXPECT_EQ(result.find("taylor("), std::string::npos);
  EXPECT_NE(result.find("x^255"), std::string::npos);
}

// Break pressed some way into a long expansion.
uint32_t g_polls = 0;
uint32_t BreakAfterSomePolls() { return ++g_polls > 200 ? 1 : 0; }

TEST_F(CalculusTest, BreakEndsALongExpansion) {
  g_polls = 0;
  platform::SetBreakPoll(BreakAfterSomePolls);
  EXPECT_EQ(Run("taylor(ⅇ^x*sin(x),x,100)"), "ERROR:Break");
  platform::SetBreakPoll(nullptr);
  EXPECT_EQ(Run("taylor(ⅇ^x,x,2)"), "x^2/2+x+1");
}

TEST_F(CalculusTest, SumPolynomialAndIndexList) {
  int code = KernelRaise([] {
    EXPECT_EQ(qvtest::Show(CasIndexList(3)), "op7(1,2,3)");
    // Σ k³ for k = 1..m = m²(m + 1)²/4, expanded.
    CasNode* s = CasSumPolynomial(qvtest::Pow(qvtest::Var("k"), qvtest::Int(3)), qvtest::Var("k"), qvtest::Var("m"));
    EXPECT_EQ(qvtest::Show(s), "((1/4*(m^2))+(1/2*(m^3))+(1/4*(m^4)))");
  });
  EXPECT_EQ(code, 0);
}

}  // namespace
