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
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/numbers/expression_sign.h"
#include "platform/break_poll.h"

namespace {

using calctest::CalculusTest;
using calctest::Parsed;
using Case = calctest::EntryCase;
using calctest::EntryTable;

INSTANTIATE_TEST_SUITE_P(
    SecondOrder, EntryTable,
    ::testing::Values(
        Case{"dSolve(y''=0,x,y)", "{y=const(1)·x+const(2)}"},
        Case{"dSolve(x^2*y''-2*x*y'+2*y=0,x,y)", "EXPECT"},
        Case{"dSolve(y''+y=0,x,y)", "{y=const(1)·cos(x)+const(2)·sin(x)}"},
        Case{"dSolve(y''-2*y'+y=0,x,y)", "EXPECT"},
        Case{"dSolve(y''+y=x,x,y)", "EXPECT"},
        Case{"dSolve(y''=y'^2,x,y)", "EXPECT"},
        Case{"dSolve(y''+(2/x)*y'+y=0,x,y)", "EXPECT"},
        Case{"dSolve(y''+y=0,x,y,x=0,y=0,x=0,y'=1)", "{y=sin(x)}"},
        Case{"{dSolve(y'=y,x,y),dSolve(y''+y=0,x,y)}", "EXPECT"}));

INSTANTIATE_TEST_SUITE_P(
    ThirdOrder, EntryTable,
    ::testing::Values(Case{"dSolve(y'''=0,x,y)", "{y=const(1)·x^2+const(2)·x+const(3)}"},
                      Case{"dSolve(y'''-y'=0,x,y)", "EXPECT"},
                      Case{"dSolve(y'''+y'=0,x,y)", "EXPECT"},
                      Case{"dSolve(y'''-3*y''+3*y'-y=0,x,y)", "EXPECT"},
                      Case{"dSolve(y'''-4*y''+5*y'-2*y=0,x,y)", "EXPECT"},
                      Case{"dSolve(y'''+x*y''=0,x,y)", "EXPECT"},
                      Case{"dSolve(x^3*y'''+3*x^2*y''+x*y'=0,x,y)", "EXPECT"}));

INSTANTIATE_TEST_SUITE_P(
    Systems, EntryTable,
    ::testing::Values(Case{"dSolve({y1'=y2,y2'=-y1},x,{y1,y2})", "EXPECT"},
                      Case{"dSolve({y1'=y1,y2'=y1+y2},x,{y1,y2})", "EXPECT"},
                      Case{"dSolve({y1''=y2,y2'=-y1},x,{y1,y2})", "ERROR:Domain"},
                      Case{"dSolve({y1'=y2,x'=-y1},x,{y1,x})", "ERROR:Dependent Value"},
                      Case{"dSolve({y1'=y1*y2,y2'=y1},x,{y1,y2})", "EXPECT"},
                      Case{"dSolve({y1'=y2,y2'=-y1},x,{y1,y2},x=0,y1=1,x=0,y2=0)", "EXPECT"},
                      Case{"dSolve({y1'=y2,y2'=-y1},x,{y1,y2},x=0,y1=1,x=1,y2=0)", "EXPECT"},
                      Case{"{dSolve({y1'=y1,y2'=y2},x,{y1,y2}),dSolve({y1'=y2,y2'=y1},x,{y1,y2})}", "EXPECT"}));

TEST_F(CalculusTest, NearConjugateDecimalRootsArePaired) {
  CasNode* pair = nullptr;
  ASSERT_EQ(KernelRaise([&] { pair = Parsed("{1+2*ⅈ,1.000000001-2.*ⅈ}"); }), 0);
  ASSERT_EQ(CasDSolveConjugatePair(&pair), 1);
  ASSERT_EQ(pair->count, 2u);
  EXPECT_EQ(CasTreeHasComplex(pair), 0) << "alpha and beta are real";
  EXPECT_EQ(CasSign(CasGetArg(pair, 1)), 1) << "beta is positive";
  CasFreeTree(pair);
  ASSERT_EQ(KernelRaise([&] { pair = Parsed("{1,2}"); }), 0);
  EXPECT_EQ(CasDSolveConjugatePair(&pair), 0);
  CasFreeTree(pair);
}

// A Break at every Break check in turn while dSolve(entry) runs with the
// counter at 5: a stopped calculation leaves the counter at 5, a finished
// one advances it by the order.
int g_pollsLeft = 0;
uint32_t CountdownPoll() { return --g_pollsLeft <= 0 ? 1u : 0u; }

void BreakAtEveryPoll(const char* equation, const char* var, int advance) {
  bool completed = false;
  for (int polls = 1; polls < 6000 && !completed; polls += polls < 40 ? 1 : polls / 6) {
    CasNode* node = nullptr;
    ASSERT_EQ(CasGuard([&] {
                node = CasNewNode(kOpDSolve, 0);
                for (const char* arg : {equation, "x", var}) CasAppendArg(node, Parsed(arg));
              }),
              0);
    CasSetConstantCounter(5);
    g_pollsLeft = polls;
    platform::SetBreakPoll(CountdownPoll);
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
  EXPECT_TRUE(completed) << equation;
}

TEST_F(CalculusTest, ABreakInsideAReductionOfOrderOrASystemLeavesTheCounter) {
  BreakAtEveryPoll("y''=y'^2", "y", 2);
  BreakAtEveryPoll("{y1'=y2,y2'=-y1}", "{y1,y2}", 2);
}

}  // namespace
