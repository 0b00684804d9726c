#include <gtest/gtest.h>

#include "guikit/widgets/buttons/bitmap_button.h"
#include "guikit/widgets/buttons/option_buttons.h"
#include "guikit/widgets/buttons/peg_button.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/buttons/text_button.h"
#include "testing/kit_input.h"
#include "testing/kit_fixture.h"
#include "testing/recording_thing.h"
#include "testing/synthetic_font.h"

namespace {

using qvtest::KitRun;
using qvtest::MakeWindow;
using qvtest::RecordingWindow;
using qvtest::CountQueued;
using qvtest::CountQueuedSignals;
using qvtest::Send;

constexpr uint16_t kEnabled = kButtonEnabled;

// A visible window that receives the signals of the widgets under test.
RecordingWindow* ShownParent(KitRun& run) {
  RecordingWindow* parent = MakeWindow(0, 0, 319, 527, kFramePlain);
  run.manager().AddChild(parent, false);
  return parent;
}

TEST(PushButton, ClickSignalOnlyForAReleaseInside) {
  enum Action { kInside, kMovedOut };
  struct Case {
    const char* name;
    uint16_t id;
    uint16_t style;
    bool mask;
    bool parent_visible;
    Action action;
    int at_press;
    int total;
  };
  const Case cases[] = {
      {"press and release inside", 5, kEnabled, true, true, kInside, 0, 1},
      {"moved out before release", 5, kEnabled, true, true, kMovedOut, 0, 0},
      {"id 0", 0, kEnabled, true, true, kInside, 0, 0},
      {"no signal bit 8", 5, kEnabled, false, true, kInside, 0, 0},
      {"invisible parent", 5, kEnabled, true, false, kInside, 0, 0},
      {"signal on press", 5, kEnabled | kButtonSignalOnPress, true, true, kInside, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KitRun run;
    RecordingWindow* parent = MakeWindow(0, 0, 319, 527, kFramePlain);
    PegButton* button = new PegButton(PegRect::Make(20, 20, 79, 49), c.id, c.style);
    if (!c.mask) button->signal_mask = 0;
    parent->AddChild(button, false);
    if (c.parent_visible) {
      run.manager().AddChild(parent, false);
    }
    const uint16_t click = PegSignalType(c.id, kSignalClicked);
    Send(button, kMsgPointerDown, 30, 30);
    EXPECT_EQ(CountQueued(run.queue(), click), c.at_press);
    if (c.action == kMovedOut) Send(button, kMsgPointerMove, 200, 200);
    Send(button, kMsgPointerUp, c.action == kMovedOut ? 200 : 30, c.action == kMovedOut ? 200 : 30);
    EXPECT_EQ(CountQueuedSignals(run.queue()), c.total);
    EXPECT_EQ(CountQueued(run.queue(), click), c.total);
    EXPECT_FALSE(button->IsPressed());
    if (!c.parent_visible) delete parent;
  }
}

TEST(PushButton, DisabledButtonIsNotFoundUnderThePointer) {
  KitRun run;
  RecordingWindow* parent = ShownParent(run);
  PegButton* button = new PegButton(PegRect::Make(20, 20, 79, 49), 5, 0);
  parent->AddChild(button, true);
  EXPECT_EQ(button->status & 0x0204, 0);
  EXPECT_NE(run.manager().FindObjectAt(&run.manager(), PegPackPoint(30, 30)), button);
  button->Enable();
  EXPECT_EQ(run.manager().FindObjectAt(&run.manager(), PegPackPoint(30, 30)), button);
}

TEST(PushButton, AutoRepeatFirstAfter18TicksThenEvery9) {
  KitRun run;
  RecordingWindow* parent = ShownParent(run);
  PegButton* button = new PegButton(PegRect::Make(20, 20, 79, 49), 6, kEnabled | kButtonAutoRepeat);
  parent->AddChild(button, true);
  const uint16_t click = PegSignalType(6, kSignalClicked);
  Send(button, kMsgPointerDown, 30, 30);
  int ticks = 0;
  auto tick_to = [&](int n) {
    for (; ticks < n; ++ticks) {
      run.queue().TickTimers();
      run.Flush();
    }
    return parent->Count(click);
  };
  EXPECT_EQ(tick_to(17), 0);
  EXPECT_EQ(tick_to(18), 1);
  EXPECT_EQ(tick_to(26), 1);
  EXPECT_EQ(tick_to(27), 2);
  EXPECT_EQ(tick_to(36), 3);  // held for about 2 s
  Send(button, kMsgPointerUp, 30, 30);
  run.Flush();
  EXPECT_EQ(parent->Count(click), 4);  // the release is a click too
  EXPECT_EQ(run.queue().TimerCount(), 0u);
  EXPECT_EQ(tick_to(60), 4);
}

TEST(PushButton, DestroyedWhileHeldItsRepeatTimerDiesWithIt) {
  KitRun run;
  RecordingWindow* parent = ShownParent(run);
  PegButton* button = new PegButton(PegRect::Make(20, 20, 79, 49), 6, kEnabled | kButtonAutoRepeat);
  parent->AddChild(button, true);
  Send(button, kMsgPointerDown, 30, 30);
  for (int i = 0; i < 20; ++i) run.queue().TickTimers();  // an expiry is queued
  parent->Destroy(button);
  run.Flush();
  for (int i = 0; i < 40; ++i) {
    run.queue().TickTimers();
    run.Flush();
  }
  EXPECT_EQ(run.queue().TimerCount(), 0u);
  EXPECT_EQ(parent->Count(PegSignalType(6, kSignalClicked)), 0);
  EXPECT_EQ(run.manager().CaptureCount(), 0);
}

TEST(WidgetGeometry, SizesFromTheirConstructors) {
  KitRun run;
  PegBitmap picture;
  picture.width = 16;
  picture.height = 16;
  struct Case {
    const char* name;
    PegThing* thing;
    PegRect outer;
  };
  PegTextButton wide(10, 20, 400, "OK", 1, kEnabled, 0);
  PegTextButton no_text(PegPoint{10, 20}, 30, nullptr, 1, kEnabled, 0);
  PegTextButton empty_text(10, 20, "", 1, kEnabled, 0);
  PegBitmapButton bitmap(10, 20, &picture, 1, kEnabled, false);
  PegCheckBox bare(10, 20, nullptr, 1, kEnabled);
  const Case cases[] = {
      {"text button, width 400", &wide, PegRect::Make(10, 20, 10 + 311, wide.outer.bottom)},
      {"text button at a point without text", &no_text, PegRect::Make(10, 20, 13, 23)},
      {"text button sized to an empty text", &empty_text, PegRect::Make(10, 20, 13, 23)},
      {"16 x 16 bitmap", &bitmap, PegRect::Make(10, 20, 29, 39)},
      {"check box without label", &bare, PegRect::Make(10, 20, 13, 23)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.thing->outer, c.outer) << c.name;

  // A prompt with frame style 16 is 10 pixels taller and 2 wider than its text.
  const PegFont* font = qvtest::SyntheticFont();
  PegPrompt framed(10, 20, "AB", 0, kFrameThick, font);
  EXPECT_EQ(framed.outer.right - framed.outer.left, 7 + 2);
  EXPECT_EQ(framed.outer.Height(), 5 + 10);
  // Shadow mode 2 makes a sized prompt one pixel shorter than mode 1.
  PegPromptLook mode1, mode2;
  mode1.shadow = mode2.shadow = 1;
  mode2.shadow_mode = 2;
  PegPrompt shadow1(0, 0, "AB", 0, kFramePlain, font, mode1);
  PegPrompt shadow2(0, 0, "AB", 0, kFramePlain, font, mode2);
  EXPECT_EQ(shadow1.outer.Height() - shadow2.outer.Height(), 1);

  // Turning the text button's shadow off and on again restores the client.
  const PegRect client = wide.client;
  wide.SetShadowed(false);
  EXPECT_EQ(wide.client.right, client.right + 2);
  wide.SetShadowed(true);
  EXPECT_EQ(wide.client, client);
}

TEST(OptionButtons, RadioGroupSendsOneSignalFromTheNewSelection) {
  KitRun run;
  RecordingWindow* parent = ShownParent(run);
  PegRadioButton* radios[3];
  for (int i = 0; i < 3; ++i) {
    radios[i] = new PegRadioButton(10, static_cast<int16_t>(10 + 40 * i), "A", static_cast<uint16_t>(21 + i),
                                   kEnabled);
    parent->AddChild(radios[i], true);
  }
  radios[1]->SetSelected(true);
  run.Flush();
  parent->log.clear();
  radios[2]->SetSelected(true);
  run.Flush();
  EXPECT_EQ(parent->Count(PegSignalType(23, 11)), 1);
  EXPECT_EQ(parent->log.size(), 1u);
  EXPECT_FALSE(radios[0]->IsSelected());
  EXPECT_FALSE(radios[1]->IsSelected());
  EXPECT_TRUE(radios[2]->IsSelected());
  // Enter on the selected one changes nothing.
  PegMessage enter(kMsgKey, radios[2]);
  enter.SetKey(kKeyEnter);
  radios[2]->HandleMessage(enter);
  run.Flush();
  EXPECT_EQ(parent->log.size(), 1u);
  EXPECT_TRUE(radios[2]->IsSelected());
}

TEST(OptionButtons, CheckBoxTogglesOnlyOnAReleaseInside) {
  KitRun run;
  RecordingWindow* parent = ShownParent(run);
  PegCheckBox* box = new PegCheckBox(10, 10, "A", 31, kEnabled);
  parent->AddChild(box, true);
  Send(box, kMsgPointerDown, 12, 12);
  Send(box, kMsgPointerMove, 200, 200);
  Send(box, kMsgPointerUp, 200, 200);
  EXPECT_FALSE(box->IsChecked());
  EXPECT_EQ(CountQueuedSignals(run.queue()), 0);
  Send(box, kMsgPointerDown, 12, 12);
  Send(box, kMsgPointerUp, 12, 12);
  EXPECT_TRUE(box->IsChecked());
  EXPECT_EQ(CountQueued(run.queue(), PegSignalType(31, 9)), 1);
  // A hidden check box changes silently.
  parent->RemoveChild(box, false);
  box->SetChecked(false);
  EXPECT_FALSE(box->IsChecked());
  EXPECT_EQ(CountQueued(run.queue(), PegSignalType(31, 10)), 0);
  delete box;
}

}  // namespace
