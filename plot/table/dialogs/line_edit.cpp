#include "plot/table/dialogs/line_edit.h"

#include <cstring>

#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_message.h"
#include "guikit/screen/peg_screen.h"

namespace graphtable {

namespace {

constexpr uint16_t kCaretRightKey = 603;

}  // namespace

LineEdit::LineEdit(const PegRect& rect, const char* text, uint16_t id, uint16_t style, uint16_t maxLength)
    : PegString(rect, text, id, style, maxLength) {
  if (text != nullptr && text[0] != 0) restore_.Assign(text);
}

void LineEdit::SetTextAndRestore(const char* text) {
  PegString::SetText(text != nullptr ? text : "");
  restore_.Assign(text != nullptr ? text : "");
}

int32_t LineEdit::HandleMessage(const PegMessage& message) {
  if (message.type == kMsgKey && message.iData == kKeyEsc && (style & kStringEditable) != 0) {
    // With the restore text already shown there is nothing to take back:
    // Esc is the holder's (a dialog's Cancel, say).
    const char* now = DataGet() != nullptr ? DataGet() : "";
    if (std::strcmp(now, restore_.Text()) == 0) return PegThing::HandleMessage(message);
    if (PegScreen* screen = PegGetScreen()) screen->Invalidate(client);
    SetText(restore_.Text());
    if (!restore_.IsEmpty()) SelectAll();
    Draw();
    return 0;
  }
  // The typed text is kept until the user acts in the field.
  if (message.type == kMsgKey || message.type == kMsgPointerDown) keep_typed_text_ = false;
  const int32_t result = PegString::HandleMessage(message);
  if (message.type == kMsgLoseFocus) keyboard_focus_ = false;
  if (message.type == kMsgGainFocus && keep_typed_text_) {
    // At once, not queued: a queued caret move came after the keys already
    // waiting, and each of them replaced the selected text.
    PegMessage right(kMsgKey, this);
    right.SetKey(kCaretRightKey);
    PegString::HandleMessage(right);
  }
  return result;
}

}  // namespace graphtable
