#include <gtest/gtest.h>

#include "framework/controls/qv_multi_button.h"
#include "guikit/widgets/artwork/widget_artwork.h"
#include "testing/kit_fixture.h"
#include "testing/kit_input.h"
#include "testing/recording_thing.h"

namespace {

using qvtest::KitRun;

class MultiButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    states[0] = QVDropDownItem{ScrollArrowGlyph(900), 201};
    states[1] = QVDropDownItem{ScrollArrowGlyph(901), 202};
    states[2] = QVDropDownItem{ScrollArrowGlyph(902), 203};
    states[3] = QVDropDownItem{nullptr, 0};
    window = qvtest::MakeWindow(0, 0, 319, 527, kFramePlain);
    run.manager().AddChild(window, false);
  }
  template <typename Button>
  Button* Add(Button* button) {
    button->signal_mask = 0xFFFF;
    window->AddChild(button, true);
    return button;
  }
  void Click(PegThing* button) {
    const int x = button->outer.left + 5, y = button->outer.top + 5;
    qvtest::Send(button, kMsgPointerDown, x, y);
    qvtest::Send(button, kMsgPointerUp, x, y);
  }
  int Queued(uint16_t id, uint8_t signal) { return qvtest::CountQueued(run.queue(), PegSignalType(id, signal)); }

  KitRun run;
  qvtest::RecordingWindow* window = nullptr;
  QVDropDownItem states[4];
};

TEST_F(MultiButtonTest, CyclingButtonSignalsTheNextState) {
  auto* button = Add(new QVMultiButton(PegRect::Make(10, 10, 50, 46), states, 0x8000, false));
  Click(button);
  Click(button);
  Click(button);
  EXPECT_EQ(Queued(202, 8), 1);
  EXPECT_EQ(Queued(203, 8), 1);
  EXPECT_EQ(Queued(201, 8), 1);
  EXPECT_EQ(button->Index(), 0);
  EXPECT_EQ(button->id, 201);
}

TEST_F(MultiButtonTest, MomentaryButtonShowsItsSecondStateWhileHeld) {
  auto* button = Add(new QVMultiButton(PegRect::Make(10, 10, 50, 46), states, 0x8000, true));
  qvtest::Send(button, kMsgPointerDown, 15, 15);
  EXPECT_EQ(button->Index(), 1);
  EXPECT_EQ(button->GetBitmap(), states[1].bitmap);
  button->HandleMessage(PegMessage(kMsgPointerLeave, button));
  qvtest::Send(button, kMsgPointerUp, 200, 200);
  EXPECT_EQ(button->Index(), 0);
  EXPECT_EQ(Queued(201, 8) + Queued(202, 8), 0);
}

TEST_F(MultiButtonTest, TablesAndIds) {
  auto* button = Add(new QVMultiButton(PegRect::Make(10, 10, 50, 46), states, 0x8000, false));
  button->SelectById(203);
  EXPECT_EQ(button->Index(), 2);
  button->SelectById(999);
  EXPECT_EQ(button->Index(), 2);
  QVDropDownItem other[3] = {states[1], states[2], QVDropDownItem{nullptr, 0}};
  EXPECT_FALSE(button->SetTable(other));
  EXPECT_EQ(button->Index(), 1);
  QVDropDownItem lacking[2] = {states[0], QVDropDownItem{nullptr, 0}};
  EXPECT_TRUE(button->SetTable(lacking));
  EXPECT_EQ(button->Index(), 0);
  EXPECT_EQ(button->id, 201);
}

TEST_F(MultiButtonTest, ToggleAlternatesOrAlwaysLatches) {
  QVDropDownItem one[2] = {states[0], QVDropDownItem{nullptr, 0}};
  auto* toggle = Add(new QVToggleButton(PegRect::Make(10, 10, 50, 45), one, 0x8000, false));
  Click(toggle);
  EXPECT_TRUE(toggle->IsLatched());
  EXPECT_TRUE(toggle->IsPressed());
  Click(toggle);
  EXPECT_FALSE(toggle->IsLatched());
  EXPECT_FALSE(toggle->IsPressed());  // drawn released after the unlatching click
  Click(toggle);
  EXPECT_EQ(Queued(201, 9), 2);
  EXPECT_EQ(Queued(201, 10), 1);
  auto* always = Add(new QVToggleButton(PegRect::Make(60, 10, 100, 45), one, 0x8000, true));
  always->id = 201;
  for (int i = 0; i < 3; ++i) Click(always);
  EXPECT_EQ(Queued(201, 9), 5);
  EXPECT_EQ(Queued(201, 10), 1);
}

}  // namespace
