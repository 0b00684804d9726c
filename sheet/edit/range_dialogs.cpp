// The dialogs of the range commands.
#include "sheet/edit/range_dialogs.h"

#include <string>
#include <vector>

#include "guikit/widgets/buttons/option_buttons.h"
#include "guikit/widgets/lists/combo_box.h"
#include "sheet/model/cell_names.h"

namespace {

enum : int32_t {
  kTitleGotoCell = 1420, kTitleColumnWidth = 1427, kTitleSelectRange = 1419, kTitleFillRange = 1418,
  kTitleSearch = 146, kTitleSort = 1607,
  kPromptCell = 117, kPromptWidth = 1436, kPromptRange = 1437, kPromptFormula = 1438, kPromptSearch = 146,
  kPromptSearchBy = 1600, kPromptLookIn = 1601, kMatchCase = 1602, kMatchEntireCell = 1603, kValues = 1604,
  kFormulas = 1605, kColumnItem = 1608, kPromptKeyColumn = 1609, kAscending = 1610, kDescending = 1611,
  kColumns = 1460, kRows = 1459,
};
constexpr int16_t kComboHeight = 24;
constexpr uint16_t kComboStyle = 8;
constexpr uint16_t kOptionStyle = 0x8000;
constexpr int16_t kFillRowLimit = 500;

const SheetRange kWholeSheet{1, 1, kSheetRows, kSheetColumns, 0, 0};

// Normalizing first lets the corners be compared in one form, whatever way the range was given.
bool SingleCell(const SheetRange& range) {
  const SheetRange r = SheetRangeNormalize(range);
  return r.row1 == r.row2 && r.col1 == r.col2;
}

}  // namespace

// A null combo box or a negative index counts as the first item, so callers can use the result as
// an index directly.
int32_t ComboIndex(PegComboBox* combo) {
  const int32_t index = combo != nullptr ? combo->GetSelectedIndex() : 0;
  return index < 0 ? 0 : index;
}

// The items must end with a null pointer. The dialog gets the row at once, so the order of calls
// is the order of the rows.
PegComboBox* AddComboRow(QVAutoFitDialog* dialog, const char* prompt, uint16_t id, int16_t width,
                         const char* const* items, int32_t selected) {
  auto* combo = new QVAutoComboBox(width, kComboHeight, id, kComboStyle);
  combo->FillFromTexts(items);
  combo->FitDropHeight(false);
  combo->SetSelectedIndex(static_cast<int16_t>(selected));
  // The selected item's text is copied into the combo's field so that the closed box shows it.
  // With no selected text item or no field, nothing is copied.
  if (auto* item = dynamic_cast<PegTextThing*>(combo->GetSelected()); item != nullptr && combo->Field() != nullptr)
    combo->Field()->SetText(item->DataGet());
  dialog->Positioning()->AddRow(prompt, combo, 0);
  return combo;
}

// ---- Goto Cell ----------------------------------------------------------------

SheetGotoCellDialog::SheetGotoCellDialog(CellAddress address, CellAddress* result)
    : SheetDialog(QVDialogSize{0, 1}, SheetText(kTitleGotoCell, "Goto Cell"), 0), result_(result) {
  cell = new QVAbsReferenceEdit(160, address, 1);
  Positioning()->AddRow(SheetText(kPromptCell, "Cell"), cell, 0);
  Positioning()->Fit();
}

// The base check comes first because the field's Address() takes the typed text only when the
// field is validated; before that it still holds the opening address.
uint32_t SheetGotoCellDialog::ValidateAll() {
  if (const uint32_t code = SheetDialog::ValidateAll()) return code;
  *result_ = cell->Address();
  return 0;
}

bool RunGotoCellDialog(CellAddress* address) {
  // The dialog writes to this copy, and the caller's address changes only after an OK.
  CellAddress chosen = *address;
  if (!RunSheetDialogModal(new SheetGotoCellDialog(*address, &chosen))) return false;
  *address = chosen;
  return true;
}

// ---- Column Width -------------------------------------------------------------

SheetColumnWidthDialog::SheetColumnWidthDialog(const SheetColumnWidth& initial, SheetColumnWidth* result)
    : SheetDialog(QVDialogSize{0, 1}, SheetText(kTitleColumnWidth, "Column Width"), 0), result_(result) {
  width = new QVIntEdit(120, initial.width, 1);
  // Limits the width to 20-160.
  width->SetIntRange(kColumnWidthMinimum, kColumnWidthMaximum);
  range = new QVAbsRangeEdit(120, initial.range, 2);
  Positioning()->AddRow(SheetText(kPromptWidth, "Width"), width, 0);
  Positioning()->AddRow(SheetText(kPromptRange, "Range"), range, 0);
  Positioning()->Fit();
}

uint32_t SheetColumnWidthDialog::ValidateAll() {
  if (const uint32_t code = SheetDialog::ValidateAll()) return code;
  *result_ = {range->Range(), width->GetIntValue()};
  return 0;
}

