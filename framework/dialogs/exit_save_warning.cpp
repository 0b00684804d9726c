/*
 * Turns the error code of a failed save into a warning dialog and answers with the button that
 * closed it. ShowExitSaveWarning first makes sure a presentation manager and a message queue
 * exist, then has MakeExitSaveWarning build the dialog, which gets its words from
 * ExitSaveWarningText. A message that cannot be found is replaced by a fixed fallback, so no null
 * text reaches the widgets.
 */
#include "framework/dialogs/exit_save_warning.h"

#include <cstring>

#include "framework/framework_services.h"
#include "framework/dialogs/qv_dialog.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/buttons/text_button.h"
#include "guikit/widgets/text/text_box.h"
#include "storage/messages/message_text.h"

namespace {

constexpr int kInsufficientMemoryMessage = 353;
constexpr int kExceptionMessage = 415;
constexpr int kExitTextMessage = 2207;
constexpr int kWarningTitleMessage = 450;
constexpr int kMemCaptionMessage = 2208;
constexpr uint16_t kWarningButtons = 0x620;  // OK, Retry (MEM) and Cancel
constexpr uint16_t kTextStyle = 0x8441;
constexpr uint16_t kScrolledTextStyle = 0x8442;
constexpr uint16_t kMaxTextLength = 1000;
constexpr int16_t kTextInset = 7;
constexpr int16_t kScrollFromLines = 10;

const char* MessageOr(int id, const char* fallback) {
  const char* text = GetMessageText(id);
  return text != nullptr ? text : fallback;
}

}  // namespace

void ExitSaveWarningText(int32_t code, char* buffer, uint32_t size) {
  if (buffer == nullptr || size == 0) return;
  int id = code > 0 ? FileErrorToMessageId(code) : kInsufficientMemoryMessage;
  // A code that maps to message 415 is given message 353 too, so it reads the same as a code of 0
  // or less.
  if (id == kExceptionMessage) id = kInsufficientMemoryMessage;
  const char* message = MessageOr(id, "");
  const char* exit_text = MessageOr(kExitTextMessage, "");
  // strncpy writes no terminator when the message fills its limit, so the last byte is set by
  // hand; the strlen below relies on it.
  std::strncpy(buffer, message, size - 1);
  buffer[size - 1] = '\0';
  // The limit is the room left: with size 10 and a message of 6 characters, 10 - 1 - 6 lets in 3
  // characters of the exit text and keeps a byte for the terminator.
  std::strncat(buffer, exit_text, size - 1 - std::strlen(buffer));
}

QVDialog* MakeExitSaveWarning(int32_t code) {
  char text[kMaxTextLength + 1];
  ExitSaveWarningText(code, text, sizeof text);
  auto* dialog = new QVDialog(QVDialogSize{1, 0}, MessageOr(kWarningTitleMessage, "WARNING!"), nullptr, kFrameRaised, 0);
  dialog->AddStandardButtons(kWarningButtons, 0);
  PegThing* mem = dialog->FindChildById(kButtonRetry, false);
  if (mem != nullptr) static_cast<PegTextButton*>(mem)->SetText(MessageOr(kMemCaptionMessage, "MEM"));
  PegRect box = dialog->client;
  box.left = static_cast<int16_t>(box.left + kTextInset);
  box.top = static_cast<int16_t>(box.top + kTextInset);
  box.right = static_cast<int16_t>(box.right - kTextInset);
  // Without a button to measure from, the box ends 19 pixels above the bottom of the client area.
  box.bottom = static_cast<int16_t>(mem != nullptr ? mem->outer.top - kTextInset : dialog->client.bottom - 19);
  auto* text_box = new PegTextBox(box, 0, kTextStyle, text, kMaxTextLength);
  // The style refers to the text rather than copying it; the text here is
  // this function's, so the box takes a copy of its own.
  text_box->MakeOwnCopy();
  dialog->AddChild(text_box, false);
  // The lines can be counted only once the box holds the text at its real width, so the scrolled
  // style is chosen after the box is built.
  if (text_box->TotalLines() >= kScrollFromLines) {
    text_box->SetStyle(kScrolledTextStyle);
    text_box->SetScrollMode(kScrollVAlways);
    text_box->Resize(box);
  }
  return dialog;
}

uint32_t ShowExitSaveWarning(uint32_t code) {
  PegPresentationManager* manager = PegGetPresentationManager();
  if (manager == nullptr || PegGetMessageQueue() == nullptr) return kButtonAbort;
  QVDialog* dialog = MakeExitSaveWarning(static_cast<int32_t>(code));
  manager->CenterChild(dialog);
  return dialog->ExecuteModal(false, true);
}
