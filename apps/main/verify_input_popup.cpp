/*
 * Builds a dialog with one text field, maps Enter and Esc to its OK and Cancel buttons, and hands
 * back what was typed. The constructor shifts the whole layout by one offset and places the
 * buttons from the client area. HandleMessage rewrites the two key signals as button clicks and
 * passes everything on to QVDialog, so a key and a tap take the same path. GetInputText reads the
 * field itself, so the dialog object must still exist when it is called.
 */
#include "apps/main/verify_input_popup.h"

#include <string>

#include "framework/controls/qv_keyboard_owner.h"
#include "framework/controls/qv_keypad.h"
#include "guikit/core/peg_rect.h"
#include "guikit/widgets/buttons/text_button.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/text/peg_string.h"
#include "guikit/widgets/windows/title_bar.h"
#include "platform/host_display.h"
#include "system/messages.h"

namespace {

constexpr int32_t kMsgOkText = 93;
constexpr int32_t kMsgCancelText = 94;
constexpr uint16_t kFieldEnterSignal = PegSignalType(kInputPopupField, 13);
constexpr uint16_t kEscClicked = PegSignalType(kButtonEsc, kSignalClicked);

}  // namespace

PegPoint InteractiveDialogOffset() {
  if (platform::IsLandscapeScreen()) return PegPoint{0, 0};
  // Half of the spare room goes on each side: a width of 480 gives (480 - 320) / 2 = 80. A smaller
  // screen gives a negative value, which becomes 0 below.
  const int dx = (platform::LcdWidth() - 320) / 2;
  const int dy = (platform::LcdHeight() - 528) / 2;
  return PegPoint{I16(dx > 0 ? dx : 0), I16(dy > 0 ? dy : 0)};
}

VerifyInputPopup::VerifyInputPopup(const char* title, int32_t promptId) : QVDialog(nullptr, nullptr, 4, 0) {
  const PegPoint d = InteractiveDialogOffset();
  const PegRect rect = PegRect::Make(3 + d.x, d.y, 316 + d.x, 132 + d.y);
  SaveKeyboardState();
  Resize(rect);
  // The buttons are placed from client, so it has to match the new rectangle before they are made.
  UpdateClientRect();
  AddChild(new PegTitle(title != nullptr ? title : "", 0x880), false);
  int fieldTop = 52;
  if (promptId >= 0) {
    AddChild(new PegPrompt(I16(24 + d.x), I16(38 + d.y), shell::MessageTextOr(promptId, ""), 0, 0x41, nullptr), false);
    fieldTop = 60;
  }
  field_ = new PegString(PegRect::Make(16 + d.x, fieldTop + d.y, 298 + d.x, fieldTop + 25 + d.y), "",
                         kInputPopupField, 0x102, kInteractiveFieldLimit);
  // Bit 13 lets the field send the signal that HandleMessage takes as OK.
  field_->signal_mask |= 1u << 13;
  AddChild(field_, false);
  auto button = [this](int left, int32_t text, uint16_t id) {
    auto* b = new PegTextButton(PegRect::Make(left, client.bottom - 40, left + 96, client.bottom - 7),
                                shell::MessageTextOr(text, ""), id, 0x8080, 0xFFFF);
    b->RemoveStatus(kStatusAcceptsFocus);
    AddChild(b, false);
  };
  button(client.left + 5, kMsgOkText, kButtonOk);
  button(client.right - 100, kMsgCancelText, kButtonCancel);
}

VerifyInputPopup::~VerifyInputPopup() = default;

int32_t VerifyInputPopup::HandleMessage(const PegMessage& message) {
  if (message.type == kFieldEnterSignal) {
    PegMessage ok(PegSignalType(kButtonOk, kSignalClicked), this, message.source);
    ok.iData = kButtonOk;
    return QVDialog::HandleMessage(ok);
  }
  if (message.type == kEscClicked) {
    // The page changes before the state is saved, so that the saved state includes the change.
    if (QVKeypad* keypad = GetCurrentKeypad()) keypad->ShowPage(1);
    SaveKeyboardState();
    PegMessage cancel(PegSignalType(kButtonCancel, kSignalClicked), this, message.source);
    cancel.iData = kButtonCancel;
    return QVDialog::HandleMessage(cancel);
  }
  return QVDialog::HandleMessage(message);
}

void VerifyInputPopup::GetInputText(QVString& out) {
  std::string text;
  for (PegThing* c = first_child; c != nullptr; c = c->next) {
    if (c->type_code != kTypeString) continue;
    const char* t = static_cast<PegString*>(c)->DataGet();
    if (t != nullptr) text += t;
  }
  out = QVString(text.c_str());
}
