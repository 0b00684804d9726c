// The kit's millisecond wait over the system tick count: 0 returns at once,
// and a wait begun 5 ms before the 32-bit count wraps lasts its full time.
#include <gtest/gtest.h>

#include <cstdint>

#include "guikit/core/shell_hooks.h"
#include "platform/tick_clock.h"

namespace {

class WaitMillisecondsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clock.Advance(0xFFFFFFFBu);  // 2^32 − 5
    platform::SetTickClock(&clock);
  }
  void TearDown() override { platform::SetTickClock(nullptr); }
  platform::VirtualTickClock clock;
};

TEST_F(WaitMillisecondsTest, ZeroReturnsAtOnce) {
  EXPECT_EQ(kit_shell::WaitMilliseconds(0), 1u);
  EXPECT_EQ(platform::TickCountMs(), 0xFFFFFFFBu);
}

TEST_F(WaitMillisecondsTest, AWaitAcrossTheWrapLastsItsTime) {
  const uint32_t start = platform::TickCountMs();
  EXPECT_EQ(kit_shell::WaitMilliseconds(10), 1u);
  EXPECT_EQ(platform::TickCountMs(), 5u);
  EXPECT_EQ(static_cast<uint32_t>(platform::TickCountMs() - start), 10u);
}

}  // namespace
