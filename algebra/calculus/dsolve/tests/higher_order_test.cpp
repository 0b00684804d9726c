// dSolve of second- and third-order equations and of systems of two
// first-order equations: the methods through typed entries, the numbering
// of the constants, and the counter when a Break stops a calculation.
#include <gtest/gtest.h>

#include <string>

#include "algebra/calculus/dsolve/arbitrary_constants.h"
#include "algebra/calculus/dsolve/dsolve.h"
#include "algebra/calculus/tests/calculus_fixture.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "platform/break_poll.h"

namespace {

using calctest::CalculusTest;
using calctest::Parsed;
using Case = calctest::EntryCase;
using calctest::EntryTable;

// For x²y''-2xy'+2y=0, trying x^r gives r²-3r+2=0 with roots 1 and 2. For y''=y'^2 the function
// 1/ⅇ^y has a zero second derivative, hence the line const(1)·x+const(2). In the last entry the
// first call takes const(1), so the second starts at const(2).
constexpr Case kSecondOrderEntryCases[] = {
    Case{"dSolve(y''=0,x,y)", "{y=const(1)·x+const(2)}"},
    Case{"dSolve(x^2*y''-2*x*y'+2*y=0,x,y)", "{y=const(2)·x^2+const(1)·x}"},
    Case{"dSolve(y''+y=0,x,y)", "{y=const(1)·cos(x)+const(2)·sin(x)}"},
    Case{"dSolve(y''-2*y'+y=0,x,y)", "{y=const(2)·ⅇ^x·x+const(1)·ⅇ^x}"},
    Case{"dSolve(y''+y=x,x,y)", "{y=const(1)·cos(x)+const(2)·sin(x)+x}"},
    Case{"dSolve(y''=y'^2,x,y)", "{1/ⅇ^y=const(1)·x+const(2)}"},
    Case{"dSolve(y''+(2/x)*y'+y=0,x,y)", "{y=const(1)·cos(x)/x+const(2)·sin(x)/x}"},
    Case{"dSolve(y''+y=0,x,y,x=0,y=0,x=0,y'=1)", "{y=sin(x)}"},
    Case{"{dSolve(y'=y,x,y),dSolve(y''+y=0,x,y)}", "{{y=const(1)·ⅇ^x},{y=const(2)·cos(x)+const(3)·sin(x)}}"},
};
INSTANTIATE_TEST_SUITE_P(
    SecondOrder, EntryTable,
    ::testing::ValuesIn(kSecondOrderEntryCases));

// y'''+x·y''=0 stays unsolved: it comes back with y''' on the left. The last case has
// characteristic polynomial r³ in t=ln(x), and the triple root 0 gives 1, ln(x) and ln(x)².
constexpr Case kThirdOrderEntryCases[] = {
    Case{"dSolve(y'''=0,x,y)", "{y=const(1)·x^2+const(2)·x+const(3)}"},
    Case{"dSolve(y'''-y'=0,x,y)", "{y=const(3)·ⅇ^x+const(1)/ⅇ^x+const(2)}"},
    Case{"dSolve(y'''+y'=0,x,y)", "{y=const(2)·cos(x)+const(3)·sin(x)+const(1)}"},
    Case{"dSolve(y'''-3*y''+3*y'-y=0,x,y)", "{y=const(3)·ⅇ^x·x^2+const(2)·ⅇ^x·x+const(1)·ⅇ^x}"},
    Case{"dSolve(y'''-4*y''+5*y'-2*y=0,x,y)", "{y=const(1)·ⅇ^(2·x)+const(3)·ⅇ^x·x+const(2)·ⅇ^x}"},
    Case{"dSolve(y'''+x*y''=0,x,y)", "{y'''=-y''·x}"},
    Case{"dSolve(x^3*y'''+3*x^2*y''+x*y'=0,x,y)", "{y=const(3)·(ln(x))^2+const(2)·ln(x)+const(1)}"},
};
INSTANTIATE_TEST_SUITE_P(
    ThirdOrder, EntryTable,
    ::testing::ValuesIn(kThirdOrderEntryCases));

// Conditions at one point fix the constants, while conditions at x=0 and x=1 leave the general
// solution. A system that cannot be solved comes back as its equations, and one with a second
// derivative is a Domain error. Two systems in one list number their constants 1, 2 and then 3, 4.
constexpr Case kSystemsEntryCases[] = {
    Case{"dSolve({f'=g,g'=-f},x,{f,g})", "{f=const(1)·cos(x)+const(2)·sin(x),g=const(2)·cos(x)-const(1)·sin(x)}"},
    Case{"dSolve({f'=f,g'=f+g},x,{f,g})", "{f=const(1)·ⅇ^x,g=const(1)·ⅇ^x·x+const(2)·ⅇ^x}"},
    Case{"dSolve({f''=g,g'=-f},x,{f,g})", "ERROR:Domain"},
    Case{"dSolve({f'=g,x'=-f},x,{f,x})", "ERROR:Dependent Value"},
    Case{"dSolve({f'^2=g,g'=f},x,{f,g})", "ERROR:Dependent Value"},
    Case{"dSolve({f'=f*g,g'=f},x,{f,g})", "{f'=g·f,g'=f}"},
    Case{"dSolve({f'=g,g'=-f},x,{f,g},x=0,f=1,x=0,g=0)", "{f=cos(x),g=-sin(x)}"},
    Case{"dSolve({f'=g,g'=-f},x,{f,g},x=0,f=1,x=1,g=0)",
         "{f=const(1)·cos(x)+const(2)·sin(x),g=const(2)·cos(x)-const(1)·sin(x)}"},
    Case{"{dSolve({f'=f,g'=g},x,{f,g}),dSolve({f'=g,g'=f},x,{f,g})}",
         "{{f=const(1)·ⅇ^x,g=const(2)·ⅇ^x},{f=const(4)·ⅇ^x+const(3)/ⅇ^x,g=const(4)·ⅇ^x-const(3)/ⅇ^x}}"},
};
INSTANTIATE_TEST_SUITE_P(
    Systems, EntryTable,
    ::testing::ValuesIn(kSystemsEntryCases));

// The real parts differ by only 1e-9 and one root has decimals, yet the two must count as a
// conjugate pair.
TEST_F(CalculusTest, NearConjugateDecimalRootsArePaired) {
  CasSetComplexMode(2);
  CasNode* pair = nullptr;
  ASSERT_EQ(KernelRaise([&] { pair = Parsed("{1+2*ⅈ,1.000000001-2.*ⅈ}"); }), 0);
  CasSetKernelComplexFlag(1);
  ASSERT_EQ(CasDSolveConjugatePair(&pair), 1);
  // On success the list is replaced in place by the real part alpha and the imaginary part beta.
  ASSERT_EQ(pair->count, 2u);
  EXPECT_EQ(CasTreeHasComplex(pair), 0) << "alpha and beta are real";
  EXPECT_EQ(CasSign(CasGetArg(pair, 1)), 1) << "beta is positive";
  CasFreeTree(pair);
  // Two real roots are no pair: the call returns 0 and the list is still the caller's to free.
  ASSERT_EQ(KernelRaise([&] { pair = Parsed("{1,2}"); }), 0);
  EXPECT_EQ(CasDSolveConjugatePair(&pair), 0);
  CasFreeTree(pair);
  // Mode 1 is put back so that the mode set at the top does not outlast the test.
  CasSetComplexMode(1);
}

// A Break at every Break check in turn while dSolve(entry) runs with the
// counter at 5: a stopped calculation leaves the counter at 5, a finished
// one advances it by the order.
int g_breakAfter = 0;
uint32_t BreakCountdown() { return --g_breakAfter <= 0 ? 1u : 0u; }

// ASSERT_EQ returns from the enclosing function, so the loop can only live in a function that
// returns void.
void BreakAtEveryPoll(const char* equation, const char* var, int advance) {
  bool completed = false;
  // Steps of 1 up to 40, then a sixth of the count, so later polls are sampled.
  for (int polls = 1; polls < 6000 && !completed; polls += polls < 40 ? 1 : polls / 6) {
    CasNode* node = nullptr;
    ASSERT_EQ(CasGuard([&] {
                node = CasNewNode(kOpDSolve, 0);
                for (const char* arg : {equation, "x", var}) CasAppendArg(node, Parsed(arg));
              }),
              0);
    // Set after parsing and before the poll goes in, so that 5 is the value the stopped call has
    // to preserve.
    CasSetConstantCounter(5);
    g_breakAfter = polls;
    platform::SetBreakPoll(BreakCountdown);
    CasNode* result = nullptr;
    int code = CasGuard([&] { result = CasDSolve(node); });
    platform::SetBreakPoll(nullptr);
    if (code == 0) {
      completed = true;
      EXPECT_EQ(CasGetConstantCounter(), 5 + advance) << equation;
      CasFreeTree(result);
    } else {
      EXPECT_EQ(code, 1) << polls;
      EXPECT_EQ(CasGetConstantCounter(), 5) << equation << " " << polls;
    }
    CasKernelReset();
  }
  // At least one run must get to the end, or the check of the advanced counter would not have been
  // made.
  EXPECT_TRUE(completed) << equation;
}

// A second-order equation and a system of two first-order equations each use two constants, so a
// finished run leaves 5 + 2 = 7.
TEST_F(CalculusTest, ABreakInsideAReductionOfOrderOrASystemLeavesTheCounter) {
  BreakAtEveryPoll("y''=y'^2", "y", 2);
  BreakAtEveryPoll("{f'=g,g'=-f}", "{f,g}", 2);
}

}  // namespace
