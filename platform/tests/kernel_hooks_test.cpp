// The host arena block and the Break poll, as the kernel and tests drive them.
#include <gtest/gtest.h>

#include "platform/break_poll.h"
#include "platform/calendar_clock.h"
#include "platform/host_arena.h"

namespace {

TEST(HostArena, AllocReleaseAndRefusal) {
  uint8_t* block = platform::HostAllocAlgebraArena();
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(platform::HostAlgebraArena, block);
  block[platform::kHostAlgebraArenaSize - 1] = 7;  // the whole block is usable
  platform::HostReleaseAlgebraArena();
  EXPECT_EQ(platform::HostAlgebraArena, nullptr);

  // The refusal lasts until it is lifted below. EXPECT carries on after a failure, so the lifting
  // call is still reached and later tests can allocate.
  platform::HostSetArenaRefused(true);
  EXPECT_EQ(platform::HostAllocAlgebraArena(), nullptr);
  EXPECT_EQ(platform::HostAlgebraArena, nullptr);
  platform::HostSetArenaRefused(false);
}

// The poll is a bare function without arguments, so its answer sits in a global that the test
// changes between calls.
uint32_t g_answer = 0;
uint32_t FakePoll() { return g_answer; }

TEST(BreakPoll, DefaultNeverBreaksAndInstalledPollIsAsked) {
  platform::SetBreakPoll(nullptr);
  EXPECT_EQ(platform::PollCalculationBreak(), 0u);
  platform::SetBreakPoll(FakePoll);
  g_answer = 5;  // any non-zero answer counts as a Break
  // The 5 comes back as exactly 1: the answer is reduced to a flag, not passed through.
  EXPECT_EQ(platform::PollCalculationBreak(), 1u);
  g_answer = 0;
  EXPECT_EQ(platform::PollCalculationBreak(), 0u);
  platform::SetBreakPoll(nullptr);
}

}  // namespace

namespace {

// Four different values, in the order second, minute, hour, day, so that two swapped fields would
// show.
platform::CalendarTime FixedTime() { return {7, 8, 9, 10}; }

TEST(CalendarClock, InstalledClockIsReadAndDefaultIsLocalTime) {
  platform::SetCalendarClock(FixedTime);
  platform::CalendarTime t = platform::ReadCalendarTime();
  EXPECT_EQ(t.second, 7u);
  EXPECT_EQ(t.minute, 8u);
  EXPECT_EQ(t.hour, 9u);
  EXPECT_EQ(t.day, 10u);
  platform::SetCalendarClock(nullptr);
  t = platform::ReadCalendarTime();
  EXPECT_GE(t.day, 1u);
  EXPECT_LE(t.day, 31u);
  EXPECT_LE(t.hour, 23u);
}

}  // namespace
