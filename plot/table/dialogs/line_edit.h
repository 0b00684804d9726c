// LineEdit: the one-line value field of the shared dialogs. A kit text
// field whose ESC brings back the text the program last put into it (at
// construction or through SetTextAndRestore), which selects its whole text
// when it gets the focus and sends signal 10 when it loses the focus after
// its text was changed; it sends 9 while typing, 13 on EXE and 11 and 12
// for the up and down keys.
#pragma once

#include <cstdint>

#include "guikit/widgets/text/peg_string.h"
#include "storage/objects/qv_string.h"

namespace graphtable {

class LineEdit : public PegString {
 public:
  LineEdit(const PegRect& rect, const char* text, uint16_t id, uint16_t style, uint16_t maxLength = kStringNoLimit);
  ~LineEdit() override = default;

  int32_t HandleMessage(const PegMessage& message) override;
  // The text, which ESC brings back from now on (null: an empty field and no
  // text to bring back).
  void SetTextAndRestore(const char* text);
  const char* RestoreText() const { return restore_.Text(); }
  // Set by the dialogs when they move the focus into the field by a key;
  // cleared when it loses the focus.
  bool KeyboardFocus() const { return keyboard_focus_; }
  void SetKeyboardFocus(bool on) { keyboard_focus_ = on; }
  // The field holds a key the user typed to open its dialog: when it gains
  // the focus before the user acts in it, the caret goes after that text
  // instead of selecting it, so that the keys typed after it follow it in
  // order.
  void KeepTypedTextOnFocus() { keep_typed_text_ = true; }

 private:
  QVString restore_;
  bool keyboard_focus_ = false;
  bool keep_typed_text_ = false;
};

}  // namespace graphtable
