// The kernel's start and end of a calculation and the Break check.
#include "algebra/core/tree/constants.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/runtime/heap.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/runtime/shell_services.h"
#include "algebra/core/tree/term_order.h"
#include "platform/break_poll.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using namespace qvtest;

// Exercises the life of one calculation: the reset before it, the Break check during it and the
// clean-up after it. Poll stands in for the Break key and works through two globals, the answer it
// gives and the number of times it was asked, which SetUp zeroes. Calculations run inside
// KernelRaise, which turns a Break into a return code, and the tests then look at kernel state,
// heap top and displayed result.
uint32_t g_breakAnswer = 0;
uint32_t g_polls = 0;
uint32_t Poll() {
  ++g_polls;
  return g_breakAnswer;
}

class KernelStateTest : public CasKernelTest {
 protected:
  void SetUp() override {
    CasKernelTest::SetUp();
    CasResetDefaultSetupFlags();
    g_breakAnswer = 0;
    g_polls = 0;
  }
  void TearDown() override {
    // Removed first, so the remaining teardown cannot meet a pending Break.
    platform::SetBreakPoll(nullptr);
    CasResetDefaultSetupFlags();
    CasKernelTest::TearDown();
  }
};

TEST_F(KernelStateTest, ResetPutsEveryItemBackAndRereadsTheSetup) {
  // Each item is moved away from its reset value first, so a reset that skipped one would show.
  CasState().constnCounter = 7;
  CasState().constCounter = 3;
  CasSetExpansionMode(1);
  CasSetTermOrderMode(2);
  CasSetPowerSplitMark();
  CasSetEvaluationContext(kCasSolveContext, 1);
  CasState().userFunctionLevel = 4;
  CasShellSetSetupFlag(32, 1);
  CasShellSetSetupFlag(37, 1);
  CasKernelReset();
  EXPECT_EQ(CasState().constnCounter, 1u);
  EXPECT_EQ(CasState().constCounter, 1u);
  EXPECT_EQ(CasGetExpansionMode(), 0u);
  EXPECT_EQ(CasGetTermOrderMode(), 0);
  EXPECT_EQ(CasGetPowerSplitMark(), 0u);
  EXPECT_EQ(CasInSolveContext(), 0);
  // The resting value is -1, not 0.
  EXPECT_EQ(CasState().userFunctionLevel, -1);
  EXPECT_EQ(CasState().quotientSplitFlag, 1u);
  // A setup change between two calculations is seen by the second one.
  EXPECT_EQ(CasState().setupFlag32, 1);
  EXPECT_EQ(CasGetKernelFlag37(), 1u);
  CasShellSetSetupFlag(37, 0);
  CasKernelReset();
  EXPECT_EQ(CasGetKernelFlag37(), 0u);

  CasState().constnCounter = 5;
  CasResetCounters();
  EXPECT_EQ(CasState().constnCounter, 1u);

  // Unlike a plain flag reset, which leaves both values at 0, this variant starts with parse mode
  // and Assistant display on.
  CasKernelResetAssistant();
  EXPECT_EQ(CasGetParseMode(), 1u);
  EXPECT_EQ(CasGetAssistantDisplay(), 1u);
}

TEST_F(KernelStateTest, EndOfCalculationDropsTheHeapUnlessLocked) {
  // The level of an empty heap, used at the end to tell that everything was dropped.
  uint32_t top = CasArenaTopSize();
  CasNode* kept = nullptr;
  KernelRaise([&] {
    kept = Sum({Int(1), Var("x")});
    CasAlloc(100000);  // a block beyond the node pools
  });
  // Without a lowered top, the check that a locked heap stays in place would prove nothing.
  ASSERT_LT(CasArenaTopSize(), top);
  CasLockHeap();
  // Installed to show that the end of a calculation removes the hook even while the heap is
  // locked.
  CasSetPreEvaluateHook([](CasNode* n) { return n; });
  CasEndCalculation();
  EXPECT_LT(CasArenaTopSize(), top);  // still in place
  EXPECT_EQ(Show(kept), "(1+x)");
  EXPECT_EQ(CasGetPreEvaluateHook(), nullptr);
  CasUnlockHeap();
  // Moved away from its default of 1 so that its return is visible.
  CasSetImplicitAns(0);
  CasSetWorkAreaEvaluationFlag(1);
  // With the lock gone the heap is dropped here, and kept must not be read after this call.
  CasEndCalculationClearFlag();
  EXPECT_EQ(CasArenaTopSize(), top);
  EXPECT_EQ(CasGetImplicitAns(), 1u);
  EXPECT_EQ(CasGetWorkAreaEvaluationFlag(), 0u);
}

TEST_F(KernelStateTest, BreakEndsACalculationAndTheNextOneRuns) {
  platform::SetBreakPoll(Poll);
  // Outside any guard the check has no effect.
  g_breakAnswer = 1;
  EXPECT_EQ(CasTrapDepth(), 0u);
  // A Break is pending, but at trap depth 0 there is no guard to return to, so the check must not
  // raise.
  CasEvaluate(nullptr);
  // Inside a calculation the first check ends it with 1.
  int code = KernelRaise([] { CasEvaluate(Sum({Int(1), Prod({Int(2), Var("x")})})); });
  EXPECT_EQ(code, 1);
  CasEndCalculation();
  // The Break is over: the next calculation runs, polling on the way.
  g_breakAnswer = 0;
  // Zeroed so that the count below covers only the second calculation.
  g_polls = 0;
  CasKernelReset();
  std::string shown;
  code = KernelRaise([&] { shown = Show(CasEvaluate(Sum({Int(1), Prod({Int(2), Var("x")}), Int(3)}))); });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(shown, "(4+(2*x))");
  // More than three polls show that the check runs repeatedly during the work, not just once at
  // the start.
  EXPECT_GT(g_polls, 3u);
}

}  // namespace
