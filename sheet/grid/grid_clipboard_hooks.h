// The cell clipboard as the grid's drag and drop uses it: a copy of the
// selection taken at the press of a drag, a copy of such a copy handed to
// whoever asks for the drag's data, and the paste of dropped data at the
// target cell. The spreadsheet clipboard installs them when the
// application registers; until then a drag carries nothing (it ends at the
// press without dropping) and a drop pastes nothing.
#pragma once

class QVClipboard;
class SpreadSheetWindow;

struct SheetGridClipboardServices {
  // A new clipboard holding the grid's selection, or null.
  QVClipboard* (*copySelection)(SpreadSheetWindow& grid) = nullptr;
  // A new clipboard copied from one copySelection made.
  QVClipboard* (*copyClipboard)(const QVClipboard& cells) = nullptr;
  // Pastes at the grid's target cell (its current cell without a target);
  // with allowText a text clipboard is pasted as cell input. True when
  // something was pasted.
  bool (*pasteFrom)(SpreadSheetWindow& grid, QVClipboard& clipboard, bool allowText) = nullptr;
};

SheetGridClipboardServices& SheetGridClipboardHooks();
