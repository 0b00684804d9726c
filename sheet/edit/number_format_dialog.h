// The Number Format dialog (the Spreadsheet's and Geometry's): one list of
// the 23 formats — "System" (or "Default" when the caller asks for it),
// Normal 1 and 2, Fix 0 to 9, Sci 0 to 9 — opening on the given one.
// Choosing an entry gives a cell number format (0 normal, 1 fix, 2 sci,
// 3 the system's) and its digits.
#pragma once

#include <cstdint>
#include <cstdio>

#include "framework/dialogs/qv_auto_fit_dialog.h"

class PegVertList;
class SpreadSheetWindow;

inline constexpr int32_t kNumberFormatEntries = 23;

// The list entry of a format and its digits, and back.
int32_t NumberFormatEntry(uint32_t format, uint32_t digits);
void NumberFormatOfEntry(int32_t entry, uint32_t* format, uint32_t* digits);

class SheetNumberFormatDialog : public QVAutoFitDialog {
 public:
  SheetNumberFormatDialog(uint32_t format, uint32_t digits, bool defaultEntry, int32_t* chosen);
  int32_t HandleMessage(const PegMessage& message) override;
  uint32_t ValidateAll() override;
  PegVertList* list = nullptr;

 private:
  int32_t* chosen_;
};

// The dialog's text form for qvprobe's dump: "dialog TITLE" and "list
// INDEX TEXT" for the selected entry (false for another window).
bool DumpNumberFormatDialog(PegThing* dialog, std::FILE* out);

// format and digits in and, on OK, out.
bool RunNumberFormatDialog(uint32_t* format, uint32_t* digits, bool defaultEntry);
// The Number Format command of a grid: opens on the current cell's format
// (the setup's without a cell) and applies the choice to the selection.
void ChooseNumberFormat(SpreadSheetWindow& grid);
