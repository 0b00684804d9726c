/*
 * Exercises work that the kit puts off through its message queue: restarts, destroy messages, the
 * clean-up after a modal loop, and the presses that Enter and Esc make on default buttons. A test
 * queues messages or calls the kit directly, then looks at what is left in the queue and at what
 * the things logged. Their order in the queue matters throughout, since it decides which messages
 * are carried out, purged or kept. The restart callback and the pending file names are set through
 * free functions, not through an object of the test.
 */
#include "guikit/core/destroy_processing.h"

#include <gtest/gtest.h>

#include <vector>

#include "guikit/core/default_buttons.h"
#include "testing/kit_fixture.h"
#include "testing/recording_thing.h"

namespace {

using qvtest::KitRun;
using qvtest::MakeThing;
using qvtest::MakeWindow;
using qvtest::RecordingThing;

// Counts the calls of CreateApp, which is handed nothing but the manager. It is shared by the
// whole file, so a test that checks it must set it to 0 first.
int g_created = 0;
void CreateApp(PegPresentationManager* manager) {
  ++g_created;
  manager->AddChild(MakeWindow(0, 0, 99, 99), false);
}

TEST(DestroyAndRestart, RestartNeedsACallback) {
  KitRun run;
  // Without a callback the request is dropped whole: nothing is pending, nothing is queued, and
  // running the restart answers false. This half needs a kit in which no earlier test's callback
  // is still set.
  PegRequestRestart();
  EXPECT_FALSE(PegIsRestartPending());
  EXPECT_TRUE(run.queue().IsEmpty());
  EXPECT_FALSE(PegRunRestart());
  PegSetRestartCallback(CreateApp);
  PegRequestRestart();
  EXPECT_TRUE(PegIsRestartPending());
  // With a callback set, the request is marked as pending and also queues a close request. The
  // restart itself waits for PegRunRestart.
  EXPECT_EQ(run.queue().Head()->type, kMsgCloseRequest);
}

TEST(DestroyAndRestart, RestartCarriesOutDestroysButTheManagers) {
  KitRun run;
  g_created = 0;
  PegSetRestartCallback(CreateApp);
  RecordingThing* keeper = MakeThing(0, 0, 9, 9);
  RecordingThing* victim = MakeThing(0, 0, 9, 9);
  // The second argument is the message's target and the third, its source, is the thing to
  // destroy. The two destroys differ in their target: keeper here, the manager below.
  run.queue().Push(PegMessage(kMsgDestroy, keeper, victim));  // carried out by its target
  PegThing* later = MakeThing(0, 0, 9, 9);
  run.queue().Push(PegMessage(kMsgDestroy, &run.manager(), later));
  PegRequestRestart();
  // The close request is taken out by hand so that the count of 1 after the restart speaks of the
  // destroy message alone.
  run.queue().PurgeType(kMsgCloseRequest);
  ASSERT_TRUE(PegRunRestart());
  EXPECT_EQ(g_created, 1);
  EXPECT_FALSE(PegIsRestartPending());
  ASSERT_EQ(run.queue().Count(), 1u);  // the manager's destroy survives
  EXPECT_EQ(run.queue().Head()->source, later);
  // The surviving message is carried out here and destroys later, which leaves the queue empty.
  ProcessDestroyMessages();
  EXPECT_TRUE(run.queue().IsEmpty());
  // keeper was never given a parent, so the test deletes it. victim is gone already, through its
  // destroy message.
  delete keeper;
}

TEST(DestroyAndRestart, DestroyMessagesRunInQueueOrder) {
  KitRun run;
  std::vector<int> order;
  struct Noted : PegThing {
    Noted(std::vector<int>& o, int n) : PegThing(PegRect::Make(0, 0, 1, 1), 0, 0), order(o), number(n) {}
    // The destructor writes into the test's vector, which dies before the kit does.
    // ProcessDestroyMessages must therefore have deleted all three objects before the test ends.
    ~Noted() override { order.push_back(number); }
    std::vector<int>& order;
    int number;
  };
  for (int i = 1; i <= 3; ++i) run.queue().Push(PegMessage(kMsgDestroy, &run.manager(), new Noted(order, i)));
  ProcessDestroyMessages();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(DestroyAndRestart, PurgeAfterRestoreDropsWhatTheEndCallQueued) {
  KitRun run;
  struct Owner : PegModalOwner {
    void EndOfModal() override {
      // Both messages are queued from inside PegPurgeAfterRestore, which calls EndOfModal through
      // the slot.
      PegGetMessageQueue()->Push(PegMessage(801));
      PegGetMessageQueue()->Push(PegMessage(802));
    }
  };
  Owner* owner = new Owner;
  PegModalOwner* slot = owner;
  PegPurgeAfterRestore(&slot);  // empty queue: everything it queued goes
  EXPECT_TRUE(run.queue().IsEmpty());
  run.queue().Push(PegMessage(800));
  // Message 800 was queued before the call and marks the boundary: it stays, while 801 and 802
  // behind it are dropped.
  PegPurgeAfterRestore(&slot);
  ASSERT_EQ(run.queue().Count(), 1u);
  EXPECT_EQ(run.queue().Head()->type, 800);
  // The call leaves the owner alive, so deleting it is up to the test.
  delete owner;
}

TEST(DestroyAndRestart, PendingFileNames) {
  KitRun run;
  PegSetPendingFile("main", nullptr);
  EXPECT_STREQ(PegGetPendingFileFirst(), "main");
  EXPECT_EQ(PegGetPendingFileSecond(), nullptr);
  // The two names are replaced as a pair. A null second name means that there is none, and a null
  // first name clears the entry.
  PegSetPendingFile("main", "item");
  EXPECT_STREQ(PegGetPendingFileSecond(), "item");
  PegSetPendingFile(nullptr, nullptr);
  EXPECT_EQ(PegGetPendingFileFirst(), nullptr);
}

TEST(DestroyAndRestart, AWindowDestroyedDuringItsOwnModalLoopOutlivesTheLoop) {
  KitRun run;
  // Message 905 destroys the dialog from outside while its loop runs; the
  // deletion waits until the loop has returned.
  struct Killer : RecordingThing {
    using RecordingThing::RecordingThing;
    int32_t HandleMessage(const PegMessage& m) override {
      if (m.type == 905) {
        // This runs inside the dialog's own loop, so deleting the dialog at once would pull it
        // from under the running ExecuteModal.
        Destroy(victim);
        return 0;
      }
      return RecordingThing::HandleMessage(m);
    }
    PegThing* victim = nullptr;
  };
  Killer* killer = new Killer(PegRect::Make(0, 0, 9, 9), 0, 0);
  run.manager().AddChild(killer, false);
  qvtest::RecordingWindow* dialog = MakeWindow(50, 50, 150, 150);
  killer->victim = dialog;
  run.queue().Push(PegMessage(905, killer));
  run.queue().Push(PegMessage(906, dialog));  // purged with the dialog's messages
  PegMessage click(PegSignalType(kButtonOk, kSignalClicked), &run.manager());
  run.queue().Push(PegMessage(kMsgEndRun, &run.manager()));
  // The loop goes on after the destroy and ends with the end message, whose type it returns. The
  // dialog's log can still be read on the next line because the deletion is still waiting.
  EXPECT_EQ(dialog->ExecuteModal(false, true), kMsgEndRun);
  EXPECT_EQ(dialog->Count(906), 0);
  // With the end message out of the way, whatever is left in the queue is the parked destroy. The
  // flush then carries it out, and dialog must not be used after that.
  run.queue().PurgeType(kMsgEndRun);
  // The parked destroy was queued again when the loop returned.
  ASSERT_FALSE(run.queue().IsEmpty());
  run.Flush();
  EXPECT_TRUE(run.queue().IsEmpty());
}

TEST(DefaultButtons, EnterAndEscPressTheBestButtons) {
  KitRun run;
  qvtest::RecordingWindow* dialog = MakeWindow(0, 0, 199, 199);
  RecordingThing* ok = MakeThing(10, 10, 49, 29, kButtonOk);
  RecordingThing* cancel = MakeThing(60, 10, 99, 29, kButtonCancel);
  RecordingThing* exe = MakeThing(110, 10, 149, 29, kButtonExe);
  RecordingThing* twin = MakeThing(110, 40, 149, 59, kButtonExe);
  dialog->AddChild(cancel, false);
  dialog->AddChild(ok, false);
  run.manager().AddChild(dialog, false);

  PegDefaultButtons buttons;
  buttons.FindButtons(dialog);
  EXPECT_EQ(buttons.AcceptButton(), ok);
  EXPECT_EQ(buttons.CancelButton(), cancel);
  PegDefaultButtons with_exe;
  dialog->AddChildToEnd(exe, false);
  dialog->AddChildToEnd(twin, false);
  // exe outranks ok, and twin has the same id as exe but comes later among the children. The
  // earlier object was not searched again, so its Enter still presses ok.
  with_exe.FindButtons(dialog);
  EXPECT_EQ(with_exe.AcceptButton(), exe);  // the first of equal priorities

  PegMessage enter(kMsgKey);
  enter.SetKey(kKeyEnter);
  PegMessage esc(kMsgKey);
  esc.SetKey(kKeyEsc);
  EXPECT_TRUE(buttons.HandleKey(enter));
  // The low four bits mark Enter as used and the high four Esc: 0x0F after Enter, 0xFF after both,
  // and 0xF0 after Esc alone.
  EXPECT_EQ(buttons.State(), 0x0F);
  EXPECT_EQ(ok->Count(kMsgPointerDown), 1);
  // The release ends the press before the key's handling returns, at the
  // button's centre.
  ASSERT_EQ(ok->Count(kMsgPointerUp), 1);
  EXPECT_EQ(ok->log.back().type, kMsgPointerUp);
  // The centre is the corner plus half the size: 10 + 40 / 2 = 30 and 10 + 20 / 2 = 20.
  EXPECT_EQ(ok->log.back().Point(), PegPackPoint(30, 20));
  EXPECT_TRUE(run.queue().IsEmpty());
  EXPECT_FALSE(buttons.HandleKey(enter));  // once until a reset
  EXPECT_TRUE(buttons.HandleKey(esc));
  EXPECT_EQ(buttons.State(), 0xFF);
  buttons.Reset();
  cancel->status &= static_cast<uint16_t>(~kStatusVisible);
  EXPECT_FALSE(buttons.HandleKey(esc));  // hidden: refused, but it counts
  EXPECT_EQ(buttons.State(), 0xF0);
  EXPECT_EQ(PegDefaultButtonPriority(1023), 3);
  EXPECT_EQ(PegDefaultButtonPriority(1099), 0);
}

// Keys typed ahead of Enter wait for its press to end: the flush that shows
// the button pressed does not hand them to the window (ESC would press
// Cancel too), and they are queued again in their order behind it.
TEST(DefaultButtons, KeysTypedAheadWaitForThePress) {
  KitRun run;
  qvtest::RecordingWindow* dialog = MakeWindow(0, 0, 199, 199);
  RecordingThing* ok = MakeThing(10, 10, 49, 29, kButtonOk);
  RecordingThing* cancel = MakeThing(60, 10, 99, 29, kButtonCancel);
  dialog->AddChild(cancel, false);
  dialog->AddChild(ok, false);
  run.manager().AddChild(dialog, false);
  PegDefaultButtons buttons;
  buttons.FindButtons(dialog);
  // Both keys are in the queue before Enter is handled, as if typed ahead. Enter itself goes
  // straight to HandleKey and never enters the queue.
  for (uint16_t code : {uint16_t{kKeyEsc}, uint16_t{'7'}}) {
    PegMessage key(kMsgKey);
    key.SetKey(code);
    run.queue().Push(key);
  }
  PegMessage enter(kMsgKey);
  enter.SetKey(kKeyEnter);
  EXPECT_TRUE(buttons.HandleKey(enter));
  EXPECT_EQ(ok->Count(kMsgPointerDown), 1);
  EXPECT_EQ(ok->Count(kMsgPointerUp), 1);
  EXPECT_EQ(cancel->Count(kMsgPointerDown), 0);
  // A message that is not a key is recorded as 0, so a stray one left in the queue would fail the
  // comparison too.
  std::vector<uint16_t> keys;
  PegMessage m;
  while (run.queue().TakeHead(m)) keys.push_back(m.type == kMsgKey ? m.iData : 0);
  EXPECT_EQ(keys, (std::vector<uint16_t>{kKeyEsc, '7'}));
}

}  // namespace
