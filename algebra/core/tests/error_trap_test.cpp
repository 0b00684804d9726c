// Trap depth, nesting, codes, the engine mode and raises outside any trap.
#include <gtest/gtest.h>

#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/input/parse_state.h"
#include "numbers/engine/engine_dispatch.h"

namespace {

TEST(ErrorTrap, DepthLimitAndLeave) {
  // Fills every level; the depth check below shows that there are ten.
  for (uint32_t i = 0; i < kCasTrapLevels; ++i) ASSERT_EQ(CasTrapEnter(), 0);
  // A full trap answers 4 and leaves the depth as it was.
  EXPECT_EQ(CasTrapEnter(), 4);
  EXPECT_EQ(CasTrapDepth(), 10u);
  EXPECT_EQ(CasGuard([] {}), 4);  // an eleventh guard does not run
  for (uint32_t i = 0; i < kCasTrapLevels; ++i) CasTrapLeave();
  // One leave more than there were enters: the depth stays at 0 and does not wrap round.
  CasTrapLeave();
  EXPECT_EQ(CasTrapDepth(), 0u);
}

TEST(ErrorTrap, CodesArriveAtTheGuard) {
  struct Case {
    int16_t raised;
    // A raised 0 arrives as 1, since 0 from a guard means that no error came. The code stays
    // signed, so 0x8000 arrives as -32768.
    int received;
  } const cases[] = {{4, 4}, {0, 1}, {251, 251}, {-1, -1}, {static_cast<int16_t>(0x8000), -32768}};
  for (const auto& c : cases) {
    EXPECT_EQ(CasGuard([&] { CasRaiseError(c.raised); }), c.received);
    EXPECT_EQ(CasTrapDepth(), 0u);
  }
  EXPECT_EQ(CasGuard([] {}), 0);
  EXPECT_EQ(CasTrapDepth(), 0u);
}

TEST(ErrorTrap, NestedGuardsPassTheCodeOutward) {
  int inner = 0;
  uint32_t depthInside = 0;
  int outer = CasGuard([&] {
    inner = CasGuard([&] {
      depthInside = CasTrapDepth();
      // Set inside the inner guard to show that a caught raise also puts the bracket count back to
      // 0.
      CasLexSetOpenBrackets(3);
      CasRaiseError(16);
    });
    EXPECT_EQ(CasTrapDepth(), 1u);  // the raise closed the inner level itself
    EXPECT_EQ(CasLexOpenBrackets(), 0u);
    // A caught code goes no further by itself; the outer guard receives 16 because it is raised
    // again here.
    if (inner != 0) CasRaiseError(static_cast<int16_t>(inner));
  });
  EXPECT_EQ(depthInside, 2u);
  EXPECT_EQ(inner, 16);
  EXPECT_EQ(outer, 16);
  EXPECT_EQ(CasTrapDepth(), 0u);
}

TEST(ErrorTrap, RaiseAndFatalRestoreTheEngineMode) {
  BcdSetEngineMode(1);
  EXPECT_EQ(CasGuard([] {
              BcdSetEngineMode(0);
              CasRaiseError(15);
            }),
            15);
  EXPECT_EQ(BcdGetEngineMode(), 1u);
  EXPECT_EQ(CasGuard([] {
              BcdSetEngineMode(0);
              CasFatalError("a message much longer than nineteen characters");
            }),
            kCasFatalCode);
  EXPECT_EQ(BcdGetEngineMode(), 1u);
  // The stored text is cut after 19 characters.
  EXPECT_STREQ(CasFatalMessage(), "a message much long");
}

TEST(ErrorTrap, BreakAtDepthZeroReturns) {
  CasRaiseBreakError();  // no calculation running: nothing happens
  EXPECT_EQ(CasTrapDepth(), 0u);
  // With a trap open, the same call does raise, and arrives as 1.
  EXPECT_EQ(CasGuard([] { CasRaiseBreakError(); }), 1);
}

TEST(ErrorTrapDeathTest, RaiseWithoutTrapStopsTheProgram) {
  EXPECT_DEATH(CasRaiseError(4), "error raised \\(code 4\\) with no error trap open");
  EXPECT_DEATH(CasFatalError("boom"), "fatal error \\(code 250, boom\\)");
}

}  // namespace
