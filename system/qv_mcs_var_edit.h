// QVMCSVarEdit: the line edit in which the user types a main-memory variable
// name, optionally "folder\name". Its validation splits the text into the
// folder and the name (the current folder when no "\" is typed), checks both
// names with the shell's variable-name check and that the folder exists;
// unless new names are allowed, the variable must exist and be of a type
// that can be imported. The dialogs read the two parts afterwards.
#pragma once

#include <cstdint>

#include "framework/dialogs/qv_validating_edits.h"
#include "storage/objects/qv_string.h"

namespace shell {

class QVMCSVarEdit : public QVValidateString {
 public:
  QVMCSVarEdit(int16_t width, const char* text, uint16_t id, uint16_t style = kValidatingEditStyle,
               uint16_t max_length = kValidatingEditMaxLength, bool allow_new = false);

  // 0, or 134 after the field's own message (an empty text: no message).
  uint32_t Validate() override;

  void SetAllowNew(bool on) { allow_new_ = on ? 1 : 0; }
  bool AllowsNew() const { return allow_new_ != 0; }
  // Copies of the parts the last validation left (empty before any).
  QVString& GetName(QVString& out) const;
  QVString& GetFolder(QVString& out) const;

 private:
  QVString name_;
  QVString folder_;
  uint8_t allow_new_ = 0;
};

}  // namespace shell
