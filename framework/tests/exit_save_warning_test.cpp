// The warning shown when the state cannot be saved at exit: its text for an
// error code, its buttons and text box, and a modal run answering the button
// that closed it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/dialogs/exit_save_warning.h"
#include "framework/dialogs/qv_dialog.h"
#include "guikit/widgets/buttons/text_button.h"
#include "guikit/widgets/text/text_box.h"
#include "guikit/widgets/windows/title_bar.h"
#include "storage/messages/message_text.h"
#include "testing/kit_fixture.h"
#include "testing/kit_input.h"

namespace {

using qvtest::KitRun;

const std::string kExitText =
    "\r\rCannot save changes. Tap MEM to view memory usage or OK to exit without saving.";

std::string TextOf(int32_t code) {
  char text[1001];
  ExitSaveWarningText(code, text, sizeof text);
  return text;
}

TEST(ExitSaveWarning, TextIsTheErrorsMessageAndTheExitText) {
  struct Case {
    int32_t code;
    const char* message;
  };
  const Case cases[] = {
      {0, "Insufficient Memory"},
      {-3, "Insufficient Memory"},
      {80, "Insufficient Memory"},                 // main memory full
      {48, "Undefined Variable"},                  // a message of its own
      {35, "Reserved Name or System Variable"},
      {12345, "Insufficient Memory"},              // no message: 415 becomes 353
  };
  for (const Case& c : cases) EXPECT_EQ(TextOf(c.code), c.message + kExitText) << c.code;
  char small[8];
  ExitSaveWarningText(0, small, sizeof small);
  EXPECT_STREQ(small, "Insuffi");
}

PegThing* ChildOfType(PegThing* parent, uint8_t type) {
  for (PegThing* child = parent->first_child; child != nullptr; child = child->next)
    if (child->type_code == type) return child;
  return nullptr;
}

TEST(ExitSaveWarning, DialogHasOkMemCancelAndTheTextAboveThem) {
  KitRun run;
  QVDialog* dialog = MakeExitSaveWarning(0);
  EXPECT_EQ(dialog->outer.bottom - dialog->outer.top, 283);
  auto* title = dynamic_cast<PegTitle*>(dialog->TitleBar());
  ASSERT_NE(title, nullptr);
  EXPECT_STREQ(title->DataGet(), "WARNING!");
  auto* ok = dynamic_cast<PegTextButton*>(dialog->FindChildById(kButtonOk, false));
  auto* mem = dynamic_cast<PegTextButton*>(dialog->FindChildById(kButtonRetry, false));
  auto* cancel = dynamic_cast<PegTextButton*>(dialog->FindChildById(kButtonCancel, false));
  ASSERT_TRUE(ok && mem && cancel);
  EXPECT_STREQ(mem->DataGet(), "MEM");
  EXPECT_LT(ok->outer.left, mem->outer.left);
  EXPECT_LT(mem->outer.left, cancel->outer.left);
  auto* box = static_cast<PegTextBox*>(ChildOfType(dialog, kTypeTextBox));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->style, 0x8441);
  EXPECT_EQ(box->outer.left, dialog->client.left + 7);
  EXPECT_EQ(box->outer.right, dialog->client.right - 7);
  EXPECT_EQ(box->outer.top, dialog->client.top + 7);
  EXPECT_EQ(box->outer.bottom, mem->outer.top - 7);
  EXPECT_EQ(std::string(box->DataGet()), "Insufficient Memory" + kExitText);
  EXPECT_EQ(box->VScrollBar(), nullptr);
  delete dialog;
}

const char* LongMessage(int id) {
  if (id == 353) return "1\r2\r3\r4\r5\r6\r7\r8\r9\r10";
  const char* text = nullptr;
  return LookUpMessage(id, &text, 1) == 1 ? text : nullptr;
}

TEST(ExitSaveWarning, TenLinesOrMoreScroll) {
  KitRun run;
  SetGetMessageTextHook(LongMessage);
  QVDialog* dialog = MakeExitSaveWarning(0);
  SetGetMessageTextHook(nullptr);
  auto* box = static_cast<PegTextBox*>(ChildOfType(dialog, kTypeTextBox));
  ASSERT_NE(box, nullptr);
  EXPECT_GE(box->TotalLines(), 10);
  EXPECT_EQ(box->style, 0x8442);
  EXPECT_NE(box->VScrollBar(), nullptr);
  EXPECT_EQ(box->outer.bottom, dialog->FindChildById(kButtonRetry, false)->outer.top - 7);
  delete dialog;
}

TEST(ExitSaveWarning, RunsCentredAndAnswersTheButton) {
  KitRun run;
  // Where the centred dialog's MEM button will be.
  QVDialog* probe = MakeExitSaveWarning(80);
  run.manager().CenterChild(probe);
  const PegRect mem = probe->FindChildById(kButtonRetry, false)->outer;
  delete probe;
  run.queue().Push(qvtest::Pointer(kMsgPointerDown, (mem.left + mem.right) / 2, (mem.top + mem.bottom) / 2));
  run.queue().Push(qvtest::Pointer(kMsgPointerUp, (mem.left + mem.right) / 2, (mem.top + mem.bottom) / 2));
  EXPECT_EQ(ShowExitSaveWarning(80), static_cast<uint32_t>(kButtonRetry));
  EXPECT_FALSE(run.WatchdogFired());
  run.Flush();
  EXPECT_EQ(run.manager().first_child, nullptr);
}

}  // namespace
