/*
 * Carries out the sheet's import and export of variables. Each command takes its proposal from the
 * grid's selection, lets a dialog change it, translates the chosen columns for Picture Plot mode
 * and fills a job record for the exchange code. Import changes cells, so it takes an undo snapshot
 * first; export reads the sheet and reports through its pending message or an error box. On
 * success both select the block concerned and mark the sheet as changed.
 */
#include "sheet/edit/sheet_variable_commands.h"

#include <string>

#include "sheet/edit/sheet_variable_exchange.h"
#include "sheet/edit/variable_dialogs.h"
#include "sheet/grid/spreadsheet_window.h"
#include "sheet/model/recalculation/cell_evaluation.h"
#include "sheet/model/picture_plot/picture_plot_mode.h"
#include "sheet/model/sheet_data_cell.h"
#include "sheet/model/documents/sheet_document.h"
#include "system/busy_state.h"
#include "system/messages.h"

namespace {

enum : int32_t {
  kNoDataToExport = 1629, kNotAllExported = 1627, kTextExportFailed = 1624, kTextExportTooLarge = 1630,
  kTextMatrixStrings = 2114, kHeapError = 4,
};

bool RangeHasData(const QVSpreadSheetDocument& sheet, const SheetRange& range) {
  // Signs are stripped from the coordinates first so that they can serve as loop bounds.
  const SheetRange r = SheetRangeFromMagnitudes(range);
  for (int32_t row = r.row1; row <= r.row2; ++row)
    for (int32_t column = r.col1; column <= r.col2; ++column) {
      const SheetDataCell* cell = sheet.DataCellAt(row, column);
      if (cell != nullptr && cell->ContentKind() != kCellEmpty) return true;
    }
  return false;
}

}  // namespace

int16_t DialogCellColumn(int16_t column) {
  // Outside Picture Plot mode the column passes through unchanged, sign included; in that mode the
  // sign is dropped before the translation.
  return SheetPicturePlotMode() ? PicturePlotColumnIn(CellMagnitude(column)) : column;
}

bool SheetImportCommand(SpreadSheetWindow& grid, int16_t rowLimit, int16_t columnLimit, CellAddress* first) {
  QVSpreadSheetDocument* sheet = grid.Document();
  if (sheet == nullptr) return false;
  const SheetRange selection = SheetRangeFromMagnitudes(grid.GetSelectionRange());
  // A selection without a valid row or column, as when whole lines are selected, proposes row or
  // column 1 instead.
  CellAddress target{selection.row1 < 1 ? int16_t{1} : selection.row1, selection.col1 < 1 ? int16_t{1} : selection.col1};
  std::string variable;
  if (RunImportDialog(&target, &variable) == 0) return false;
  target.column = DialogCellColumn(target.column);
  // Taken after the dialog so that a cancel makes no undo step, and before the import so that the
  // old cells can be restored. Without a snapshot the import does not start.
  if (!grid.TakeUndoSnapshot()) return false;
  shell::BusyBegin();
  SheetImportJob job;
  job.variable = variable;
  job.target = {CellMagnitude(target.row), CellMagnitude(target.column)};
  job.sheet = sheet;
  job.rowLimit = rowLimit;
  job.columnLimit = columnLimit;
  int32_t code = 0;
  {
    // The inner block limits how long this sheet is the current one: the scope ends before an
    // error box opens or the selection moves.
    CurrentSheetScope current(sheet);
    code = ImportVariable(job);
  }
  if (code != 0) {
    shell::ShowErrorBox(code, 0);
    return false;
  }
  // The job's last row and column are inclusive, hence the + 1: a target in row 2 with last row 5
  // selects 4 rows.
  grid.SelectBlock(job.target, job.lastRow - job.target.row + 1, job.lastColumn - job.target.column + 1);
  sheet->MarkChanged();
  if (first != nullptr) *first = job.target;
  return true;
}

void SheetExportCommand(SpreadSheetWindow& grid) {
  QVSpreadSheetDocument* sheet = grid.Document();
  if (sheet == nullptr) return;
  bool ok = false;
  SheetRange range = grid.GetSelectionRange();
  // Modes from 2 up are selections of lines, which are widened to the span covered together with
  // the previous range. If no span results, the selection goes to the dialog as it is.
  if (range.mode >= 2) {
    const SheetRange span = SpreadSheetWindow::SpanOfLines(grid.GetPreviousRange(), range, &ok);
    if (ok) range = SheetRangeNormalize(span);
  }
  SheetExportChoice choice;
  if (RunExportDialog(range, &choice) == 0) return;
  choice.range.col1 = DialogCellColumn(choice.range.col1);
  choice.range.col2 = DialogCellColumn(choice.range.col2);
  shell::BusyBegin();
  // Checked after the dialog, because the user may have typed another range than the selected one.
  // The notice is left on the sheet as a pending message instead of opening a box.
  if (!RangeHasData(*sheet, choice.range)) {
    sheet->SetPendingMessage(kNoDataToExport);
    sheet->MarkChanged();
    return;
  }
  SheetExportJob job;
  job.item = choice.item;
  job.folder = choice.folder;
  job.range = choice.range;
  job.type = choice.type;
  job.sheet = sheet;
  switch (ExportRange(job)) {
    case kExportFailed: shell::ShowErrorText(kTextExportFailed, "The data could not be exported."); break;
    case kExportPartly:
      sheet->SetPendingMessage(kNotAllExported);
      // A partial export has stored something too, so it goes on to select the range and mark the
      // sheet just like a complete one.
      [[fallthrough]];
    case kExportStored: {
      const SheetRange r = SheetRangeFromMagnitudes(job.range);
      grid.SelectBlock({r.row1, r.col1}, r.row2 - r.row1 + 1, r.col2 - r.col1 + 1);
      sheet->MarkChanged();
      break;
    }
    case kExportTooLarge: shell::ShowErrorText(kTextExportTooLarge, "Data too large to export."); break;
    case kExportMatrixStrings:
      shell::ShowErrorText(kTextMatrixStrings, "Cannot export a matrix containing strings");
      break;
    // Any other result is shown as code 4.
    default: shell::ShowErrorBox(kHeapError, 0); break;
  }
}
