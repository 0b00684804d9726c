// BuiltinDialog: one of the eleven Built-in function templates with numbers
// for its coefficients a, b (c, d): the linear template asks two, the
// quadratic three, every other four. EXE takes a field's number and moves
// on; OK needs every field, puts the coefficients into the template with
// "|a=...|b=..." and answers the evaluated function text.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "framework/dialogs/qv_dialog.h"
#include "numbers/engine/bcd_records.h"

namespace graphtable {

class LineEdit;

inline constexpr uint16_t kBuiltinFirstFieldId = 3000;

// The coefficients of a template index (0 to 10): 2, 3 or 4.
uint32_t BuiltinCoefficientCount(uint32_t index);
// The template followed by "|a=V|b=V..." evaluated with x and y free and
// printed: 0 with *out the function text, or the kernel's code.
int32_t BuildBuiltinFunctionText(uint32_t index, const OBCD* values, uint32_t count, std::string* out);

class BuiltinDialog : public QVDialog {
 public:
  // result receives the bare template at once and the function after OK.
  BuiltinDialog(uint32_t index, std::string* result);
  int32_t HandleMessage(const PegMessage& message) override;

  uint32_t Count() const { return count_; }
  LineEdit* Field(uint32_t i) const { return i < count_ ? fields_[i] : nullptr; }
  // `builtin index=N count=C field=TEXT|TEXT...`.
  void Dump(std::FILE* out) const;

 private:
  // The field's number into its coefficient: 0, or the code (its error box
  // shown, the focus left on it); 1 for an empty field (nothing shown).
  int32_t TakeField(uint32_t i);
  bool Accept();

  uint32_t index_;
  std::string* result_;
  uint32_t count_;
  LineEdit* fields_[4] = {};
  OBCD values_[4]{};
};

bool DumpBuiltinDialog(PegThing* dialog, std::FILE* out);

}  // namespace graphtable