bool RunColumnWidthDialog(SheetRange* range, int32_t* width) {
  SheetColumnWidth chosen{*range, *width};
  // The same record serves as initial values and as result. That works because the constructor
  // only reads it and ValidateAll writes it later; a constructor that wrote to its result would
  // spoil its own input.
  if (!RunSheetDialogModal(new SheetColumnWidthDialog(chosen, &chosen))) return false;
  *range = chosen.range;
  *width = chosen.width;
  return true;
}

// ---- Select Range -------------------------------------------------------------

SheetSelectRangeDialog::SheetSelectRangeDialog(const SheetRange& initial, SheetRange* result)
    : SheetDialog(QVDialogSize{0, 1}, SheetText(kTitleSelectRange, "Select Range"), 0), result_(result) {
  range = new QVAbsRangeEdit(120, initial, 1);
  Positioning()->AddRow(SheetText(kPromptRange, "Range"), range, 0);
  Positioning()->Fit();
}

uint32_t SheetSelectRangeDialog::ValidateAll() {
  if (const uint32_t code = SheetDialog::ValidateAll()) return code;
  *result_ = range->Range();
  return 0;
}

bool RunSelectRangeDialog(SheetRange* range) {
  SheetRange chosen = *range;
  if (!RunSheetDialogModal(new SheetSelectRangeDialog(*range, &chosen))) return false;
  *range = chosen;
  return true;
}

// ---- Fill Range ---------------------------------------------------------------

SheetFillRangeDialog::SheetFillRangeDialog(const SheetFillChoices& initial, SheetFillChoices* result)
    : SheetDialog(QVDialogSize{0, 1}, SheetText(kTitleFillRange, "Fill Range"), 0), result_(result) {
  SheetRange r = initial.range;
  // Whole columns: rows 1-500 of them.
  if (RangeIsWholeColumns(r)) {
    // Normalized before the rows are overwritten, so the columns are settled while the range is
    // still marked as whole columns.
    r = SheetRangeNormalize(r);
    r.row1 = 1;
    r.row2 = kFillRowLimit;
    // Clearing the mode turns the range into a plain rectangle. Column B alone becomes B1:B500,
    // exactly 500 cells, which the limit set below accepts; B and C together make 1000, which the
    // field refuses until the range is made smaller.
    r.mode = r.modeArgument = 0;
  }
  formula = new QVFormulaEdit(180, initial.formula.c_str(), 1);
  range = new QVAbsRangeEdit(180, r, 2);
  range->SetLimit(kFillRangeCellLimit);
  Positioning()->AddRow(SheetText(kPromptFormula, "Formula"), formula, 0);
  Positioning()->AddRow(SheetText(kPromptRange, "Range"), range, 0);
  Positioning()->Fit();
}

// The formula field's text may be null, which is stored as an empty string. As with the other
// dialogs, the result stays untouched while a field is refused.
uint32_t SheetFillRangeDialog::ValidateAll() {
  if (const uint32_t code = SheetDialog::ValidateAll()) return code;
  *result_ = {range->Range(), formula->DataGet() != nullptr ? formula->DataGet() : ""};
  return 0;
}

bool RunFillRangeDialog(SheetRange* range, std::string* formula) {
  // Holds the edits apart from the caller's range and formula, which are both replaced on OK or
  // both kept.
  SheetFillChoices chosen{*range, *formula};
  if (!RunSheetDialogModal(new SheetFillRangeDialog(chosen, &chosen))) return false;
  *range = chosen.range;
  *formula = chosen.formula;
  return true;
}

// ---- Search -------------------------------------------------------------------

SheetFindCellDialog::SheetFindCellDialog(const SheetSearchChoices& initial, SheetSearchChoices* result)
    : SheetDialog(QVDialogSize{1, 1}, SheetText(kTitleSearch, "Search"), 0), result_(result) {
  text = new QVValidateString(180, initial.text.c_str(), 1);
  range = new QVRangeEdit(180, initial.range, 2);
  Positioning()->AddRow(SheetText(kPromptSearch, "Search"), text, 0);
  Positioning()->AddRow(SheetText(kPromptRange, "Range"), range, 0);
  const char* by[] = {SheetText(kColumns, "Columns"), SheetText(kRows, "Rows"), nullptr};
  // Item 0 means by columns, and ValidateAll tests for index 0 to read it back; reordering the
  // items would invert the choice. The "Look in" box below follows the same rule with Values
  // first.
  searchBy = AddComboRow(this, SheetText(kPromptSearchBy, "Search by"), 3, 120, by, initial.byColumns ? 0 : 1);
  const char* in[] = {SheetText(kValues, "Values"), SheetText(kFormulas, "Formulas"), nullptr};
  lookIn = AddComboRow(this, SheetText(kPromptLookIn, "Look in"), 4, 120, in, initial.lookInValues ? 0 : 1);
  matchCase = new PegCheckBox(0, 0, SheetText(kMatchCase, "Match Case"), 5, kOptionStyle);
  matchCase->SetChecked(initial.matchCase);
  entireCell = new PegCheckBox(0, 0, SheetText(kMatchEntireCell, "Match Entire Cell"), 6, kOptionStyle);
  entireCell->SetChecked(initial.entireCell);
  Positioning()->AddRow("", matchCase, 0);
  Positioning()->AddRow("", entireCell, 0);
  Positioning()->Fit();
  SetFocusTarget(text);
}

