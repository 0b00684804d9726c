// Cells of a test sheet by name: the input typed into a cell, and the
// cell's edit text ("" for an empty cell).
#pragma once

#include <string>

#include "sheet/model/cell_address.h"
#include "sheet/model/cell_names.h"
#include "sheet/model/sheet_data_cell.h"
#include "sheet/model/documents/sheet_document.h"

namespace sheettest {

inline void SetInput(QVSpreadSheetDocument* doc, const char* name, const char* text) {
  CellAddress a;
  ParseCellName(name, &a);
  SheetDataCell* cell = doc->NewCellAt(a.row, a.column);
  cell->SetInputQuiet(text);
  doc->SetCellAt(a.row, a.column, cell);
}

inline std::string EditText(const QVSpreadSheetDocument* doc, const char* name) {
  CellAddress a;
  ParseCellName(name, &a);
  const SheetDataCell* cell = doc->DataCellAt(a.row, a.column);
  return cell != nullptr ? cell->EditText() : "";
}

}  // namespace sheettest
