// The holder of text dropped on the calculator's window.
#include "framework/clipboard/peg_windows_drop_handler.h"

#include "framework/framework_services.h"
#include "framework/clipboard/qv_clipboard.h"
#include "guikit/core/kit_globals.h"
#include "platform/host_display.h"

namespace {

constexpr uint16_t kDropStatus = kStatusVisible | kStatusSelectable | kStatusAcceptsFocus;

}  // namespace

PegWindowsDropHandler::PegWindowsDropHandler() : PegThing(0, 1) {
  RemoveStatus(kDropStatus);
  const int16_t w = static_cast<int16_t>(platform::LcdWidth());
  const int16_t h = static_cast<int16_t>(platform::LcdHeight());
  // The corners are inclusive, giving 5 x 8 pixels: on a 320 x 240 display, x 292 to 296 and y 232
  // to 239.
  outer = PegRect::Make(static_cast<int16_t>(w - 28), static_cast<int16_t>(h - 8), static_cast<int16_t>(w - 24),
                        static_cast<int16_t>(h - 1));
  clip = outer;
}

void PegWindowsDropHandler::SetText(const char* text) {
  if (text == nullptr) return;
  // The status that accepts the focus is added before the focus is requested, and the text is
  // stored in between, so a request arriving with the focus finds it.
  AddStatus(kDropStatus);
  text_ = text;
  while (text_.size() > 1 && (text_.back() == '\r' || text_.back() == '\n')) text_.pop_back();
  hasText_ = true;
  PegSetFocus(this);
}

int32_t PegWindowsDropHandler::HandleMessage(const PegMessage& message) {
  if (message.type != kMsgAskClipboardObject) return PegThing::HandleMessage(message);
  PegClipboard** holder = message.Pointer<PegClipboard*>();
  if (holder != nullptr) {
    // The slot must hold null or a clipboard it owns, since an earlier answer is deleted. The new
    // one belongs to the asker.
    delete *holder;
    *holder = new QVTextClipboard(hasText_ ? text_.c_str() : "");
  }
  return 0;
}
