// The dSolve command through typed entries: argument and condition forms,
// errors, the constant counter and the complex-mode handling; and the state
// left behind when a Break stops the calculation inside.
#include <gtest/gtest.h>

#include <string>

#include "algebra/calculus/dsolve/arbitrary_constants.h"
#include "algebra/calculus/dsolve/dsolve.h"
#include "algebra/calculus/tests/calculus_fixture.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/tree/expression_node.h"
#include "platform/break_poll.h"

namespace {

using calctest::CalculusTest;
using calctest::Parsed;
using Case = calctest::EntryCase;
using calctest::EntryTable;

// The list entry shows that two calls in one entry share the counter, so the second gets const(2).
// A condition may come as x=0,y=1, in the reverse order or as y(0)=1, with the same result, while
// x=x+1 leaves the general solution standing.
constexpr Case kHandlerEntryCases[] = {
    Case{"dSolve(y'=0,x,y)", "{y=const(1)}"},
    Case{"{dSolve(y'=0,x,y),dSolve(y'=0,x,y)}", "{{y=const(1)},{y=const(2)}}"},
    Case{"dSolve(y'=y,x,y,x=0,y=1)", "{y=ⅇ^x}"},
    Case{"dSolve(y'=y,x,y,y=1,x=0)", "{y=ⅇ^x}"},
    Case{"dSolve(y'=y,x,y,y(0)=1)", "{y=ⅇ^x}"},
    Case{"dSolve(y'=y,x,y,x=0,y'=1)", "ERROR:Domain"},
    Case{"dSolve(y'=y,x,y,x=0,y=1,x=1,y=2)", "ERROR:Incorrect Number of Arguments"},
    Case{"dSolve(x+1,x,y)", "ERROR:Wrong Argument Type"},
    Case{"dSolve({y'-y},x,{y})", "{y=const(1)·ⅇ^x}"},
    Case{"dSolve(y'=z',x,y)", "ERROR:Wrong Argument Type"},
    Case{"dSolve(y'=y,x,y,x=x+1,y=1)", "{y=const(1)·ⅇ^x}"},
    Case{"dSolve(y'=x,x,x)", "ERROR:Wrong Argument Type"},
    Case{"dSolve(y=x,x,y)", "ERROR:Wrong Argument Type"},
    Case{"dSolve(y''=x*y'',x,y)", "{y=const(1)·x+const(2)}"},
    Case{"dSolve(y'=y,x,y,x=0,y=1,x=1)", "ERROR:Incorrect Number of Arguments"},
    Case{"dSolve(y'=y,x,y,z(0)=1)", "ERROR:Wrong Argument Type"},
    Case{"dSolve(y'=y,x,y,x=0)", "ERROR:Incorrect Number of Arguments"},
    Case{"dSolve(y'=y,x,y,x=0,2)", "ERROR:Wrong Argument Type"},
};
INSTANTIATE_TEST_SUITE_P(
    Handler, EntryTable,
    ::testing::ValuesIn(kHandlerEntryCases));

// For y'=1/(2y) the solution is y²=x+1, and y=-1 at x=0 picks the negative root. For y'=y/x the
// general solution const(1)·x is 0 at x=0, so no constant can give y=1 there.
constexpr Case kConditionsEntryCases[] = {
    Case{"dSolve(y'=0,x,y,x=0,y=1)", "{y=1}"},
    Case{"dSolve(y'=1/(2y),x,y,x=0,y=-1)", "{y=-(x+1)^(1/2)}"},
    Case{"dSolve(y'=y/x,x,y,x=0,y=1)", "No Solution"},
};
INSTANTIATE_TEST_SUITE_P(
    Conditions, EntryTable,
    ::testing::ValuesIn(kConditionsEntryCases));

// The entry holds 257 calls that take one constant each, so the last one has to reuse number 1.
TEST_F(CalculusTest, TheCounterWrapsAfter256Constants) {
  std::string entry = "{";
  for (int i = 0; i < 257; ++i) entry += i == 0 ? "dSolve(y'=0,x,y)" : ",dSolve(y'=0,x,y)";
  entry += "}";
  std::string result = Run(entry);
  // The expected start is exactly 28 characters long, up to the opening brace of the third
  // solution.
  EXPECT_EQ(result.substr(0, 28), "{{y=const(1)},{y=const(2)},{");
  const std::string tail = "{y=const(256)},{y=const(1)}}";
  ASSERT_GT(result.size(), tail.size());
  EXPECT_EQ(result.substr(result.size() - tail.size()), tail);
}

// A Break at every Break check in turn: whichever poll stops the
// calculation, the complex-mode word, the approximate flag and the constant
// counter are as they were before the call.
int g_pollsLeft = 0;
// With g_pollsLeft at 3, two polls answer 0 and the third answers 1, as does each later one until
// the count is set again.
uint32_t CountdownPoll() { return --g_pollsLeft <= 0 ? 1u : 0u; }

TEST_F(CalculusTest, ABreakInsideLeavesTheFlagsAndTheCounterAsBefore) {
  bool completed = false;
  // Counts up to 40 are tried one by one; after that the step is a sixth of the count (40, 46, 53,
  // ...), which keeps the number of runs small.
  for (int polls = 1; polls < 4000 && !completed; polls += polls < 40 ? 1 : polls / 6) {
    CasNode* node = nullptr;
    ASSERT_EQ(KernelRaise([&] {
                // The call is built by hand before the poll is installed, so a Break can only
                // strike inside CasDSolve.
                node = CasNewNode(kOpDSolve, 0);
                for (const char* arg : {"y'=x*y+x", "x", "y", "x=0", "y=1"}) CasAppendArg(node, Parsed(arg));
              }),
              0);
    // The counter is set away from its reset value of 1, so a reset inside the call could not pass
    // for a restored value.
    CasSetKernelComplexFlag(0);
    CasSetApproxFlag(1);
    CasSetConstantCounter(5);
    g_pollsLeft = polls;
    platform::SetBreakPoll(CountdownPoll);
    CasNode* result = nullptr;
    int code = KernelRaise([&] { result = CasDSolve(node); });
    // The poll is removed before anything else runs, or the checks and the next round could be
    // stopped too.
    platform::SetBreakPoll(nullptr);
    EXPECT_EQ(CasGetKernelComplexFlag(), 0u) << polls;
    EXPECT_EQ(CasGetApproxFlag(), 1u) << polls;
    EXPECT_EQ(CasDSolveForcedComplex(), 0) << polls;
    if (code == 0) {
      completed = true;
      EXPECT_EQ(CasGetConstantCounter(), 6) << "a solved first-order call advances the counter by one";
      CasFreeTree(result);
    } else {
      // 1 is the code a Break raises; any other code means a different error got out.
      EXPECT_EQ(code, 1) << polls;
      EXPECT_EQ(CasGetConstantCounter(), 5) << polls;
    }
    // Both flags are set to 0 and 1 again so that the next round parses its arguments in the same
    // state.
    CasSetApproxFlag(0);
    CasSetKernelComplexFlag(1);
    CasKernelReset();
  }
  // Without this check the loop could reach its limit with each run stopped and still pass.
  EXPECT_TRUE(completed);
}

}  // namespace
