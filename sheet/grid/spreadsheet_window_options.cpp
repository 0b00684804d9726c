// The grid's options kept in their record: loaded and applied, saved from
// the grid's two fields, and reset to the defaults.
#include "guikit/core/peg_thing.h"
#include "sheet/grid/sheet_options.h"
#include "sheet/grid/spreadsheet_window.h"

bool SpreadSheetWindow::UsesPicturePlotOptions() const {
  return PictureHost() != nullptr;
}

void SpreadSheetWindow::LoadOptions() {
  SheetOptions options;
  LoadOptionRecord(options, UsesPicturePlotOptions());
  SetScrollBarsVisible(options.scrollBars != 0);
  moveAfterExe = options.cursorMovement;
}

void SpreadSheetWindow::SaveOptions() {
  SheetOptions options;
  options.scrollBars = ScrollBarsVisible() ? 1 : 0;
  options.cursorMovement = moveAfterExe;
  SaveOptionRecord(options, UsesPicturePlotOptions());
}

void SpreadSheetWindow::ResetOptions() {
  SaveOptionRecord(SheetOptions{}, UsesPicturePlotOptions());
  LoadOptions();
}
