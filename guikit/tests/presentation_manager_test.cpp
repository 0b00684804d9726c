#include "guikit/core/presentation_manager.h"

#include <gtest/gtest.h>

#include "guikit/core/shell_hooks.h"
#include "testing/kit_fixture.h"
#include "testing/recording_thing.h"

namespace {

using qvtest::KitRun;
using qvtest::MakeThing;
using qvtest::MakeWindow;
using qvtest::RecordingThing;
using qvtest::RecordingWindow;

PegMessage Pointer(uint16_t type, int x, int y) {
  PegMessage m(type);
  m.SetPoint(static_cast<int16_t>(x), static_cast<int16_t>(y));
  return m;
}

TEST(PresentationManager, HitTestAndMadeUpPointerMessages) {
  KitRun run;
  PegPresentationManager& pm = run.manager();
  RecordingWindow* w = MakeWindow(0, 0, 199, 199);
  RecordingThing* a = MakeThing(10, 10, 50, 50);
  RecordingThing* b = MakeThing(100, 10, 150, 50);
  w->AddChild(a, false);
  w->AddChild(b, false);
  pm.AddChild(w, false);
  EXPECT_EQ(pm.FindObjectAt(&pm, PegPackPoint(20, 20)), a);
  EXPECT_EQ(pm.FindObjectAt(&pm, PegPackPoint(80, 80)), w);
  EXPECT_EQ(pm.FindObjectAt(&pm, PegPackPoint(300, 300)), &pm);

  pm.DispatchInput(&pm, Pointer(kMsgPointerDown, 20, 20));
  EXPECT_EQ(pm.GetFocus(), a);
  EXPECT_EQ(a->Count(kMsgPointerDown), 1);
  pm.DispatchInput(&pm, Pointer(kMsgPointerDown, 20, 20));  // a second press: a release is made up first
  EXPECT_EQ(a->Count(kMsgPointerUp), 1);
  EXPECT_EQ(a->Count(kMsgPointerDown), 2);
  pm.DispatchInput(&pm, Pointer(kMsgPointerUp, 20, 20));

  pm.DispatchInput(&pm, Pointer(kMsgPointerMove, 120, 20));  // a move without a press: a press is made up
  EXPECT_EQ(a->Count(kMsgPointerDown), 3);
  EXPECT_TRUE(pm.PrimaryPointerPressed());
  EXPECT_EQ(b->Count(kMsgPointerEnter), 1);  // tracking only: the move itself is not delivered
  EXPECT_EQ(b->Count(kMsgPointerMove), 0);
  EXPECT_EQ(a->Count(kMsgPointerLeave), 1);
}

TEST(PresentationManager, CapturesRouteEverythingToTheTop) {
  KitRun run;
  PegPresentationManager& pm = run.manager();
  RecordingWindow* w = MakeWindow(0, 0, 199, 199);
  RecordingThing* a = MakeThing(10, 10, 50, 50);
  RecordingThing* b = MakeThing(100, 10, 150, 50);
  w->AddChild(a, false);
  w->AddChild(b, false);
  pm.AddChild(w, false);
  pm.SetFocus(b);
  a->CapturePointer();
  EXPECT_EQ(pm.GetFocus(), a);
  EXPECT_TRUE(a->status & kStatusHasCapture);
  pm.DispatchInput(&pm, Pointer(kMsgPointerDown, 120, 20));
  pm.DispatchInput(&pm, Pointer(kMsgPointerUp, 300, 300));
  EXPECT_EQ(a->Count(kMsgPointerDown), 1);
  EXPECT_EQ(a->Count(kMsgPointerMove), 1);  // the release comes with a last move
  EXPECT_EQ(a->Count(kMsgPointerUp), 1);
  EXPECT_EQ(b->Count(kMsgPointerDown), 0);
  a->ReleasePointer();
  EXPECT_EQ(pm.GetFocus(), b);  // back to the focus before the capture
  EXPECT_EQ(pm.CaptureCount(), 0);

  RecordingThing* things[9];
  for (auto*& t : things) {
    t = MakeThing(0, 0, 1, 1);
    w->AddChild(t, false);
    t->CapturePointer();
  }
  EXPECT_EQ(pm.CaptureCount(), 8);  // the ninth is ignored
  EXPECT_FALSE(things[8]->status & kStatusHasCapture);
  run.manager().RemoveChild(w, false);  // forgetting the subtree releases its captures
  EXPECT_EQ(pm.CaptureCount(), 0);
  delete w;
}

TEST(PresentationManager, FocusMovesWithItsTwoQueries) {
  KitRun run;
  PegPresentationManager& pm = run.manager();
  RecordingWindow* w = MakeWindow(0, 0, 199, 199);
  RecordingThing* a = MakeThing(10, 10, 50, 50, 5);
  RecordingThing* b = MakeThing(100, 10, 150, 50);
  w->AddChild(a, false);
  w->AddChild(b, false);
  pm.AddChild(w, false);
  pm.SetFocus(a);
  ASSERT_EQ(pm.GetFocus(), a);
  a->signal_mask = 1 << kSignalFocusLost;
  a->answers[kMsgMayLoseFocus] = 1;  // refuses
  const int asked_before = b->Count(kMsgMayGainFocus);
  pm.SetFocus(b);
  EXPECT_EQ(pm.GetFocus(), a);
  EXPECT_EQ(b->Count(kMsgMayGainFocus), asked_before);
  EXPECT_TRUE(run.queue().IsEmpty());  // no signal 2
  a->answers.erase(kMsgMayLoseFocus);
  pm.SetFocus(b);
  EXPECT_EQ(pm.GetFocus(), b);
  EXPECT_EQ(b->Count(kMsgMayGainFocus), asked_before + 1);
  EXPECT_EQ(b->log[b->log.size() - 2].Pointer<PegThing>(), a);  // the query names the old focus
  EXPECT_TRUE(b->IsCurrent());
  EXPECT_FALSE(a->IsCurrent());
  EXPECT_EQ(run.queue().Head()->type, PegSignalType(5, kSignalFocusLost));
}

TEST(PresentationManager, ActivationBringsWindowsToTheFront) {
  KitRun run;
  PegPresentationManager& pm = run.manager();
  RecordingWindow* back = MakeWindow(0, 0, 99, 99, kFramePlain, 0x001F);
  RecordingWindow* front = MakeWindow(50, 0, 149, 99, kFramePlain, 0xF800);
  pm.AddChild(back, false);
  pm.AddChild(front, false);
  run.DrawAll();
  EXPECT_EQ(run.Pixel(75, 50), 0xF800);
  pm.DispatchInput(&pm, Pointer(kMsgPointerDown, 10, 10));
  EXPECT_EQ(pm.first_child, back);
  EXPECT_EQ(run.Pixel(75, 50), 0x001F);  // the overlap was redrawn
  EXPECT_TRUE(back->IsCurrent());
  EXPECT_FALSE(front->IsCurrent());
}

TEST(PresentationManager, KeysShiftLatchAndCommands) {
  KitRun run;
  PegPresentationManager& pm = run.manager();
  RecordingWindow* w = MakeWindow(0, 0, 199, 199);
  RecordingThing* a = MakeThing(10, 10, 50, 50, 5);
  w->AddChild(a, false);
  pm.AddChild(w, false);
  pm.SetFocus(a);
  PegMessage key(kMsgKey);
  key.iData = kKeyShiftLatch;
  pm.DispatchInput(&pm, key);
  EXPECT_EQ(kit_shell::ShiftLatchState(), 3);
  pm.DispatchInput(&pm, key);
  EXPECT_EQ(kit_shell::ShiftLatchState(), 0);
  EXPECT_EQ(a->Count(kMsgKey), 0);

  key.iData = 'A';
  pm.DispatchInput(&pm, key);
  ASSERT_EQ(a->Count(kMsgKey), 1);
  EXPECT_EQ(a->log.back().Word(0), static_cast<uint32_t>('A') << 16);

  pm.DispatchInput(&pm, Pointer(kMsgPointerDown, 300, 300));  // pen held down
  pm.DispatchInput(&pm, key);
  EXPECT_EQ(a->Count(kMsgKey), 1);  // dropped
  pm.DispatchInput(&pm, Pointer(kMsgPointerUp, 300, 300));
  EXPECT_EQ(pm.GetFocus(), &pm);  // a press on the bare manager focused it
  pm.SetFocus(a);

  PegMessage command(20000);
  command.iData = 5;
  pm.DispatchInput(&pm, command);
  EXPECT_EQ(a->Count(20000), 1);
  command.iData = 0;
  pm.DispatchInput(&pm, command);  // to the focus
  EXPECT_EQ(a->Count(20000), 2);
}

TEST(PresentationManager, LoopEndsOnTheSecondEndMessage) {
  KitRun run;
  PegPresentationManager& pm = run.manager();
  RecordingWindow* w = MakeWindow(0, 0, 99, 99);
  pm.AddChild(w, false);
  pm.RemoveChild(w, false);  // the last child: message 20 from the manager
  delete w;
  PegMessage m;
  run.queue().Pop(m);
  EXPECT_EQ(m.type, kMsgEndRun);
  EXPECT_EQ(pm.DispatchInput(&pm, m), 0);  // first time: queued again with iData 1
  run.queue().Pop(m);
  EXPECT_EQ(m.iData, 1);
  EXPECT_EQ(pm.DispatchInput(&pm, m), kMsgEndRun);
  run.queue().Push(PegMessage(kMsgCloseRequest));
  EXPECT_EQ(pm.Execute(), kMsgEndRun);  // a close request with no children ends the run
}

TEST(PresentationManager, ClipboardTextGoesToThePasteTarget) {
  KitRun run;
  PegPresentationManager& pm = run.manager();
  pm.SetClipboardText("keep");
  RecordingThing* a = MakeThing(10, 10, 50, 50);
  pm.AddChild(a, false);
  struct Reader : qvtest::RecordingThing {
    using RecordingThing::RecordingThing;
  };
  a->answers[kMsgPaste] = 0;
  pm.PasteText(a, "temporary");
  ASSERT_EQ(a->Count(kMsgPaste), 1);
  EXPECT_EQ(pm.GetClipboardText(), "keep");
}

}  // namespace
