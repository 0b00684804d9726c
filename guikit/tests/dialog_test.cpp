/*
 * Checks how a decorated window gives up client area to its bars, and how a dialog closes,
 * reports, re-centres and draws its frame. Bars are plain things whose type code tells the window
 * what they are. The dialog tests share a fixture with an owner that logs the reports. A modeless
 * dialog answers through that owner, while a modal one answers through the return value of its
 * loop.
 */
#include <gtest/gtest.h>

#include "guikit/widgets/windows/peg_decorated_window.h"
#include "guikit/widgets/windows/peg_dialog.h"
#include "platform/host_display.h"
#include "testing/kit_fixture.h"
#include "testing/kit_input.h"
#include "testing/recording_thing.h"

namespace {

using qvtest::KitRun;
using qvtest::RecordingThing;

// Rectangles include their last row, so a bar of height 20 runs from 0 to 19. The tests pass code
// 2 for a title bar, 9 for a menu bar and 16 for a status bar.
PegThing* Bar(uint8_t code, int height) {
  PegThing* bar = new PegThing(PegRect::Make(0, 0, 99, height - 1), 0, 0);
  bar->type_code = code;
  bar->status |= kStatusNonClient;
  return bar;
}

TEST(DecoratedWindow, BarsTakeTheirHeightOffTheClientArea) {
  KitRun run;
  PegDecoratedWindow* window = new PegDecoratedWindow(PegRect::Make(10, 10, 209, 209), kFramePlain);
  run.manager().AddChild(window, false);
  const PegRect start = window->client;
  PegThing* title = Bar(2, 20);
  window->AddChild(title, false);
  EXPECT_EQ(window->TitleBar(), title);
  EXPECT_EQ(window->client.top, start.top + 20);
  window->AddChild(title, false);  // already attached: nothing changes
  // A second deduction for the same bar would put the top at start.top + 40.
  EXPECT_EQ(window->client.top, start.top + 20);
  // Removing the bar gives its 20 pixels back and leaves the bar to the caller, which deletes it
  // below.
  window->RemoveChild(title, false);
  EXPECT_EQ(window->TitleBar(), nullptr);
  EXPECT_EQ(window->client.top, start.top);
  delete title;

  PegThing* status = Bar(16, 27);
  window->AddChild(status, false);
  EXPECT_EQ(window->StatusBar(), status);
  EXPECT_EQ(window->client.bottom, start.bottom - 27);
  PegThing* menu = Bar(9, 18);
  window->AddChild(menu, false);
  EXPECT_EQ(window->MenuBar(), menu);
  // Recomputing must start from the full area. Taking the bars off the current one again would
  // count the menu's 18 pixels twice and give 36.
  window->UpdateClientRect();  // recomputed from scratch: the same result
  EXPECT_EQ(window->client.top, start.top + 18);
  EXPECT_EQ(window->client.bottom, start.bottom - 27);
}

struct Dialogs : ::testing::Test {
  KitRun run;
  RecordingThing* owner = nullptr;
  PegDialog* dialog = nullptr;

  void SetUp() override {
    owner = new RecordingThing(PegRect::Make(0, 0, 9, 9), 0, 0);
    run.manager().AddChild(owner, false);
    // The dialog is created but not attached. A test has to add it to the manager, run it as modal
    // or delete it itself.
    dialog = new PegDialog(PegRect::Make(50, 50, 250, 250), "Title", owner, kFrameThin);
  }
  static PegMessage Click(PegThing* to, uint16_t id) {
    PegMessage click(PegSignalType(id, kSignalClicked), to);
    // The id travels twice, inside the signal type and as iData.
    click.iData = id;
    return click;
  }
  // Counts the closing reports that carry this id and name the fixture's dialog as their source.
  int Reports(uint16_t id) const {
    int n = 0;
    for (const PegMessage& m : owner->log) n += m.type == kMsgDialogClosed && m.iData == id && m.source == dialog;
    return n;
  }
};

TEST_F(Dialogs, ModelessOkReportsToTheOwnerAndIsDestroyed) {
  run.manager().AddChild(dialog, false);
  EXPECT_EQ(dialog->type_code, kTypeDialog);
  EXPECT_NE(dialog->TitleBar(), nullptr);
  dialog->HandleMessage(Click(dialog, 1004));
  EXPECT_EQ(Reports(1004), 1);
  EXPECT_EQ(dialog->parent, &run.manager());  // 1004 keeps it open
  EXPECT_EQ(dialog->HandleMessage(Click(dialog, kButtonOk)), 0);
  EXPECT_EQ(Reports(kButtonOk), 1);
  // The dialog is detached at once but only queued for destruction, so its fields can still be
  // read until the flush.
  EXPECT_EQ(dialog->parent, nullptr);
  EXPECT_EQ(qvtest::CountQueued(run.queue(), kMsgDestroy), 1);
  run.Flush();
}

TEST_F(Dialogs, ModalOkAnswersTheIdAndIgnores1004) {
  // Both clicks must be queued beforehand, because ExecuteModal returns only when its loop ends.
  // 1004 comes first and must not end it.
  run.queue().Push(Click(dialog, 1004));
  run.queue().Push(Click(dialog, kButtonOk));
  EXPECT_EQ(dialog->ExecuteModal(false, true), kButtonOk);
  // Shows that the OK click ended the loop and not the fixture's watchdog.
  EXPECT_FALSE(run.WatchdogFired());
  EXPECT_EQ(Reports(1004), 0);
  EXPECT_EQ(Reports(kButtonOk), 0);
  run.Flush();
}

TEST_F(Dialogs, FollowsTheCentreWhenTheLcdWindowGrows) {
  platform::SetWindowMode(platform::kWindowModeLcd);
  run.manager().AddChild(dialog, false);
  const PegRect before = dialog->outer;
  run.manager().client.right = static_cast<int16_t>(run.manager().client.right + 100);
  dialog->HandleMessage(PegMessage(kMsgParentResized, dialog));
  // The manager's area grows by 100 pixels on the right, so its centre and the dialog with it move
  // by 100 / 2 = 50. The height is unchanged, and so is the top.
  EXPECT_EQ(dialog->outer.left, before.left + 50);
  EXPECT_EQ(dialog->outer.top, before.top);
  EXPECT_EQ(dialog->outer.Width(), before.Width());
}

TEST_F(Dialogs, DrawsTheFrameInItsPalette) {
  // A null title is passed so that the pixels sampled near the top belong to the frame. Samples
  // taken at 60 along a side keep clear of the corners.
  PegDialog* plain = new PegDialog(PegRect::Make(20, 20, 120, 120), nullptr, owner, kFrameThin);
  run.manager().AddChild(plain, false);
  run.DrawAll();
  EXPECT_EQ(run.Pixel(20, 60), kDialogFramePalette[1]);
  EXPECT_EQ(run.Pixel(24, 60), kDialogFramePalette[5]);
  EXPECT_EQ(run.Pixel(120, 60), kDialogFramePalette[1]);
  EXPECT_EQ(run.Pixel(60, 21), kDialogFramePalette[9]);
  EXPECT_EQ(run.Pixel(60, 120), kDialogFramePalette[5]);
  EXPECT_EQ(run.Pixel(60, 114), kDialogFramePalette[6]);
  EXPECT_EQ(run.Pixel(60, 60), 0xFFFF);
  // This test never attaches the fixture's dialog, so it has to delete it.
  delete dialog;
}

}  // namespace
