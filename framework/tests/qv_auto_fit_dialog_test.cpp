// Auto-fit dialogs: rows of prompt and control, fitting and placing the
// dialog, validation before OK, focus moves on Enter, and the error box of
// a calculator error code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/dialogs/calc_error_message.h"
#include "framework/framework_shell_hooks.h"
#include "framework/dialogs/qv_auto_fit_dialog.h"
#include "framework/controls/qv_keyboard_owner.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/core/shell_hooks.h"
#include "guikit/widgets/text/peg_string.h"
#include "platform/host_display.h"
#include "storage/messages/message_box.h"
#include "testing/kit_fixture.h"
#include "testing/kit_input.h"

namespace {

std::vector<std::string> g_boxes;
std::vector<int32_t> g_error_boxes;

int RecordBox(const char* title, const char* text, int) {
  g_boxes.push_back(std::string(title) + "|" + text);
  return kButtonOk;
}
uint32_t RecordErrorBox(int32_t code, uint32_t) {
  g_error_boxes.push_back(code);
  return kButtonOk;
}

// A one-line field that answers the validate request with a set code; a
// field answering 134 has shown its own box.
class AnsweringField : public PegString {
 public:
  AnsweringField(int16_t width, int16_t answer_code) : PegString(0, 0, width, "", 0, kStringEditable), answer(answer_code) {}
  int32_t HandleMessage(const PegMessage& message) override {
    if (message.type == kMsgValidateRequest && message.target == this) {
      ++asked;
      if (answer == static_cast<int16_t>(kValidateRefused)) RecordBox("ERROR!", "own", 0);
      return static_cast<uint16_t>(answer);
    }
    return PegString::HandleMessage(message);
  }
  int16_t answer;
  int asked = 0;
};

class AutoFitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_boxes.clear();
    g_error_boxes.clear();
    SetRunMessageBoxHook(RecordBox);
    FrameworkHooks().ShowErrorBox = RecordErrorBox;
  }
  void TearDown() override {
    SetRunMessageBoxHook(nullptr);
    ResetFrameworkHooks();
    DeleteKeyboardOwner();
    DeleteKeyboardFactory();
    platform::ResetHostDisplay();
  }
  // A dialog with two fields, fitted and on screen.
  QVAutoFitDialog* TwoFieldDialog(int16_t second_answer) {
    auto* dialog = new QVAutoFitDialog(PegRect::Make(3, 69, 316, 300), "Range", 0);
    first = new AnsweringField(100, 0);
    second = new AnsweringField(100, second_answer);
    dialog->Positioning()->AddRow("Start", first, 0);
    dialog->Positioning()->AddRow("End", second, 0);
    dialog->Positioning()->Fit();
    run.manager().AddChild(dialog, false);
    return dialog;
  }
  PegThing* Focus() { return run.manager().GetFocus(); }

  qvtest::KitRun run;
  AnsweringField* first = nullptr;
  AnsweringField* second = nullptr;
};

TEST_F(AutoFitTest, RowsTakeTheirHeightsAndControlsTheirIds) {
  QVAutoFitDialog dialog(PegRect::Make(3, 69, 316, 300), "T", 0);
  QVPositioningWindow* w = dialog.Positioning();
  auto* control = new AnsweringField(100, 0);
  w->AddRow(nullptr, control, 0);
  w->AddRow("Only a prompt", nullptr, 0);
  w->AddRow(nullptr, nullptr, 0);  // nothing: no row
  ASSERT_EQ(w->Column().Count(), 2u);
  EXPECT_EQ(control->id, 1);
  EXPECT_EQ(w->Column().Items().ItemAt(0)->natural.Height(), control->outer.Height());
  const PegThing* prompt = control->next;
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(w->Column().Items().ItemAt(1)->natural.Height(), prompt->outer.Height() + 1);
  // Children added to the dialog go to the positioning window.
  auto* extra = new PegThing(PegRect::Make(0, 0, 9, 9), 7, 0);
  dialog.AddChild(extra);
  EXPECT_EQ(extra->parent, w);
}

