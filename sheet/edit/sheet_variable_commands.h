// The sheet's Import and Export commands over a grid: the dialog, the
// exchange with the main-memory variable, the block written or exported
// selected, and the messages of a failed or partial export. The
// Spreadsheet application and Picture Plot (with its own row and column
// limits) run the same commands.
#pragma once

#include <cstdint>

#include "sheet/model/cell_address.h"

class SpreadSheetWindow;

// The column of a cell name read by a sheet dialog: in Picture Plot mode
// the names x, y and t, read as the columns X, Y and T, are the table's
// columns 1, 2 and 3.
int16_t DialogCellColumn(int16_t column);

// Import: the dialog offers the selection's first cell; the chosen
// variable is written from the chosen cell within the limits. True when
// written, with *first the first cell written; a failure shows its error box.
bool SheetImportCommand(SpreadSheetWindow& grid, int16_t rowLimit, int16_t columnLimit, CellAddress* first);
// Export: the dialog on the selection; the chosen range stored as a list,
// a matrix or an expression variable, then selected. A range without data
// leaves "No data to export" as the sheet's pending message; the other
// failures show their error.
void SheetExportCommand(SpreadSheetWindow& grid);
