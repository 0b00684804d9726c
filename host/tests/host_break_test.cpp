// The host's Break poll: 0 while nothing is busy or the test is switched
// off, 1 after Esc while busy, and 1 from then on until the next BusyBegin.
#include "host/host_break.h"

#include <gtest/gtest.h>

#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/screen/peg_bitmap.h"
#include "system/busy_state.h"

namespace {

class HostBreakTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shell::ResetBusyState();
    PegSetMessageQueue(&queue_);
  }
  void TearDown() override {
    PegSetMessageQueue(nullptr);
    shell::ResetBusyState();
  }
  void PressEsc() {
    PegMessage key(kMsgKey);
    key.SetKey(0, kKeyEsc);
    queue_.Push(key);
  }
  PegMessageQueue queue_;
};

TEST_F(HostBreakTest, BreakStaysUntilTheNextBusyPeriod) {
  PressEsc();
  EXPECT_EQ(HostPollCalculationBreak(), 0u);  // nothing busy: the key stays queued
  EXPECT_FALSE(queue_.IsEmpty());
  shell::BusyBegin();
  EXPECT_EQ(HostPollCalculationBreak(), 1u);
  EXPECT_TRUE(queue_.IsEmpty());  // Esc was taken as Break
  EXPECT_EQ(HostPollCalculationBreak(), 1u);
  EXPECT_EQ(HostPollCalculationBreak(), 1u);
  shell::BusyBegin();  // still busy: changes nothing
  EXPECT_EQ(HostPollCalculationBreak(), 1u);
  shell::IdleNotify();
  EXPECT_EQ(HostPollCalculationBreak(), 0u);
  shell::BusyBegin();
  EXPECT_EQ(HostPollCalculationBreak(), 0u);
  EXPECT_EQ(shell::BusyPeriodCount(), 2u);
}

TEST_F(HostBreakTest, SwitchedOffBreakTestAnswersZero) {
  shell::BusyBegin();
  EXPECT_EQ(shell::SwapBreakCheckSuppressed(1), 0);
  PressEsc();
  EXPECT_EQ(HostPollCalculationBreak(), 0u);
  shell::SetBreakCheckSuppressed(0);
  EXPECT_EQ(HostPollCalculationBreak(), 1u);
}

TEST_F(HostBreakTest, AQuitMeansBreak) {
  shell::BusyBegin();
  queue_.SetQuit(true);
  EXPECT_EQ(HostPollCalculationBreak(), 1u);
  queue_.SetQuit(false);
}

// Polls that found nothing remember the queue they searched; an Esc pushed
// after them, into that queue or into another one that took its place
// with the same count of pushed messages, is still found.
TEST_F(HostBreakTest, EscPushedAfterAnEmptySearchIsFound) {
  shell::BusyBegin();
  PegMessage other(kMsgKey);
  other.SetKey(0, 'a');
  queue_.Push(other);
  EXPECT_EQ(HostPollCalculationBreak(), 0u);
  EXPECT_EQ(HostPollCalculationBreak(), 0u);
  PressEsc();
  EXPECT_EQ(HostPollCalculationBreak(), 1u);
  shell::IdleNotify();
  shell::BusyBegin();
  PegMessageQueue replacement;
  replacement.Push(other);
  PegSetMessageQueue(&replacement);
  EXPECT_EQ(HostPollCalculationBreak(), 0u);
  PegMessage esc(kMsgKey);
  esc.SetKey(0, kKeyEsc);
  PegMessageQueue second;
  second.Push(esc);
  ASSERT_EQ(second.LastSerial(), replacement.LastSerial());
  PegSetMessageQueue(&second);
  EXPECT_EQ(HostPollCalculationBreak(), 1u);
  PegSetMessageQueue(&queue_);
}

TEST(HostBitmaps, StretchAndScaleByNearestPixel) {
  uint16_t pixels[4] = {1, 2, 3, 4};  // 2 x 2
  PegBitmap source;
  source.width = 2;
  source.height = 2;
  source.data = reinterpret_cast<uint8_t*>(pixels);
  uint16_t out[16] = {};
  PegBitmap target;
  target.width = 4;
  target.height = 4;
  target.data = reinterpret_cast<uint8_t*>(out);
  ASSERT_TRUE(StretchBitmap(source, target, 1));
  const uint16_t expected[16] = {1, 1, 2, 2, 1, 1, 2, 2, 3, 3, 4, 4, 3, 3, 4, 4};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(out[i], expected[i]) << i;
  PegBitmap scaled;
  scaled.width = 1;
  scaled.height = 2;
  ASSERT_TRUE(ScaleBitmap(source, scaled, 1));
  EXPECT_EQ(scaled.Pixels16()[0], 1);
  EXPECT_EQ(scaled.Pixels16()[1], 3);
  delete[] reinterpret_cast<uint16_t*>(scaled.data);
  PegBitmap empty;
  EXPECT_FALSE(StretchBitmap(empty, target, 1));
}

}  // namespace
