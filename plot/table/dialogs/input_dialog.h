// InputDialog: the small modal dialog through which the function-graph
// applications ask for one or two numbers ("Enter Value", the zoom factors,
// the integral's bounds, a sequence table's range) or a short name (a
// sheet's new name). A number field takes any expression: EXE evaluates and
// reformats it and moves on, OK evaluates every field again. The caller
// reads its numbers or the name only when the modal run answers 1002.
#pragma once

#include <cstdint>
#include <cstdio>

#include "framework/dialogs/qv_dialog.h"
#include "numbers/engine/bcd_records.h"

class PegPrompt;

namespace graphtable {

class LineEdit;

// The fields' ids.
inline constexpr uint16_t kInputFirstNumberId = 3000;
inline constexpr uint16_t kInputSecondNumberId = 3001;
inline constexpr uint16_t kInputNameId = 3002;
// A name takes at most 16 bytes; textOut holds 17.
inline constexpr uint32_t kInputNameSize = 16;

class InputDialog : public QVDialog {
 public:
  // Two numbers: prefill shows *value1 and *value2 in the fields, withColons
  // puts " : " after the labels; firstChar (a calculator character, 0 for
  // none) is the one the user typed to open the dialog.
  InputDialog(const char* title, const char* label1, OBCD* value1, const char* label2, OBCD* value2, uint32_t prefill,
              uint32_t withColons, uint16_t firstChar);
  // A name of at most maxLength bytes into textOut.
  InputDialog(const char* title, const char* label, char* textOut, uint16_t maxLength);
  // One number.
  InputDialog(const char* title, const char* label, OBCD* value, uint16_t firstChar);

  int32_t HandleMessage(const PegMessage& message) override;

  LineEdit* Field(uint16_t id) const;
  // The dialog's text form: its title, then each field as `field ID text=..`
  // from the first created on.
  void Dump(std::FILE* out) const;

 private:
  void AddButtons();
  PegPrompt* AddLabel(int16_t x, int16_t y, const char* text);
  // The field moved into from the focused one: created before it (up) or
  // after it (down); null when there is none.
  LineEdit* Neighbour(PegThing* from, bool up) const;
  void MoveFocus(PegThing* from, bool up, bool fromExe);
  void EvaluateField(uint16_t id);
  // OK: true when every field is good (the results written).
  bool Accept();

  OBCD* value1_ = nullptr;
  OBCD* value2_ = nullptr;
  char* textOut_ = nullptr;
};

// The text of a calculator character code (one byte, or lead and trail byte
// for codes 0xEC00 to 0xEEFF); "" for 0. out holds 3 bytes.
void CalcCharText(uint16_t code, char* out);

// Runs the dialog's two-number form modally: the modal result (1002 OK with
// the numbers written, else they are left as they were).
uint32_t RunInputNumbers(const char* title, const char* label1, OBCD* value1, const char* label2, OBCD* value2,
                         uint32_t prefill, uint32_t withColons, uint16_t firstChar);

// The dump of an input dialog on top of the screen (registered with the
// framework's dialog dumps).
bool DumpInputDialog(PegThing* dialog, std::FILE* out);

}  // namespace graphtable
