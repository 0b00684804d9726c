// The dialogs of the range commands: go to a cell, column width, select a
// range, fill a range with a formula, search and sort. Each dialog writes
// its values into the caller's record when it is confirmed (its
// ValidateAll, so that they are read before the dialog goes); each run
// function builds its dialog with the current values, runs it and, when it
// was confirmed with OK, hands the edited values back (true); otherwise it
// answers false and changes nothing.
#pragma once

#include <cstdint>
#include <string>

#include "sheet/edit/formula_edits.h"
#include "sheet/edit/reference_edits.h"
#include "sheet/edit/sheet_dialog.h"
#include "sheet/model/cell_address.h"

class PegCheckBox;
class PegComboBox;
class PegRadioButton;

inline constexpr int32_t kColumnWidthMinimum = 20;
inline constexpr int32_t kColumnWidthMaximum = 160;
inline constexpr int32_t kFillRangeCellLimit = 500;

class SheetGotoCellDialog : public SheetDialog {
 public:
  SheetGotoCellDialog(CellAddress address, CellAddress* result);
  uint32_t ValidateAll() override;
  QVAbsReferenceEdit* cell = nullptr;

 private:
  CellAddress* result_;
};

struct SheetColumnWidth {
  SheetRange range{};
  int32_t width = 0;
};

class SheetColumnWidthDialog : public SheetDialog {
 public:
  SheetColumnWidthDialog(const SheetColumnWidth& initial, SheetColumnWidth* result);
  uint32_t ValidateAll() override;
  QVIntEdit* width = nullptr;
  QVAbsRangeEdit* range = nullptr;

 private:
  SheetColumnWidth* result_;
};

class SheetSelectRangeDialog : public SheetDialog {
 public:
  SheetSelectRangeDialog(const SheetRange& range, SheetRange* result);
  uint32_t ValidateAll() override;
  QVAbsRangeEdit* range = nullptr;

 private:
  SheetRange* result_;
};

struct SheetFillChoices {
  SheetRange range{};
  std::string formula;
};

class SheetFillRangeDialog : public SheetDialog {
 public:
  // A range of whole columns opens on rows 1-500 of them.
  SheetFillRangeDialog(const SheetFillChoices& initial, SheetFillChoices* result);
  uint32_t ValidateAll() override;
  QVFormulaEdit* formula = nullptr;
  QVAbsRangeEdit* range = nullptr;

 private:
  SheetFillChoices* result_;
};

struct SheetSearchChoices {
  SheetRange range{};
  std::string text;
  bool matchCase = false;
  bool entireCell = false;
  bool lookInValues = true;
  bool byColumns = true;
};

class SheetFindCellDialog : public SheetDialog {
 public:
  SheetFindCellDialog(const SheetSearchChoices& initial, SheetSearchChoices* result);
  uint32_t ValidateAll() override;
  QVValidateString* text = nullptr;
  QVRangeEdit* range = nullptr;
  PegComboBox* searchBy = nullptr;
  PegComboBox* lookIn = nullptr;
  PegCheckBox* matchCase = nullptr;
  PegCheckBox* entireCell = nullptr;

 private:
  SheetSearchChoices* result_;
};

struct SheetSortChoices {
  SheetRange range{};
  bool ascending = true;
  int32_t keyColumn = 0;
};

class SheetSortColDialog : public SheetDialog {
 public:
  // One key column item a column of the range ("Col B" ...); the key
  // column is the item's index plus the range's first column.
  SheetSortColDialog(const SheetSortChoices& initial, SheetSortChoices* result);
  uint32_t ValidateAll() override;
  QVRangeEdit* range = nullptr;
  PegComboBox* keyColumn = nullptr;
  PegRadioButton* ascending = nullptr;
  PegRadioButton* descending = nullptr;

 private:
  SheetSortChoices* result_;
  int32_t firstColumn_;
};

bool RunGotoCellDialog(CellAddress* address);
bool RunColumnWidthDialog(SheetRange* range, int32_t* width);
bool RunSelectRangeDialog(SheetRange* range);
bool RunFillRangeDialog(SheetRange* range, std::string* formula);
// A single-cell range is replaced by the whole sheet.
bool RunFindCellDialog(SheetSearchChoices* choices);
// A single cell sorts the whole sheet.
bool RunSortColDialog(SheetRange* range, bool* ascending, int32_t* keyColumn);

// The combo box's selected index (0 without a selection).
int32_t ComboIndex(PegComboBox* combo);
// A row of the dialog: a combo box of the items, the selected one shown.
PegComboBox* AddComboRow(QVAutoFitDialog* dialog, const char* prompt, uint16_t id, int16_t width,
                         const char* const* items, int32_t selected);
