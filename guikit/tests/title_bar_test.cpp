/*
 * Checks the title bar's child buttons, its system menu and the requests it passes to its window.
 * Style bits decide which children exist, a resize message places them, and the client area
 * shrinks to leave them room. The last test puts a title into a recording window and follows
 * presses through the queue to the messages the window receives.
 */
#include <gtest/gtest.h>

#include "guikit/widgets/menus/peg_menu.h"
#include "guikit/widgets/windows/title_bar.h"
#include "guikit/widgets/buttons/title_buttons.h"
#include "testing/kit_input.h"
#include "testing/kit_fixture.h"
#include "testing/recording_thing.h"

namespace {

using qvtest::KitRun;
using qvtest::MakeWindow;
using qvtest::RecordingWindow;

TEST(TitleBar, CloseButtonFollowsEachResize) {
  KitRun run;
  PegTitle title("T", kTitleCloseButton);
  ASSERT_NE(title.CloseButton(), nullptr);
  for (const PegRect& r : {PegRect::Make(10, 20, 209, 50), PegRect::Make(0, 100, 319, 130)}) {
    title.SendResizeMessage(r);
    // The button is 24 x 24. For the first rectangle it covers 182..205 by 24..47, and the title's
    // client ends at 178, 4 pixels before it.
    EXPECT_EQ(title.CloseButton()->outer, PegRect::Make(r.right - 27, r.top + 4, r.right - 4, r.top + 27));
    EXPECT_EQ(title.client.right, r.right - 27 - 4);
  }
}

TEST(TitleBar, WithoutStyleBitsNoChildren) {
  KitRun run;
  PegTitle title("T", 0);
  EXPECT_EQ(title.first_child, nullptr);
  EXPECT_EQ(title.SystemMenu(), nullptr);
  title.SendResizeMessage(PegRect::Make(0, 0, 199, 30));
  // With no button, just the margin of 4 is taken off.
  EXPECT_EQ(title.client.right, 199 - 4);
}

TEST(TitleBar, SystemMenuItemsFollowTheButtons) {
  KitRun run;
  PegTitle bare("T", kTitleSystemMenu);
  ASSERT_NE(bare.SystemMenu(), nullptr);
  for (const char* text : {"Close", "Minimize", "Maximize"}) {
    PegMenuButton* item = bare.SystemMenu()->FindItemByText(text);
    ASSERT_NE(item, nullptr) << text;
    // The three items exist in every system menu; without the matching button they are merely
    // disabled.
    EXPECT_FALSE(item->IsEnabled()) << text;
  }
  PegTitle full("T", kTitleSystemMenu | kTitleCloseButton | kTitleMinMax);
  for (const char* text : {"Close", "Minimize", "Maximize"}) EXPECT_TRUE(full.SystemMenu()->FindItemByText(text)->IsEnabled());
  full.SendResizeMessage(PegRect::Make(0, 0, 319, 30));
  // The button covers 266..290, leaving one free column before the close button at 292. The
  // minimize button ends at 265.
  EXPECT_EQ(full.MaximizeButton()->outer, PegRect::Make(319 - 27 - 2 - 24, 4, 319 - 27 - 2, 27));
  EXPECT_EQ(full.MinimizeButton()->outer.right, full.MaximizeButton()->outer.left - 1);
}

TEST(TitleBar, RequestsReachTheParent) {
  KitRun run;
  RecordingWindow* window = MakeWindow(0, 0, 319, 300, kFramePlain);
  PegTitle* title = new PegTitle("T", kTitleSystemMenu | kTitleCloseButton);
  window->AddChild(title, false);
  window->answers[kMsgClose] = 0;  // stays open
  run.manager().AddChild(window, false);
  // Adding the window stretches the title over its full width, 31 rows high.
  EXPECT_EQ(title->outer, PegRect::Make(0, 0, 319, 30));
  // The system button pops the menu up at once; a press on the bar closes it
  // before the window starts moving.
  qvtest::Send(title->SystemButton(), kMsgPointerDown, 10, 10);
  run.Flush();
  ASSERT_NE(title->SystemMenu()->parent, nullptr);
  EXPECT_EQ(title->SystemMenu()->outer.top, 30 + 2);
  qvtest::Send(title, kMsgPointerDown, 100, 10);
  EXPECT_EQ(title->SystemMenu()->parent, nullptr);
  EXPECT_EQ(window->Count(kMsgStartMoveResize), 1);
  // The close button's click becomes a close request.
  qvtest::Send(title->CloseButton(), kMsgPointerDown, 300, 10);
  qvtest::Send(title->CloseButton(), kMsgPointerUp, 300, 10);
  // The click has to travel through the queue before the window can count the close request.
  run.Flush();
  EXPECT_EQ(window->Count(kMsgClose), 1);
}

}  // namespace
