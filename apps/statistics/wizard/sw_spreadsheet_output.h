// Writing statistics results into the open spreadsheet: a list literal
// pasted at a named cell (the spreadsheet fills the cells downwards, one
// element a row), the search for free columns and rows, and the cell names.
// The spreadsheet is reached through its service table
// (sheet/edit/sw_spreadsheet_services.h); without a spreadsheet the column
// searches find nothing.
#pragma once

#include <cstdint>
#include <string>

#include "sheet/edit/sw_spreadsheet_services.h"

inline constexpr int32_t kSheetLastColumn = 63;
inline constexpr int32_t kSheetSearchRows = 64;

// A cell or range reference ("A1", "b12", "A1:C4"): the first cell, and the
// last (the first for a single cell); false for anything else.
bool ParseSheetCellRef(const std::string& text, int32_t* row, int32_t* column, int32_t* lastRow = nullptr,
                       int32_t* lastColumn = nullptr);
// The name of a cell: column letters (A..Z, AA...) and row number.
std::string SheetCellName(int32_t row, int32_t column);

// The text becomes the clipboard's content and is pasted at the cell: 0,
// else 1 (a cell text that is no reference shows Invalid Syntax first).
int32_t PasteToSpreadsheet(const std::string& text, const std::string& cell);
// The first column from *start up to 63 (0 taken as 1) with no used cell in
// rows 1 to 64: its first cell's name, and *start the column after it; ""
// without a spreadsheet or a free column (*start unchanged).
std::string NextEmptySheetColumn(int32_t* start);
// The row after the column's last used cell within rows 1 to 64 (1 for a
// column with none); 0 without a spreadsheet.
int32_t FirstFreeRowInColumn(int32_t column);
