// The Spreadsheet's edit commands as its module window receives them: cut,
// copy and paste of cells, delete, select all, clear all, bold, decimal,
// evaluation mode and justification, insert and delete rows and columns,
// fill sequence and fill range, select range, goto cell, search and search
// again, number format, column width and autofit, options, sort (the
// toolbar's buttons and the dialog), the style of whole rows and columns,
// the series orientation and colour link behind a chart undo record, and
// the Calc menu's functions typed into the current cell. Each runs the
// grid's, the document's or a sheet dialog's operation; edits take an undo
// snapshot first.
#pragma once

#include <cstdint>

class SpreadSheetModuleWindow;
struct PegMessage;

// Command ids of the Edit menu and the toolbar.
enum : uint16_t {
  kSheetCmdCut = 1026, kSheetCmdCopy = 1027, kSheetCmdPaste = 1028, kSheetCmdDeleteCells = 1029,
  kSheetCmdSelectAll = 1030, kSheetCmdClearAll = 1031, kSheetCmdClearAllToo = 1914, kSheetCmdBoldOff = 1035,
  kSheetCmdBoldOn = 1036, kSheetCmdBoldToggle = 1037, kSheetCmdInsertRows = 2601, kSheetCmdInsertColumns = 2602,
  kSheetCmdDeleteRows = 2603, kSheetCmdDeleteColumns = 2604, kSheetCmdFillSequence = 2606,
  kSheetCmdFillRange = 2607, kSheetCmdSelectRange = 2608, kSheetCmdGotoCell = 2609, kSheetCmdDecimalOff = 2614,
  kSheetCmdDecimalOn = 2615, kSheetCmdJustify = 2616, kSheetCmdSearch = 2621, kSheetCmdSearchAgain = 2622,
  kSheetCmdNumberFormat = 2623, kSheetCmdColumnWidth = 2624, kSheetCmdAutoFit = 2625, kSheetCmdOptions = 2627,
  kSheetCmdSortAscending = 2628, kSheetCmdSortDescending = 2629, kSheetCmdEvalOn = 2631, kSheetCmdEvalOff = 2632,
  kSheetCmdSort = 2635, kSheetCmdViewWindow = 1905, kSheetCmdSeriesByRows = 2291, kSheetCmdSeriesByColumns = 2292,
  kSheetCmdColourLink = 2654, kSheetCmdStyle = 2653,
};

// The justification a drop-down item gives (2618 1, 2619 3, 2620 2, else 0).
int16_t JustificationOfItem(int32_t item);

// True when the message was one of these commands (it is then consumed).
bool HandleSheetCommand(SpreadSheetModuleWindow& window, const PegMessage& message);
