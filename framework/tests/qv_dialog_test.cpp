// The dialog base: the rectangles of the size classes, the soft keypad's
// state kept through nested dialogs, the keypad opened on a page and closed
// again, and the pointer filter of modal execution.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/dialogs/qv_dialog.h"
#include "framework/controls/qv_keyboard_owner.h"
#include "framework/controls/qv_keypad.h"
#include "guikit/core/peg_window.h"
#include "platform/host_display.h"
#include "testing/kit_fixture.h"

namespace {

class DialogTest : public ::testing::Test {
 protected:
  void TearDown() override {
    DeleteKeyboardOwner();
    DeleteKeyboardFactory();
    platform::ResetHostDisplay();
  }

  static void Landscape() {
    platform::SetWindowMode(platform::kWindowModeLandscapeLcd);
    platform::LcdWidth() = 528;
    platform::LcdHeight() = 320;
  }
  static void RotatedSkin() {
    platform::SetWindowMode(platform::kWindowModeSkinned);
    platform::LcdWidth() = 528;
    platform::LcdHeight() = 320;
  }

  qvtest::KitRun run;
};

QVDialog* Dialog(int32_t mode, const PegRect& rect = PegRect::Make(3, 69, 316, 250)) {
  return new QVDialog(rect, "T", nullptr, kFrameThin, mode);
}

TEST_F(DialogTest, SizeClassesGiveTheirRectangles) {
  struct Case {
    bool landscape;
    uint32_t size_class, variant;
    uint16_t style;
    PegRect expected;
  };
  const Case cases[] = {
      {false, 3, 1, 0, PegRect::Make(3, 0, 316, 499)},
      {false, 0, 1, 0, PegRect::Make(3, 153, 316, 284)},
      {false, 0, 0, 0, PegRect::Make(3, 0, 316, 131)},
      {false, 0, 2, 0, PegRect::Make(3, 368, 316, 499)},  // 528 - 131 - 29
      {false, 6, 0, 90, PegRect::Make(3, 0, 316, 90)},     // a class above 5 takes the style as height
      {true, 2, 1, 0, PegRect::Make(107, 0, 420, 320)},    // top 30 + 383 passes 320: top 0, height 320
      {true, 4, 1, 0, PegRect::Make(107, 18, 420, 193)},   // top 30 * 320 / 528
  };
  for (const Case& c : cases) {
    if (c.landscape) Landscape();
    EXPECT_TRUE(QVDialog::SizedRect(c.size_class, c.variant, c.style).Equals(c.expected))
        << c.size_class << "/" << c.variant << " landscape " << c.landscape;
    platform::ResetHostDisplay();
  }
  std::unique_ptr<QVDialog> sized(new QVDialog(QVDialogSize{3, 1}, "T", nullptr, kFrameThin, 0));
  EXPECT_TRUE(sized->outer.Equals(PegRect::Make(3, 0, 316, 499)));
}

TEST_F(DialogTest, ModeThreeOpensThePageAndClosesWhatItOpened) {
  QVKeypad* keypad = GetCurrentKeypad();
  ASSERT_NE(keypad, nullptr);
  keypad->ShowPage(4);
  {
    std::unique_ptr<QVDialog> dialog(Dialog(3));
    EXPECT_EQ(IsSoftKeyboardShown(), 1);
    EXPECT_EQ(keypad->CurrentPage(), 0);
    EXPECT_TRUE(dialog->OpenedKeypad());
    EXPECT_EQ(QVDialog::StateByte(0), 2);
    EXPECT_EQ(QVDialog::StateByte(1), 0);
    EXPECT_EQ(dialog->outer.top, 69);  // it ends above the keypad's top 285: not moved
  }
  EXPECT_EQ(IsSoftKeyboardShown(), 0);
  EXPECT_EQ(keypad->CurrentPage(), 4);
  EXPECT_EQ(QVDialog::NestingLevel(), 0);

  // Opened while the keypad is shown, it leaves it shown.
  ShowSoftKeyboard();
  { std::unique_ptr<QVDialog> dialog(Dialog(3)); }
  EXPECT_EQ(IsSoftKeyboardShown(), 1);
  HideSoftKeyboard();
}

TEST_F(DialogTest, ModeThreeInARotatedSkinUsesTheTurnedPage) {
  RotatedSkin();
  QVKeypad* keypad = GetCurrentKeypad();
  ASSERT_NE(keypad, nullptr);
  EXPECT_FALSE(keypad->IsPortrait());
  std::unique_ptr<QVDialog> dialog(Dialog(3, PegRect::Make(107, 0, 420, 100)));
  EXPECT_EQ(keypad->CurrentPage(), 1);
}

TEST_F(DialogTest, ADialogOverTheKeypadMovesUp) {
  std::unique_ptr<QVDialog> dialog(Dialog(1, PegRect::Make(3, 200, 316, 400)));
  // Overlap 400 - 285 + 1 = 116, at most the top 200.
  EXPECT_EQ(dialog->outer.top, 84);
  EXPECT_EQ(dialog->outer.bottom, 284);
  std::unique_ptr<QVDialog> high(Dialog(1, PegRect::Make(3, 50, 316, 400)));
  EXPECT_EQ(high->outer.top, 0);  // limited to its top
}

TEST_F(DialogTest, AFifthNestedDialogLeavesTheOthersAlone) {
  std::vector<QVDialog*> dialogs;
  dialogs.push_back(Dialog(1));  // level 1 opens the keypad
  for (int i = 0; i < 3; ++i) dialogs.push_back(Dialog(0));
  EXPECT_EQ(QVDialog::NestingLevel(), 4);
  const uint32_t fourth = QVDialog::StateEntry();
  EXPECT_EQ(QVDialog::StateByte(1), 1);  // the keypad was shown when the fourth opened

  auto* fifth = Dialog(3);
  EXPECT_EQ(QVDialog::NestingLevel(), 5);
  EXPECT_EQ(QVDialog::StateEntry(), 0u);  // no state at level 5
  fifth->SetStateByte(0, 2);
  EXPECT_EQ(QVDialog::StateEntry(), 0u);  // writes are skipped
  delete fifth;
  EXPECT_EQ(QVDialog::StateEntry(), fourth);
  EXPECT_EQ(IsSoftKeyboardShown(), 1);

  for (int i = 3; i >= 1; --i) delete dialogs[static_cast<size_t>(i)];
  EXPECT_EQ(IsSoftKeyboardShown(), 1);
  delete dialogs[0];  // the dialog that opened it closes it
  EXPECT_EQ(IsSoftKeyboardShown(), 0);
  EXPECT_EQ(QVDialog::NestingLevel(), 0);
}

// Counts the pointer presses it is given.
class PressCounter : public PegWindow {
 public:
  explicit PressCounter(const PegRect& rect) : PegWindow(rect, kFrameThin) {}
  int32_t HandleMessage(const PegMessage& message) override {
    if (message.type == kMsgPointerDown) ++presses;
    return PegWindow::HandleMessage(message);
  }
  int presses = 0;
};

TEST_F(DialogTest, ModalPointerInputReachesOnlyTheDialogAndTheKeypad) {
  auto* below = new PressCounter(PegRect::Make(0, 0, 319, 527));
  run.manager().AddChild(below, false);
  auto* dialog = Dialog(0, PegRect::Make(40, 100, 200, 200));
  auto* inside = new PressCounter(PegRect::Make(60, 130, 180, 180));
  dialog->AddChild(inside, false);
  run.manager().AddChild(dialog, false);

  PegMessage press(kMsgPointerDown);
  press.SetPoint(10, 10);
  EXPECT_FALSE(dialog->AcceptsPointerAt(QVPoint(10, 10)));
  EXPECT_EQ(dialog->DispatchModalMessage(press), 0);
  EXPECT_EQ(below->presses, 0);
  press.SetPoint(100, 150);
  EXPECT_EQ(dialog->DispatchModalMessage(press), 0);
  EXPECT_EQ(inside->presses, 1);
  dialog->DispatchModalMessage(PegMessage(kMsgPointerUp));

  // The shown keypad takes presses too.
  ShowSoftKeyboard();
  EXPECT_TRUE(dialog->AcceptsPointerAt(QVPoint(100, 400)));
  EXPECT_FALSE(dialog->AcceptsPointerAt(QVPoint(100, 250)));
  HideSoftKeyboard();
  EXPECT_FALSE(dialog->AcceptsPointerAt(QVPoint(100, 400)));
  run.manager().RemoveChild(dialog, false);
  delete dialog;
}

TEST_F(DialogTest, KeypadRequestWithOwnToggleAndNoFrame) {
  std::unique_ptr<QVDialog> dialog(Dialog(0));
  dialog->SetOwnToggle(true);
  EXPECT_EQ(dialog->HandleMessage(PegMessage(kMsgKeypadRequest, dialog.get())), 0);
  EXPECT_EQ(IsSoftKeyboardShown(), 1);
  EXPECT_EQ(dialog->HandleMessage(PegMessage(kMsgKeypadButtonClicked, dialog.get())), 0);
  EXPECT_EQ(IsSoftKeyboardShown(), 0);
  // Requests are ignored in modal dispatch while switched off and the keypad is hidden.
  dialog->SetKeypadRequestsEnabled(false);
  EXPECT_EQ(dialog->DispatchModalMessage(PegMessage(kMsgKeypadRequest)), 0);
  EXPECT_EQ(IsSoftKeyboardShown(), 0);
}

}  // namespace