TEST_F(AutoFitTest, FittingKeepsTheMarginsAndAMinimumWidth) {
  auto* dialog = new QVAutoFitDialog(PegRect::Make(3, 69, 316, 400), "T", 0);
  QVPositioningWindow* w = dialog->Positioning();
  const int left_margin = w->outer.left - dialog->outer.left;
  const int right_margin = dialog->outer.right - w->outer.right;
  const int bottom_margin = dialog->outer.bottom - w->outer.bottom;
  w->AddRow(nullptr, new AnsweringField(40, 0), 0);
  w->Fit();
  EXPECT_EQ(w->outer.right - w->outer.left, 204);  // never narrower than 204 pixels of content
  EXPECT_EQ(w->outer.left - dialog->outer.left, left_margin);
  EXPECT_EQ(dialog->outer.right - w->outer.right, right_margin);
  EXPECT_EQ(dialog->outer.bottom - w->outer.bottom, bottom_margin);
  EXPECT_NE(w->FindChildById(kButtonOk, false), nullptr);
  EXPECT_NE(w->FindChildById(kButtonCancel, false), nullptr);
  delete dialog;

  // Never wider than before.
  auto* wide = new QVAutoFitDialog(PegRect::Make(3, 69, 316, 400), "T", 0);
  const int before = wide->outer.Width();
  wide->Positioning()->AddRow("A long prompt before the field", new AnsweringField(280, 0), 0);
  wide->Positioning()->Fit();
  EXPECT_EQ(wide->outer.Width(), before);
  delete wide;
}

TEST_F(AutoFitTest, OkWithAnInvalidFieldKeepsTheDialogAndFocusesIt) {
  QVAutoFitDialog* dialog = TwoFieldDialog(static_cast<int16_t>(kValidateRefused));
  run.manager().SetFocus(first);
  QVPositioningWindow* w = dialog->Positioning();
  EXPECT_EQ(w->HandleMessage(PegMessage(PegSignalType(kButtonOk, kSignalClicked), w)), 0);
  EXPECT_EQ(Focus(), second);
  EXPECT_EQ(second->asked, 1);
  EXPECT_EQ(g_boxes.size(), 1u);  // the field's own box, once
  EXPECT_TRUE(g_error_boxes.empty());
  EXPECT_EQ(qvtest::CountQueued(run.queue(), kMsgDestroy), 0);
  EXPECT_EQ(dialog->parent, &run.manager());

  // A code from the field is shown by the dialog, once.
  second->answer = 2;
  g_boxes.clear();
  w->HandleMessage(PegMessage(PegSignalType(kButtonOk, kSignalClicked), w));
  EXPECT_EQ(g_error_boxes, std::vector<int32_t>{2});
  EXPECT_TRUE(g_boxes.empty());

  // All valid: OK reaches the dialog, which closes.
  second->answer = 0;
  w->HandleMessage(PegMessage(PegSignalType(kButtonOk, kSignalClicked), w));
  run.Flush();
  EXPECT_EQ(run.manager().first_child == dialog, false);
}

TEST_F(AutoFitTest, EnterMovesToTheNextControlAndConfirmsAfterTheLast) {
  QVAutoFitDialog* dialog = TwoFieldDialog(0);
  QVPositioningWindow* w = dialog->Positioning();
  run.manager().SetFocus(first);
  w->HandleMessage(PegMessage(PegSignalType(first->id, 13), w));
  EXPECT_EQ(Focus(), second);
  // Up from the second field goes back to the first.
  w->HandleMessage(PegMessage(PegSignalType(second->id, 11), w));
  EXPECT_EQ(Focus(), first);
  // An invalid field keeps the focus on Enter.
  second->answer = 5;
  run.manager().SetFocus(second);
  w->HandleMessage(PegMessage(PegSignalType(second->id, 13), w));
  EXPECT_EQ(Focus(), second);
  EXPECT_EQ(g_error_boxes, std::vector<int32_t>{5});
  // Enter in the last valid field confirms the dialog as OK does: every
  // field is checked, a refusal keeps the dialog open with the focus in
  // the refusing field, and a later Enter confirms again.
  second->answer = 0;
  first->answer = 7;
  g_error_boxes.clear();
  w->HandleMessage(PegMessage(PegSignalType(second->id, 13), w));
  run.Flush();
  EXPECT_EQ(g_error_boxes, std::vector<int32_t>{7});
  EXPECT_EQ(Focus(), first);
  EXPECT_EQ(dialog->parent, &run.manager());
  first->answer = 0;
  run.manager().SetFocus(second);
  w->HandleMessage(PegMessage(PegSignalType(second->id, 13), w));
  run.Flush();
  EXPECT_NE(run.manager().first_child, dialog);
}

