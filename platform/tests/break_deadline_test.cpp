// The deadline on the Break poll: it answers 1 once its milliseconds have
// passed, keeps the poll found before, nests, and puts that poll back.
#include "platform/break_deadline.h"

#include <gtest/gtest.h>

#include "platform/tick_clock.h"

namespace {

uint32_t AlwaysBreak() { return 1; }

class BreakDeadlineTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetTickClock(&clock); }
  void TearDown() override {
    platform::SetTickClock(nullptr);
    platform::SetBreakPoll(nullptr);
  }
  platform::VirtualTickClock clock;
};

TEST_F(BreakDeadlineTest, BreaksOnceTheTimeIsUp) {
  {
    platform::BreakDeadlineScope limit(100);
    EXPECT_EQ(platform::PollCalculationBreak(), 0u);
    clock.Advance(99);
    EXPECT_EQ(platform::PollCalculationBreak(), 0u);
    clock.Advance(1);
    EXPECT_EQ(platform::PollCalculationBreak(), 1u);
  }
  EXPECT_EQ(platform::PollCalculationBreak(), 0u);
}

TEST_F(BreakDeadlineTest, NestedScopesAndTheEarlierPollCount) {
  {
    platform::BreakDeadlineScope outer(50);
    {
      platform::BreakDeadlineScope inner(1000);
      clock.Advance(50);
      EXPECT_EQ(platform::PollCalculationBreak(), 1u);  // the outer deadline
    }
    EXPECT_EQ(platform::PollCalculationBreak(), 1u);
  }
  platform::SetBreakPoll(AlwaysBreak);
  {
    platform::BreakDeadlineScope limit(1000);
    EXPECT_EQ(platform::PollCalculationBreak(), 1u);  // Break pressed
  }
  EXPECT_EQ(platform::CurrentBreakPoll(), &AlwaysBreak);
}

}  // namespace
