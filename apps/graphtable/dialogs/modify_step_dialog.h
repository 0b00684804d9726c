// ModifyDialog2: the step of the graph window's Modify (dynamic parameter)
// mode, kept in the system variable "GconWStep" of folder "system". OK
// evaluates a changed step as a real number (a negative step is taken as
// its size) and stores it; an invalid text keeps the dialog open with its
// error.
#pragma once

#include <cstdint>
#include <cstdio>

#include "framework/dialogs/qv_dialog.h"
#include "numbers/engine/bcd_records.h"

class PegTextBox;

namespace graphtable {

class LineEdit;

inline constexpr uint16_t kModifyStepFieldId = 3000;
inline constexpr uint16_t kModifyHelpBoxId = 1089;
// The two-byte token name of "GconWStep".
inline constexpr const char* kModifyStepVariable = "\xe4\x28";

class ModifyDialog2 : public QVDialog {
 public:
  ModifyDialog2();
  ~ModifyDialog2() override;

  int32_t HandleMessage(const PegMessage& message) override;

  const OBCD& Step() const { return step_; }
  LineEdit* Field() const { return field_; }
  PegTextBox* HelpBox() const { return help_; }
  // `modify step=V field=TEXT`.
  void Dump(std::FILE* out) const;

 private:
  // The changed field's number into step_: 0, or the code after its error
  // box with the focus back on the field. unchanged: nothing was typed.
  int32_t TakeField(bool* unchanged);
  void ShowStep();

  OBCD step_{};
  LineEdit* field_ = nullptr;
  PegTextBox* help_ = nullptr;
};

bool DumpModifyDialog(PegThing* dialog, std::FILE* out);

}  // namespace graphtable