TEST_F(AutoFitTest, PlacementInTheDialogArea) {
  platform::SetWindowMode(platform::kWindowModeLandscapeLcd);
  platform::LcdWidth() = 528;
  platform::LcdHeight() = 320;
  // A window taller than (320 - 107) / 2 + 69 = 175: the module area.
  QVAutoFitDialog tall(PegRect::Make(0, 0, 313, 217), "T", 0);
  ASSERT_GT(tall.Positioning()->client.Height(), 175);
  tall.Positioning()->PlaceDialog();
  EXPECT_EQ(tall.outer.left, 107);
  EXPECT_GE(tall.outer.top, 69);
  EXPECT_LE(tall.outer.bottom, 287);
  EXPECT_EQ(tall.outer.Height(), 218);

  // A short one is centred in the upper half (3, 69, 524, 175).
  QVAutoFitDialog small(PegRect::Make(0, 0, 313, 60), "T", 0);
  small.Positioning()->PlaceDialog();
  EXPECT_EQ(small.outer.top, (69 + 175) / 2 - 30);

  // Taller than the area (69 to 279 in portrait): the screen above the
  // status bar holds it, none of it above the top.
  platform::ResetHostDisplay();
  QVAutoFitDialog huge(PegRect::Make(0, 0, 313, 300), "T", 0);
  huge.Positioning()->PlaceDialog();
  EXPECT_GE(huge.outer.top, 0);
  EXPECT_LE(huge.outer.bottom, 495);  // 528 - 33
  EXPECT_EQ(huge.outer.left, 3);
}

TEST_F(AutoFitTest, ValidateControlAndWindowSkipIdZero) {
  QVValidatingThing thing(&run.manager());
  AnsweringField unnamed(50, 9);
  EXPECT_EQ(thing.ValidateControl(&unnamed), 0u);
  EXPECT_EQ(ValidateWindow(&unnamed), 0u);
  EXPECT_EQ(unnamed.asked, 0);
  unnamed.id = 4;
  EXPECT_EQ(ValidateWindow(&unnamed), 9u);
  EXPECT_EQ(unnamed.asked, 1);
  EXPECT_EQ(g_error_boxes, std::vector<int32_t>{9});
  // A delegate that answers 0 leaves the question to the object itself.
  QVValidatingThing other(&run.manager());
  thing.delegate = &other;
  EXPECT_EQ(thing.ValidateControl(&unnamed), 9u);
  EXPECT_EQ(unnamed.asked, 2);
}

TEST_F(AutoFitTest, ErrorMessagesOfKernelCodesLoseTheirPrefix) {
  EXPECT_EQ(GetCalcErrorMessage(2), static_cast<uint32_t>(kButtonOk));
  EXPECT_EQ(g_error_boxes, std::vector<int32_t>{2});
  GetCalcErrorMessage(291);  // "Identity": no colon, the whole text
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].substr(g_boxes[0].find('|')), "|Identity");
  char text[64];
  CalcErrorMessageText(29, text, sizeof text);  // "ERROR:Timed out.\r..."
  EXPECT_EQ(std::string(text).rfind("Timed out.", 0), 0u);
}

}  // namespace
