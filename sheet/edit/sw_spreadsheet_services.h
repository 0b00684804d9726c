// What the statistics wizards and result windows ask of the open
// spreadsheet: whether one is open, its cells, a paste of results, its
// link setting, its selection and previous range, and a range text made a
// list or a matrix text. The Spreadsheet installs the table when it
// registers; until then the defaults answer "no spreadsheet": a paste
// returns 1 silently, no cell is used, the ranges are empty and no list is
// made.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "sheet/model/cell_address.h"

// The window argument with which the Spreadsheet opens a statistics wizard
// (3200 to 3202, 3211): the wizard offers the sheet's cells as its input.
inline constexpr intptr_t kWizardFromSheetArgument = 1;

struct SWSpreadsheetServices {
  // A spreadsheet window (kind 228) is the frame's active, other visible or
  // base window.
  bool (*isOpen)();
  // The cell (rows and columns count from 1) holds something.
  bool (*cellUsed)(int32_t row, int32_t column);
  // Selects the range from (row, column) to (lastRow, lastColumn), pastes
  // the calculator's clipboard (which holds text) into it and redraws: 0,
  // else 1.
  int32_t (*pasteClipboard)(const char* text, int32_t row, int32_t column, int32_t lastRow, int32_t lastColumn);
  // The spreadsheet window's link setting (0 or 1; 0 without one) and its
  // change.
  int32_t (*linkSetting)();
  void (*setLinkSetting)(int32_t on);
  // (Tables made before these wizard services leave them null.)
  // The sheet's selection and its previous range (the held cell while an
  // entry is held): false without a sheet.
  bool (*selectionForWizard)(SheetRange* out) = nullptr;
  bool (*previousRangeForWizard)(SheetRange* out) = nullptr;
  // The list "cells" + index ("%02u") of the folder from a one-column
  // range text: true when it was made.
  bool (*makeListFromRangeText)(const char* rangeText, uint32_t index, const char* folder) = nullptr;
  // "[[a,b],[c,d]]" from a range text; empty when it names no range.
  std::string (*rangeTextToMatrixText)(const char* rangeText) = nullptr;
};

// Installs the hooks (null members keep their defaults); null restores
// every default.
void SetSWSpreadsheetServices(const SWSpreadsheetServices* services);
const SWSpreadsheetServices& SpreadsheetServices();
