// The Spreadsheet's side of the statistics services: the open sheet found
// for the wizards and result windows, its cells, pastes of results, the
// link setting of a result beside it, and the wizards' ranges and lists.
#include "apps/spreadsheet/app/sheet_statistics_services.h"

#include "algebra/core/entries/expressions/qv_expression.h"
#include "apps/spreadsheet/app/spreadsheet_module_window.h"
#include "framework/qv_main_frame.h"
#include "sheet/edit/sheet_statistics.h"
#include "sheet/edit/sw_spreadsheet_services.h"
#include "sheet/grid/spreadsheet_window.h"
#include "sheet/model/sheet_data_cell.h"
#include "sheet/model/documents/sheet_document.h"
#include "sheet/model/documents/sheet_text_import.h"
#include "system/window_kinds.h"

namespace {

// Null means that no sheet window is open or that the window has no document; callers treat both
// alike.
QVSpreadSheetDocument* OpenDocument() {
  SpreadSheetModuleWindow* window = OpenSpreadsheetWindow();
  return window != nullptr ? window->Sheet() : nullptr;
}

bool SheetIsOpen() { return OpenSpreadsheetWindow() != nullptr; }

// A closed sheet, a position without a cell and an empty cell all give false.
bool SheetCellUsed(int32_t row, int32_t column) {
  const QVSpreadSheetDocument* sheet = OpenDocument();
  const SheetDataCell* cell = sheet != nullptr ? sheet->DataCellAt(row, column) : nullptr;
  return cell != nullptr && cell->ContentKind() != kCellEmpty;
}

// Returns 0 once the value is stored and 1 for each failure: no grid, no text, a position below 1,
// text that does not parse, no value after evaluation, or no undo snapshot.
int32_t SheetPaste(const char* text, int32_t row, int32_t column, int32_t lastRow, int32_t lastColumn) {
  SpreadSheetModuleWindow* window = OpenSpreadsheetWindow();
  SpreadSheetWindow* grid = window != nullptr ? window->Grid() : nullptr;
  if (grid == nullptr || text == nullptr || row < 1 || column < 1) return 1;
  const CellAddress at{static_cast<int16_t>(row), static_cast<int16_t>(column)};
  // Both ends count: rows 2 to 5 select 5 - 2 + 1 = 4 rows. A last row or column before the first
  // selects just one.
  grid->SelectBlock(at, lastRow >= row ? lastRow - row + 1 : 1, lastColumn >= column ? lastColumn - column + 1 : 1);
  // The text is a list (or one value): its elements go down the column.
  QVExpression value;
  uint32_t errorPos = 0;
  if (value.SetText(text, 0, &errorPos, 1) != 0 || value.GetTree() == nullptr) return 1;
  value.Evaluate();
  // The snapshot has to be taken before the cells change, so that the paste can be undone. Without
  // one nothing is stored.
  if (value.GetTree() == nullptr || !grid->TakeUndoSnapshot()) return 1;
  StoreSheetValue(window->Sheet(), value.GetTree(), at);
  // Recalculation is requested after the new value is in and before the window is refreshed.
  window->Sheet()->SetNeedsRecalculation(true);
  window->Refresh();
  return 0;
}

int32_t SheetLink() {
  SpreadSheetModuleWindow* window = OpenSpreadsheetWindow();
  return window != nullptr ? window->StatLink() : 0;
}

void SheetSetLink(int32_t on) {
  // Any nonzero setting is stored as 1. Without an open sheet the call does nothing.
  if (SpreadSheetModuleWindow* window = OpenSpreadsheetWindow()) window->SetStatLink(on != 0 ? 1 : 0);
}

// When this returns false, *out has not been written, so the caller must check the result before
// using the range.
bool SheetSelection(SheetRange* out) {
  SpreadSheetModuleWindow* window = OpenSpreadsheetWindow();
  if (window == nullptr) return false;
  *out = window->GetSelectionForWizard();
  return true;
}

bool SheetPreviousRange(SheetRange* out) {
  SpreadSheetModuleWindow* window = OpenSpreadsheetWindow();
  if (window == nullptr) return false;
  *out = window->GetPreviousRangeForWizard();
  return true;
}

bool SheetListFromRange(const char* rangeText, uint32_t index, const char* folder) {
  const QVSpreadSheetDocument* sheet = OpenDocument();
  return sheet != nullptr && MakeListFromRangeText(*sheet, rangeText, index, folder);
}

// An empty string is the answer when no sheet is open.
std::string SheetMatrixText(const char* rangeText) {
  const QVSpreadSheetDocument* sheet = OpenDocument();
  return sheet != nullptr ? RangeTextToMatrixText(*sheet, rangeText) : std::string();
}

}  // namespace

SpreadSheetModuleWindow* OpenSpreadsheetWindow() {
  QVMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return nullptr;
  // The order is the priority: if both the active and the base window are sheets, the active one
  // is returned. The kind is checked before the cast, and null entries are skipped.
  for (QVModuleWindow* w : {frame->ActiveWindow(), frame->GetOtherVisibleWindow(), frame->BaseWindow()})
    if (w != nullptr && w->type_code == kSheetWindowKind) return static_cast<SpreadSheetModuleWindow*>(w);
  return nullptr;
}

void InstallSheetStatisticsServices() {
  // The table is static because its address is handed over and must stay valid after this function
  // returns. The entries are positional, so they must keep the order of the struct's members.
  static const SWSpreadsheetServices services{SheetIsOpen,    SheetCellUsed,      SheetPaste,
                                              SheetLink,      SheetSetLink,       SheetSelection,
                                              SheetPreviousRange, SheetListFromRange, SheetMatrixText};
  SetSWSpreadsheetServices(&services);
}