uint32_t SheetFindCellDialog::ValidateAll() {
  if (const uint32_t code = SheetDialog::ValidateAll()) return code;
  // Reached only after every check has passed, so the record is filled as a whole or not at all.
  result_->text = text->DataGet() != nullptr ? text->DataGet() : "";
  result_->range = range->Range();
  result_->byColumns = ComboIndex(searchBy) == 0;
  result_->lookInValues = ComboIndex(lookIn) == 0;
  result_->matchCase = matchCase->IsChecked();
  result_->entireCell = entireCell->IsChecked();
  return 0;
}

bool RunFindCellDialog(SheetSearchChoices* choices) {
  SheetSearchChoices chosen = *choices;
  // The widening is made in the copy, so a cancel leaves the caller with its single cell.
  if (SingleCell(chosen.range)) chosen.range = kWholeSheet;
  if (!RunSheetDialogModal(new SheetFindCellDialog(chosen, &chosen))) return false;
  *choices = chosen;
  return true;
}

// ---- Sort ---------------------------------------------------------------------

SheetSortColDialog::SheetSortColDialog(const SheetSortChoices& initial, SheetSortChoices* result)
    : SheetDialog(QVDialogSize{0, 1}, SheetText(kTitleSort, "Sort"), 0), result_(result),
      firstColumn_(RangeCol1(initial.range)) {
  range = new QVRangeEdit(120, initial.range, 1);
  Positioning()->AddRow(SheetText(kPromptRange, "Range"), range, 0);
  std::vector<std::string> items;
  const SheetRange r = SheetRangeNormalize(initial.range);
  // Builds one item a column, from the first column to the last; the position in the list is the
  // column's offset from firstColumn_.
  for (int32_t c = firstColumn_; c <= RangeCol2(r); ++c) {
    // The column letters come from the name of the cell in row 1: column 2 prints as "B1", and
    // dropping the last character leaves "B". This needs a row number of one digit.
    const std::string name = PrintCellName({1, static_cast<int16_t>(c)});
    items.push_back(std::string(SheetText(kColumnItem, "Col")) + " " + name.substr(0, name.size() - 1));
  }
  // The pointers refer to the strings in items, so they are collected after the last item is
  // added.
  std::vector<const char*> texts;
  for (const std::string& item : items) texts.push_back(item.c_str());
  texts.push_back(nullptr);
  // Opens on the range's first column.
  keyColumn = AddComboRow(this, SheetText(kPromptKeyColumn, "Key Column"), 2, 120, texts.data(), 0);
  ascending = new PegRadioButton(0, 0, SheetText(kAscending, "Ascending"), 3, kOptionStyle);
  descending = new PegRadioButton(0, 0, SheetText(kDescending, "Descending"), 4, kOptionStyle);
  // The two buttons are set to opposite states, so one of them is on from the start; ValidateAll
  // then needs to read only ascending.
  ascending->SetSelected(initial.ascending);
  descending->SetSelected(!initial.ascending);
  Positioning()->AddRow("", ascending, 0);
  Positioning()->AddRow("", descending, 0);
  Positioning()->Fit();
  SetFocusTarget(range);
}

// The key column goes out as a sheet column number, not a list index: with a first column of 2,
// item 2 ("Col D") gives 4. firstColumn_ is fixed when the items are built, so the index is
// decoded against the list that is on screen.
uint32_t SheetSortColDialog::ValidateAll() {
  if (const uint32_t code = SheetDialog::ValidateAll()) return code;
  *result_ = {range->Range(), ascending->IsSelected(), ComboIndex(keyColumn) + firstColumn_};
  return 0;
}

bool RunSortColDialog(SheetRange* range, bool* ascending, int32_t* keyColumn) {
  SheetSortChoices chosen{*range, *ascending, *keyColumn};
  // With the whole sheet the key column list starts at column 1, so it offers every column of the
  // sheet.
  if (SingleCell(chosen.range)) chosen.range = kWholeSheet;
  // The three values go back to the caller together, and only on OK.
  if (!RunSheetDialogModal(new SheetSortColDialog(chosen, &chosen))) return false;
  *range = chosen.range;
  *ascending = chosen.ascending;
  *keyColumn = chosen.keyColumn;
  return true;
}
