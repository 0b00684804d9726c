/*
 * Moves text into the open spreadsheet and finds room for it. A paste parses the cell name into
 * numbers and hands them to the pasteClipboard service, while the two searches ask cellUsed about
 * one cell at a time. Both routes test isOpen() before they call those services.
 */
#include "apps/statistics/wizard/sw_spreadsheet_output.h"

#include "framework/clipboard/qv_clipboard.h"
#include "framework/qv_main_frame.h"
#include "sheet/model/cell_names.h"
#include "system/messages.h"

namespace {

constexpr int32_t kInvalidSyntax = 2;

// One cell name from *p on: letters, then digits; false when malformed.

}  // namespace

bool ParseSheetCellRef(const std::string& text, int32_t* row, int32_t* column, int32_t* lastRow,
                       int32_t* lastColumn) {
  // The sheet's own names, without blanks or absolute markers, within the
  // columns the wizard writes to.
  if (text.find_first_of(" $") != std::string::npos) return false;
  SheetRange range;
  if (!ParseCellOrRangeName(text.c_str(), &range)) return false;
  // Both corners are tested before the outputs are written: with A as column 1, "A1:BL4" fails on
  // its second corner (64) and the caller's variables keep their values.
  if (range.col1 > kSheetLastColumn || range.col2 > kSheetLastColumn)
    return false;
  *row = range.row1;
  *column = range.col1;
  if (lastRow != nullptr) *lastRow = range.row2;
  if (lastColumn != nullptr) *lastColumn = range.col2;
  return true;
}

std::string SheetCellName(int32_t row, int32_t column) {
  return PrintCellName({static_cast<int16_t>(row), static_cast<int16_t>(column)});
}

int32_t PasteToSpreadsheet(const std::string& text, const std::string& cell) {
  // The clipboard is filled before the cell name is parsed, so the text stays there even when the
  // paste is refused.
  if (QVMainFrame* frame = GetMainFrame()) frame->SetClipboardContents(new QVTextClipboard(text.c_str()));
  int32_t row = 0, column = 0, lastRow = 0, lastColumn = 0;
  if (!ParseSheetCellRef(cell, &row, &column, &lastRow, &lastColumn)) {
    shell::ShowErrorBox(kInvalidSyntax, 0);
    return 1;
  }
  const SWSpreadsheetServices& s = SpreadsheetServices();
  if (!s.isOpen()) return 1;
  return s.pasteClipboard(text.c_str(), row, column, lastRow, lastColumn) == 0 ? 0 : 1;
}

std::string NextEmptySheetColumn(int32_t* start) {
  const SWSpreadsheetServices& s = SpreadsheetServices();
  if (!s.isOpen()) return std::string();
  // With *start 5, columns 5 and 6 used and 7 empty, the result is "G1" and *start becomes 8.
  for (int32_t column = *start < 1 ? 1 : *start; column <= kSheetLastColumn; ++column) {
    bool used = false;
    for (int32_t row = 1; row <= kSheetSearchRows && !used; ++row) used = s.cellUsed(row, column);
    if (used) continue;
    *start = column + 1;
    return SheetCellName(1, column);
  }
  return std::string();
}

int32_t FirstFreeRowInColumn(int32_t column) {
  const SWSpreadsheetServices& s = SpreadsheetServices();
  if (!s.isOpen()) return 0;
  int32_t last = 0;
  // A gap does not end the scan: used rows 1, 2 and 5 give 6, and a used row 64 gives 65.
  for (int32_t row = 1; row <= kSheetSearchRows; ++row)
    if (s.cellUsed(row, column)) last = row;
  return last + 1;
}
