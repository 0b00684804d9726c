#include "system/input_popup.h"

#include <algorithm>
#include <cstring>

#include "framework/controls/qv_keyboard_owner.h"
#include "framework/framework_services.h"
#include "guikit/core/peg_message.h"
#include "guikit/screen/peg_font.h"
#include "guikit/widgets/buttons/text_button.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/text/peg_string.h"
#include "platform/host_display.h"

namespace shell {

namespace {

constexpr int16_t kWidth = 300;
constexpr int16_t kHeight = 130;
constexpr uint16_t kLineId = 1;

// Centred on the screen; over a shown soft keypad, which stays in front of
// it, the pop-up stands just above the keypad instead: centred, the landscape
// screen's pop-up (95 to 224) had its line and buttons under the keypad
// (from y 177), the portrait one (199 to 328) its buttons (keypad from 285).
PegRect PopupRect() {
  const int16_t left = static_cast<int16_t>((platform::LcdWidth() - kWidth) / 2);
  int top = (platform::LcdHeight() - kHeight) / 2;
  if (GetKeyboardOwner() != nullptr && IsSoftKeyboardShown() != 0) {
    const PegRect keypad = GetKeypadArea();
    if (top + kHeight > keypad.top && keypad.top >= kHeight) top = keypad.top - kHeight;
  }
  return PegRect::Make(left, top, left + kWidth - 1, top + kHeight - 1);
}

}  // namespace

CMNPUPInputType1::CMNPUPInputType1(const char* title, const char* prompt, char* buffer, uint16_t maxLength, int)
    : QVDialog(PopupRect(), title, nullptr, kFrameThin, 0), buffer_(buffer), max_length_(maxLength) {
  const int16_t x = static_cast<int16_t>(client.left + 8);
  const int16_t y = static_cast<int16_t>(client.top + 6);
  AddChild(new PegPrompt(x, y, prompt != nullptr ? prompt : "", 0, 0, PegGetDefaultFont()), false);
  line_ = new PegString(PegRect::Make(x, y + 24, client.right - 8, y + 48), buffer != nullptr ? buffer : "", kLineId,
                        static_cast<uint16_t>(uint16_t{kStringEditable} | uint16_t{kFrameRecessed}), maxLength);
  line_->signal_mask = static_cast<uint16_t>(line_->signal_mask | (1u << 10) | (1u << 13));
  AddChild(line_, false);
  const int16_t row = static_cast<int16_t>(y + 58);
  AddChild(new PegTextButton(x, row, 80, "OK", kButtonOk, kButtonEnabled, 0x633F), false);
  AddChild(new PegTextButton(static_cast<int16_t>(x + 100), row, 80, "Cancel", kButtonCancel, kButtonEnabled, 0x633F),
           false);
  SetFocusTarget(line_);
}

int32_t CMNPUPInputType1::HandleMessage(const PegMessage& message) {
  // OK, or EXE in the line (its signals 10 and 13), copies the text and
  // closes the pop-up with 1002.
  const bool exe = message.type == PegSignalType(kLineId, 10) || message.type == PegSignalType(kLineId, 13);
  if (message.type == PegSignalType(kButtonOk, kSignalClicked) || exe) {
    if (buffer_ != nullptr && line_ != nullptr) {
      const char* text = line_->DataGet() != nullptr ? line_->DataGet() : "";
      const size_t n = std::min<size_t>(std::strlen(text), max_length_);
      std::memcpy(buffer_, text, n);
      buffer_[n] = 0;
    }
    if (exe) {
      PegMessage click(PegSignalType(kButtonOk, kSignalClicked), this);
      click.iData = kButtonOk;
      return QVDialog::HandleMessage(click);
    }
  }
  return QVDialog::HandleMessage(message);
}

uint16_t RunInputPopup(const char* title, const char* prompt, char* buffer, uint16_t maxLength, int flag) {
  ModalRunner runner;
  runner.Attach(new CMNPUPInputType1(title, prompt, buffer, maxLength, flag));
  const uint16_t result = runner.Run();
  runner.Dispose();
  return result;
}

}  // namespace shell
