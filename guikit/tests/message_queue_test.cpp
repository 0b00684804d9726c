#include "guikit/core/message_queue.h"

#include <gtest/gtest.h>

#include "platform/host_display.h"
#include "testing/kit_fixture.h"
#include "testing/recording_thing.h"

namespace {

using qvtest::KitRun;
using qvtest::MakeThing;

TEST(MessageQueue, PoolGrowsByBlocksAndShrinksWhenDrained) {
  KitRun run;
  PegMessageQueue& q = run.queue();
  EXPECT_EQ(q.BlockCount(), 1u);
  for (int i = 0; i < 40; ++i) q.Push(PegMessage(1000));
  EXPECT_EQ(q.BlockCount(), 1u);
  EXPECT_EQ(q.FreeCount(), 0u);
  q.Push(PegMessage(1001));  // the 41st
  EXPECT_EQ(q.BlockCount(), 2u);
  EXPECT_EQ(q.FreeCount(), 39u);
  PegMessage out;
  for (int i = 0; i < 41; ++i) q.Pop(out);
  EXPECT_EQ(out.type, 1001);
  EXPECT_EQ(q.BlockCount(), 2u);  // still there until the queue is found empty
  q.SetQuit(true);
  q.Pop(out);  // empty: frees the second block, answers quit
  EXPECT_EQ(out.type, kMsgQuit);
  EXPECT_EQ(q.BlockCount(), 1u);
  EXPECT_EQ(q.FreeCount(), 40u);
}

TEST(MessageQueue, QuitAnswersAtOnceWithoutPumping) {
  KitRun run;
  struct CountingPump : platform::HostPump {
    void PumpOne() override { ++pumps; }
    int pumps = 0;
  } pump;
  platform::SetHostPump(&pump);
  run.queue().SetQuit(true);
  PegMessage out;
  out.iData = 7;
  run.queue().Pop(out);
  EXPECT_EQ(out.type, kMsgQuit);
  EXPECT_EQ(out.iData, 0);
  EXPECT_EQ(out.target, nullptr);
  EXPECT_EQ(pump.pumps, 0);
  platform::SetHostPump(nullptr);
}

TEST(MessageQueue, PopPumpsTheHostUntilSomethingIsQueued) {
  KitRun run;
  struct PushOnThirdPump : platform::HostPump {
    void PumpOne() override {
      if (++pumps == 3) PegGetMessageQueue()->Push(PegMessage(1234));
    }
    int pumps = 0;
  } pump;
  platform::SetHostPump(&pump);
  PegMessage out;
  run.queue().Pop(out);
  EXPECT_EQ(out.type, 1234);
  EXPECT_EQ(pump.pumps, 3);
  platform::SetHostPump(nullptr);
}

TEST(MessageQueue, PushOrUpdateAndPushReplacing) {
  KitRun run;
  PegMessageQueue& q = run.queue();
  PegThing* a = MakeThing(0, 0, 9, 9);
  PegMessage key(kMsgKey, a);
  key.SetKey(13);
  q.Push(key);
  PegMessage again(kMsgKey, a);
  again.SetKey(3, 13);
  q.PushOrUpdate(again);
  ASSERT_EQ(q.Count(), 1u);
  EXPECT_EQ(q.Head()->KeyModifiers(), 3);

  q.Push(PegMessage(kMsgRedraw, a));
  q.Push(PegMessage(500, a));
  q.Push(PegMessage(kMsgRedraw, a));
  q.PushReplacing(PegMessage(kMsgRedraw, a));
  EXPECT_EQ(q.Count(), 3u);
  EXPECT_EQ(q.QueueTail()->type, kMsgRedraw);
  q.PurgeObject(a);
  EXPECT_TRUE(q.IsEmpty());
  delete a;
}

TEST(MessageQueue, TimersCountTicksWithoutDuplicateExpiries) {
  KitRun run;
  PegMessageQueue& q = run.queue();
  PegThing* a = MakeThing(0, 0, 9, 9);
  PegThing* b = MakeThing(0, 0, 9, 9);
  q.SetTimer(a, 1, 3, 0);
  q.TickTimers();
  q.TickTimers();
  EXPECT_TRUE(q.IsEmpty());
  q.TickTimers();
  ASSERT_EQ(q.Count(), 1u);
  EXPECT_EQ(q.Head()->type, kMsgTimer);
  EXPECT_EQ(q.Head()->target, a);
  EXPECT_EQ(q.Head()->iData, 1);
  EXPECT_EQ(q.TimerCount(), 0u);  // one shot: freed

  PegMessage out;
  q.Pop(out);
  q.SetTimer(a, 2, 2, 2);
  for (int i = 0; i < 6; ++i) q.TickTimers();  // fires on ticks 2, 4 and 6
  EXPECT_EQ(q.Count(), 1u);  // the still-queued expiry is only updated
  q.Pop(out);
  q.TickTimers();
  q.TickTimers();
  EXPECT_EQ(q.Count(), 1u);

  q.SetTimer(a, 3, 10, 0);
  q.SetTimer(b, 3, 10, 0);
  q.SetTimer(a, 3, 20, 0);  // re-armed, not added
  EXPECT_EQ(q.TimerCount(), 3u);
  q.KillTimer(a, 0);
  EXPECT_EQ(q.TimerCount(), 1u);
  q.PurgeObject(a);
  delete a;
  delete b;
  EXPECT_EQ(q.TimerCount(), 0u);  // a deleted owner takes its timers along
}

TEST(MessageQueue, DispatchPendingKeepsType60ForTheLoop) {
  KitRun run;
  qvtest::RecordingThing* a = MakeThing(0, 0, 9, 9);
  run.manager().AddChild(a, false);
  run.queue().Push(PegMessage(kMsgHeldForLoop, a));
  run.queue().Push(PegMessage(600, a));
  run.queue().Push(PegMessage(601, a));
  run.queue().DispatchPending();
  EXPECT_EQ(a->Count(600), 1);
  EXPECT_EQ(a->Count(601), 1);
  EXPECT_EQ(a->Count(kMsgHeldForLoop), 0);
  ASSERT_EQ(run.queue().Count(), 1u);
  EXPECT_EQ(run.queue().Head()->type, kMsgHeldForLoop);
}

TEST(MessageQueue, PurgeActsOnlyAfterTheRecordsLeftTheQueue) {
  KitRun run;
  PegMessageQueue& q = run.queue();
  for (int i = 0; i < 3; ++i) q.Push(PegMessage(700));
  q.Push(PegMessage(701));
  // A visitor whose action pushes and purges: the walk must not see it.
  struct Busy : PegMessageVisitor {
    bool Test(const PegMessage& m) override { return m.type == 700; }
    void Removed(PegMessage&) override {
      PegGetMessageQueue()->Push(PegMessage(700));
      PegGetMessageQueue()->PurgeType(701);
      ++acted;
    }
    int acted = 0;
  } busy;
  EXPECT_TRUE(q.PurgeMatching(busy));
  EXPECT_EQ(busy.acted, 3);
  EXPECT_EQ(q.Count(), 3u);  // three new 700s, the 701 purged
}

TEST(MessageQueue, SignalTypesSplitBack) {
  uint16_t id = 0;
  uint8_t signal = 0;
  EXPECT_EQ(PegSignalType(3, 8), 184);
  EXPECT_EQ(PegSignalSplit(184, id, signal), 1);
  EXPECT_EQ(id, 3);
  EXPECT_EQ(signal, 8);
  EXPECT_EQ(PegSignalSplit(127, id, signal), 0);
  EXPECT_EQ(PegSignalSplit(static_cast<int16_t>(40000), id, signal), 0);
  EXPECT_EQ(PegMapStandardButtonSignal(16552), kMsgCut);
  EXPECT_EQ(PegMapStandardButtonSignal(16568), kMsgCopy);
  EXPECT_EQ(PegMapStandardButtonSignal(16584), kMsgPaste);
  EXPECT_EQ(PegMapStandardButtonSignal(16600), 16600);
}

}  // namespace
