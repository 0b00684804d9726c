// VerifyInputPopup: the small modal dialog that asks for one line of text
// (a title, an optional prompt, one editable field and OK/Cancel). The
// Interactive menu opens it when a command needs its one argument.
#pragma once

#include <cstdint>

#include "framework/dialogs/qv_dialog.h"
#include "storage/objects/qv_string.h"

class PegString;

// The id of the popup's text field.
constexpr uint16_t kInputPopupField = 800;
// The longest text a field of the Interactive dialogs takes.
constexpr uint16_t kInteractiveFieldLimit = 1365;

class VerifyInputPopup : public QVDialog {
 public:
  // promptId -1: no prompt.
  VerifyInputPopup(const char* title, int32_t promptId);
  ~VerifyInputPopup() override;

  int32_t HandleMessage(const PegMessage& message) override;
  // The texts of the text fields, joined (one field: its text).
  void GetInputText(QVString& out);

  PegString* Field() const { return field_; }

 private:
  PegString* field_ = nullptr;
};

// The offset of a portrait dialog laid out for 320 x 528 on a larger LCD
// (0 when not larger, and in landscape).
PegPoint InteractiveDialogOffset();
