/*
 * Checks how status bars lay out their fields, where a bar lands in its parent, and how a button
 * field turns pointer messages into a click signal. Layout is first tested on bars without a
 * parent; placement and stretching are tested after the parent window is added to the manager. The
 * press test sends messages straight to the button and counts the signals waiting in the queue.
 */
#include <gtest/gtest.h>

#include "guikit/widgets/windows/status_bar.h"
#include "testing/kit_input.h"
#include "testing/kit_fixture.h"
#include "testing/recording_thing.h"
#include "testing/synthetic_font.h"

namespace {

using qvtest::KitRun;
using qvtest::MakeWindow;
using qvtest::RecordingWindow;
using qvtest::CountQueued;
using qvtest::Send;

TEST(StatusBar, FreshBarAndFieldLayout) {
  KitRun run;
  PegStatusBar bar;
  EXPECT_EQ(bar.outer, PegRect::Make(0, 0, 269, 27));
  PegPrompt* first = bar.AddTextField(60, 1, "A");
  PegPrompt* second = bar.AddTextField(80, 2, "B");
  // Edges are inclusive and fields lie 2 pixels apart: width 60 covers 0..59, so the next field
  // starts at 62 and, 80 wide, ends at 141.
  EXPECT_EQ(first->outer.left, 0);
  EXPECT_EQ(first->outer.right, 59);
  EXPECT_EQ(second->outer.left, 62);
  EXPECT_EQ(second->outer.right, 141);
  EXPECT_EQ(bar.LastField(), second);
  bar.SetFieldText(99, "none");  // no such field: nothing changes
  EXPECT_STREQ(first->DataGet(), "A");

  PegButtonStatusBar buttons;
  const uint16_t widths[] = {40, 60, 50};
  const int lefts[] = {0, 42, 104}, rights[] = {39, 101, 153};
  for (int i = 0; i < 3; ++i) {
    PegPrompt* field = buttons.AddTextField(widths[i], static_cast<uint16_t>(i + 1), "A");
    EXPECT_EQ(field->outer.left, lefts[i]);
    EXPECT_EQ(field->outer.right, rights[i]);
  }
}

TEST(StatusBar, PlacedAtTheParentBottomWithTheLastFieldStretched) {
  for (bool sizeable : {false, true}) {
    SCOPED_TRACE(sizeable);
    KitRun run;
    RecordingWindow* parent = MakeWindow(0, 0, 319, 527, kFramePlain);
    if (sizeable) parent->status |= kStatusSizeable;
    PegStatusBar* bar = new PegStatusBar;
    parent->AddChild(bar, false);
    bar->AddTextField(60, 1, "A");
    PegPrompt* last = bar->AddTextField(60, 2, "B");
    // Until here the last field covers 62..121. Once the parent is shown, the bar sits on its
    // bottom edge with its own width, and the field reaches 268, or 243 when the parent is
    // sizeable.
    run.manager().AddChild(parent, false);
    EXPECT_EQ(bar->outer, PegRect::Make(0, 500, 269, 527));
    EXPECT_EQ(last->outer.right, sizeable ? 269 - 26 : 269 - 1);
  }
}

TEST(StatusBar, PromptButtonSignalsAfterPressOutBackInRelease) {
  KitRun run;
  RecordingWindow* parent = MakeWindow(0, 0, 319, 527, kFramePlain);
  PegButtonStatusBar* bar = new PegButtonStatusBar;
  parent->AddChild(bar, false);
  PegPrompt* field = bar->AddTextField(100, 7, "AB");
  // The pressable zone depends on the text width, so the font must be known: "AB" is 7 wide, the
  // limit is 16 from the left, and 17 is the first column outside.
  field->SetFont(qvtest::SyntheticFont());
  run.manager().AddChild(parent, false);
  PegPromptButton* button = static_cast<PegPromptButton*>(field);
  const int x = button->client.left + 3, y = (button->client.top + button->client.bottom) / 2;
  const uint16_t click = PegSignalType(7, kSignalClicked);

  Send(button, kMsgPointerDown, x, y);
  EXPECT_TRUE(button->IsPressed());
  // Row 100 is far above the bar, which starts at row 500.
  Send(button, kMsgPointerMove, x, 100);
  EXPECT_FALSE(button->IsPressed());
  Send(button, kMsgPointerMove, x, y);
  EXPECT_TRUE(button->IsPressed());
  Send(button, kMsgPointerUp, x, y);
  EXPECT_EQ(CountQueued(run.queue(), click), 1);

  // Beside the text (past text width + 9 from the left) nothing is pressed.
  Send(button, kMsgPointerDown, button->client.left + 7 + 10, y);
  EXPECT_FALSE(button->IsPressed());
  // Leaving the field entirely releases it without a signal.
  Send(button, kMsgPointerDown, x, y);
  button->HandleMessage(PegMessage(kMsgPointerLeave, button));
  EXPECT_FALSE(button->IsPressed());
  Send(button, kMsgPointerUp, x, y);
  // Nothing has drained the queue, so the count of 1 is still the first click.
  EXPECT_EQ(CountQueued(run.queue(), click), 1);
}

}  // namespace
