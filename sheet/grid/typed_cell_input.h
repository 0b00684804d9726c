// A text typed for the grid's current cell, stored as the entry lines store
// it: the cell's input set from the text (an error shown, the cell left as
// it was), an undo snapshot of the sheet taken, the cell replaced, the sheet
// recalculated and drawn, and its views told.
#pragma once

#include <cstdint>
#include <string>

class QVModuleWindow;
class SpreadSheetWindow;

enum : int32_t {
  kTypedCellStored = 0,
  // The text equals the cell's own (and the cell is no formula): nothing done.
  kTypedCellUnchanged = -1,
  // No room for the undo snapshot: nothing stored.
  kTypedCellNoUndo = -2,
};

// 0 stored, -1 unchanged, -2 no undo room, or the input's error code with
// errorPos at the error. changedFrom is the window the views' notice comes from.
int32_t StoreTypedCellText(SpreadSheetWindow* grid, const std::string& text, QVModuleWindow* changedFrom,
                           uint32_t* errorPos);
