/*
 * Checks window frames, automatic scroll bars, resize edges, modal loops and scrolling by copying
 * pixels. Recording windows and things count the messages they receive. Modal tests push the
 * ending message before starting the loop, since the loop runs inside the call and the test gets
 * no turn until it returns. Windows added to the manager are left to it; those that never join it
 * or have come back out of it are deleted by hand or through a queued destroy message.
 */
#include "storage/memory/main_memory.h"
#include "guikit/core/peg_window.h"

#include <gtest/gtest.h>

#include "guikit/core/destroy_processing.h"
#include "guikit/widgets/lists/scroll_bars.h"
#include "testing/kit_fixture.h"
#include "testing/recording_thing.h"

namespace {

using qvtest::KitRun;
using qvtest::MakeThing;
using qvtest::MakeWindow;
using qvtest::RecordingThing;
using qvtest::RecordingWindow;

TEST(Window, FramesByStyle) {
  // Each row gives the frame's thickness and three probe colours. The window is filled with
  // 0x07E0, unlike the white around it, so that value at an edge means no frame was drawn there.
  struct Case {
    uint16_t style;
    int inset;
    uint16_t at_corner;   // (L, T)
    uint16_t at_second;   // (L+1, T+1)
    uint16_t at_bottom;   // (L+10, B)
  };
  const Case cases[] = {
      {kFramePlain, 0, 0x07E0, 0x07E0, 0x07E0},
      {kFrameThin, 1, 0x8410, 0x07E0, 0x8410},
      {kFrameRaised, 1, 0x07E0, 0xFFFF, 0x8410},
      {kFrameRecessed, 1, 0x8410, 0x8410, 0xFFFF},
      {kFrameThick, 5, 0xC618, 0xFFFF, 0x8410},
  };
  for (const Case& c : cases) {
    KitRun run;
    RecordingWindow* w = MakeWindow(20, 20, 119, 99, c.style, 0x07E0);
    // The inset applies on all four sides: a thick frame of 5 turns 20..119 into 25..114.
    EXPECT_EQ(w->client, PegRect::Make(20 + c.inset, 20 + c.inset, 119 - c.inset, 99 - c.inset));
    run.manager().AddChild(w, false);
    run.DrawAll();
    EXPECT_EQ(run.Pixel(20, 20), c.at_corner) << "style " << c.style;
    EXPECT_EQ(run.Pixel(21, 21), c.at_second) << "style " << c.style;
    EXPECT_EQ(run.Pixel(30, 99), c.at_bottom) << "style " << c.style;
    EXPECT_EQ(run.Pixel(70, 60), 0x07E0) << "style " << c.style;
    EXPECT_EQ(run.Pixel(19, 19), 0xFFFF) << "style " << c.style;
    // Of these styles, just the thick frame makes a window movable and sizeable.
    EXPECT_EQ((w->status & (kStatusMovable | kStatusSizeable)) != 0, c.style == kFrameThick);
  }
}

TEST(Window, AutomaticVerticalBarAndScrollRange) {
  KitRun run;
  RecordingWindow* w = MakeWindow(0, 19, 199, 120, kFrameThin);  // client rows 20..119
  EXPECT_EQ(w->client.top, 20);
  EXPECT_EQ(w->client.bottom, 119);
  w->AddChild(MakeThing(10, 30, 50, 60), false);
  w->SetScrollMode(kScrollVAuto);
  run.manager().AddChild(w, false);
  EXPECT_EQ(w->VScrollBar(), nullptr);  // the children fit
  // This child ends at row 150, below the client's last row 119, but adding it does not create the
  // bar yet.
  w->AddChild(MakeThing(10, 100, 50, 150), false);
  PegScrollInfo info;
  w->GetVScrollInfo(info);
  // Rows 20..119 make 100 visible ones, the current position is the client's top row, and the
  // maximum is one past the lowest child, 150 + 1.
  EXPECT_EQ(info.visible, 100);
  EXPECT_EQ(info.current, 20);
  EXPECT_EQ(info.maximum, 151);
  EXPECT_EQ(info.step, 10);
  run.manager().RemoveChild(w, false);
  const int16_t right_before = w->client.right;
  run.manager().AddChild(w, false);  // shown again: the check adds the bar
  ASSERT_NE(w->VScrollBar(), nullptr);
  // The bar's 25 columns come out of the client: its right edge goes from 198 to 173, and the bar
  // covers 174..198.
  EXPECT_EQ(w->client.right, right_before - 25);
  EXPECT_EQ(w->VScrollBar()->outer, PegRect::Make(w->client.right + 1, 20, w->client.right + 25, 119));
  EXPECT_EQ(w->VScrollBar()->ScrollInfo().maximum, 151);
}

TEST(Window, ResizeEdges) {
  KitRun run;
  RecordingWindow* sizeable = MakeWindow(0, 0, 99, 99, kFrameThick);
  RecordingWindow* fixed = MakeWindow(0, 0, 99, 99, kFrameThin);
  // Edges add up: top 1, bottom 2, left 4, right 8. The top left corner is 4 + 1 = 5 and the top
  // right 8 + 1 = 9. The middle, or a window that is not sizeable, gives 0.
  EXPECT_EQ(sizeable->GetResizeEdge(PegPackPoint(3, 3)), 5);
  EXPECT_EQ(sizeable->GetResizeEdge(PegPackPoint(3, 97)), 6);
  EXPECT_EQ(sizeable->GetResizeEdge(PegPackPoint(3, 50)), 4);
  EXPECT_EQ(sizeable->GetResizeEdge(PegPackPoint(97, 2)), 9);
  EXPECT_EQ(sizeable->GetResizeEdge(PegPackPoint(50, 98)), 2);
  EXPECT_EQ(sizeable->GetResizeEdge(PegPackPoint(50, 50)), 0);
  EXPECT_EQ(fixed->GetResizeEdge(PegPackPoint(3, 3)), 0);
  delete sizeable;
  delete fixed;
}

// A window that queues the given messages when its modal loop starts.
TEST(Window, ModalResultsByStandardButtons) {
  struct Case {
    uint16_t type;
    uint16_t iData;
    uint16_t expected;
  };
  const Case cases[] = {
      {PegSignalType(kButtonOk, kSignalClicked), kButtonOk, kButtonOk},
      {PegSignalType(kButtonSet, kSignalClicked), kButtonSet, kButtonSet},
      {PegSignalType(kButtonCancel, kSignalClicked), kButtonCancel, kButtonCancel},
      {kMsgClose, 0, kButtonClosed},
  };
  for (const Case& c : cases) {
    KitRun run;
    RecordingThing* before = MakeThing(0, 0, 9, 9);
    // Takes the focus first, so the test can see it return after the dialog closes.
    run.manager().AddChild(before, false);
    ASSERT_EQ(run.manager().GetFocus(), before);
    RecordingWindow* dialog = MakeWindow(50, 50, 150, 150);
    PegMessage click(c.type, dialog);
    click.iData = c.iData;
    // Must be queued before ExecuteModal, or the loop would find nothing to end it but the
    // watchdog.
    run.queue().Push(click);
    EXPECT_EQ(dialog->ExecuteModal(false, true), c.expected) << c.type;
    EXPECT_FALSE(run.WatchdogFired());
    // The dialog can still be read here because its deletion is merely queued; the Flush at the
    // end of the pass carries it out, after which the pointer is dead.
    EXPECT_EQ(dialog->parent, nullptr);
    EXPECT_EQ(run.manager().GetFocus(), before);  // the focus came back
    ASSERT_EQ(run.queue().Count(), 1u);            // deleted after the loop
    EXPECT_EQ(run.queue().Head()->type, kMsgDestroy);
    EXPECT_EQ(run.queue().Head()->source, dialog);
    run.Flush();
  }
}

TEST(Window, EndMessageEndsEveryNestedModalLoop) {
  KitRun run;
  // On message 900 it runs the inner window's modal loop from inside its own handler, so the inner
  // loop sits on top of the outer one. The end message queued behind 900 is met by the inner loop,
  // and the outer loop must return it too.
  struct Nesting : RecordingWindow {
    using RecordingWindow::RecordingWindow;
    int32_t HandleMessage(const PegMessage& m) override {
      if (m.type == 900 && inner != nullptr) inner_result = inner->Execute();
      return RecordingWindow::HandleMessage(m);
    }
    RecordingWindow* inner = nullptr;
    uint16_t inner_result = 0;
  };
  Nesting* outer = new Nesting(PegRect::Make(0, 0, 99, 99), kFrameThin);
  outer->inner = MakeWindow(10, 10, 50, 50);
  run.queue().Push(PegMessage(900, outer));
  run.queue().Push(PegMessage(kMsgEndRun, &run.manager()));
  EXPECT_EQ(outer->Execute(), kMsgEndRun);
  EXPECT_EQ(outer->inner_result, kMsgEndRun);
  // Clears what is left of the end message before the windows are deleted. Execute leaves both
  // windows to the caller, hence the deletes below.
  run.queue().PurgeType(kMsgEndRun);
  PegDeleteParkedObjects();
  delete outer->inner;
  delete outer;
}

TEST(Window, InputResultPastesTheDeliveredText) {
  // The text is delivered through main memory's work folder.
  ASSERT_EQ(McsInitArena(), 0);
  // The folder needs the arena set up above, and the text cannot be delivered without it.
  McsCreateFolder("@APLWORK", nullptr);
  KitRun run;
  RecordingThing* field = MakeThing(0, 0, 9, 9);
  // The field holds the focus before the dialog opens, so the paste goes to it.
  run.manager().AddChild(field, false);
  RecordingWindow* dialog = MakeWindow(50, 50, 150, 150);
  ASSERT_EQ(PegSetDeliverText("x+1"), 0);
  // An empty text is refused with 104. The real text is set again afterwards, so the test does not
  // depend on what the refused call left behind.
  EXPECT_EQ(PegSetDeliverText(""), 104);
  ASSERT_EQ(PegSetDeliverText("x+1"), 0);
  PegMessage click(PegSignalType(kButtonInput, kSignalClicked), dialog);
  click.iData = kButtonInput;
  run.queue().Push(click);
  EXPECT_EQ(dialog->ExecuteModal(false, true), kButtonInput);
  EXPECT_EQ(field->Count(kMsgPaste), 1);
  uint8_t type = 0;
  // A result other than 0 means not found: pasting uses the item up.
  EXPECT_NE(McsFindItem("@APLWORK", "Deliver", &type, nullptr, nullptr, nullptr), 0);  // the item is gone
  run.Flush();
}

TEST(Window, ScrollingACurrentWindowRedrawsOnlyTheUncoveredRows) {
  KitRun run;
  RecordingWindow* w = MakeWindow(0, 0, 99, 99, kFramePlain, 0xFFFF);
  RecordingWindow* stripe = MakeWindow(0, 50, 99, 59, kFramePlain, 0x001F);
  w->AddChild(stripe, false);
  run.manager().AddChild(w, false);
  run.DrawAll();
  // Scrolling by copying pixels is tested on a window that is current, so this must hold before
  // Scroll is called.
  ASSERT_TRUE(w->IsCurrent());
  EXPECT_EQ(run.Pixel(10, 50), 0x001F);
  const int presented = run.screen().presented;
  // Moving up by 12 takes the stripe from rows 50..59 to 38..47 and uncovers rows 88..99 at the
  // bottom, the part that has to be redrawn.
  w->Scroll(0, -12, true);
  EXPECT_EQ(stripe->outer.top, 38);
  EXPECT_EQ(run.Pixel(10, 38), 0x001F);  // moved up by the blit
  EXPECT_EQ(run.Pixel(10, 47), 0x001F);
  EXPECT_EQ(run.Pixel(10, 48), 0xFFFF);
  EXPECT_EQ(run.screen().InvalidRect(), PegRect::Make(0, 88, 99, 99));  // the last redraw: bottom 12 rows
  EXPECT_GT(run.screen().presented, presented);
}

}  // namespace
