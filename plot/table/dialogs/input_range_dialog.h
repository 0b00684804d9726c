// InputRangeDialog ("Table Input"): the start, end and step of a table, kept
// in three variables of folder "system" whose names the caller gives, or
// the step alone. EXE evaluates a field and moves on; OK evaluates every
// non-empty field again (an empty one keeps its value), checks the range
// against the View Window's x range when asked, and only then writes the
// three variables.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "framework/dialogs/qv_dialog.h"
#include "numbers/engine/bcd_records.h"

class QVMainFrame;
class QVModuleWindow;

namespace graphtable {

class LineEdit;

inline constexpr uint16_t kRangeStartId = 3000;
inline constexpr uint16_t kRangeEndId = 3001;
inline constexpr uint16_t kRangeStepId = 3002;
inline constexpr uint16_t kTableRangeDialogId = 3005;

class InputRangeDialog : public QVDialog {
 public:
  // The three fields, no range check; size class 4 in landscape, else 1.
  InputRangeDialog(const char* startName, const char* endName, const char* stepName);
  // Bit 0 of layout set: the three fields, else the step alone.
  InputRangeDialog(const char* startName, const char* endName, const char* stepName, uint8_t checkRange,
                   uint32_t layout, uint32_t sizeClass);

  int32_t HandleMessage(const PegMessage& message) override;

  const OBCD& Value(int i) const { return values_[i]; }
  LineEdit* Field(uint16_t id) const;
  // `range title=T`, then `field ID text=..` for each field from the start.
  void Dump(std::FILE* out) const;

 private:
  void Build(bool allThree);
  // The field's number into its value: 0, or the code after its error box.
  int32_t TakeField(LineEdit* field);
  void MoveFocus(LineEdit* from, bool up, bool fromExe);
  bool Accept();

  std::string names_[3];
  uint8_t checkRange_ = 0;
  OBCD values_[3]{};
};

// The window factory's entry for id 3005: the dialog on FStart, FEnd and
// FStep, run modally; OK posts command 1914 to the active module window.
QVModuleWindow* OpenTableRangeDialog(uint16_t id, QVMainFrame* frame, bool focus, intptr_t argument);
bool DumpInputRangeDialog(PegThing* dialog, std::FILE* out);

}  // namespace graphtable
