/*
 * Stores typed text by way of a clone of the current cell, so the document is not changed until
 * the input has been accepted and the undo snapshot taken.
 */
#include "sheet/grid/typed_cell_input.h"

#include "framework/qv_module_window.h"
#include "sheet/grid/spreadsheet_window.h"
#include "sheet/model/sheet_cell.h"
#include "sheet/model/sheet_data_cell.h"
#include "sheet/model/documents/sheet_document.h"

int32_t StoreTypedCellText(SpreadSheetWindow* grid, const std::string& text, QVModuleWindow* changedFrom,
                           uint32_t* errorPos) {
  QVSpreadSheetDocument* doc = grid != nullptr ? grid->Document() : nullptr;
  if (doc == nullptr) return kTypedCellUnchanged;
  const CellAddress cell = grid->GetCurrentCell();
  const SheetCell* object = doc->CellAt(cell.row, cell.column);
  const SheetDataCell* data = object != nullptr ? object->AsDataCell() : nullptr;
  const bool formula = data != nullptr && data->ContentKind() == kCellFormula;
  // An empty text on a cell without data counts as unchanged. A formula is stored again even when
  // its text is the same.
  if (!formula && text == (data != nullptr ? data->EditText() : std::string())) return kTypedCellUnchanged;
  SheetDataCell* clone =
      data != nullptr ? static_cast<SheetDataCell*>(data->Clone()) : doc->NewCellAt(cell.row, cell.column);
  uint32_t position = 0;
  const int32_t code = clone->SetInput(text.c_str(), &position, true, false);
  // Written on success too, but left alone by the early returns above.
  if (errorPos != nullptr) *errorPos = position;
  if (code != 0) {
    delete clone;
    return code;
  }
  clone->SetStatus(kCellDirty);
  // The snapshot must come before SetCellAt, so that it still holds the old cell.
  if (!grid->TakeUndoSnapshot()) {
    delete clone;
    return kTypedCellNoUndo;
  }
  doc->SetCellAt(cell.row, cell.column, clone);
  doc->SetNeedsRecalculation(true);
  grid->RecalculateAndDraw();
  doc->NotifyChangedFrom(changedFrom);
  return kTypedCellStored;
}
