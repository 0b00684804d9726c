/*
 * Makes the Spreadsheet known to the shell and creates its windows. Registration hands over the
 * launch, window, strip and dump functions, which are then found by application index, window kind
 * or strip code. A launch builds a main frame with a sheet in it, a request for a module window
 * reuses a sheet the frame already has, and a strip gets a window tied to its own item. The
 * toolbar hooks and the window dumps look up the active window at each call, so they keep no
 * pointer to a window that may have closed.
 */
#include "apps/spreadsheet/app/spreadsheet_application.h"

#include <string>

#include "apps/spreadsheet/app/sheet_dialog_dumps.h"
#include "apps/spreadsheet/app/sheet_statistics_services.h"
#include "framework/window_dumps.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "mathml/unicode_converter.h"
#include "platform/host_display.h"
#include "sheet/edit/alpha_toolbar.h"
#include "sheet/edit/cell_viewer.h"
#include "sheet/edit/number_format_dialog.h"
#include "sheet/edit/sheet_dialog.h"
#include "sheet/edit/spreadsheet_edit.h"
#include "sheet/grid/spreadsheet_clipboard.h"
#include "sheet/grid/spreadsheet_window.h"
#include "sheet/model/cell_names.h"
#include "sheet/model/sheet_data_cell.h"
#include "sheet/model/documents/sheet_document.h"
#include "system/applications.h"
#include "system/kernel_start.h"
#include "system/window_kinds.h"

namespace {

// Null when there is no frame, no active window or one of another kind. The cast relies only on
// the kind code, so callers must pair the class with its own kind, as SpreadSheetModuleWindow with
// kSheetWindowKind.
template <class Window>
Window* ActiveWindowOfKind(uint8_t kind) {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* active = frame != nullptr ? frame->ActiveWindow() : nullptr;
  if (active == nullptr || active->type_code != kind) return nullptr;
  return static_cast<Window*>(active);
}

// A frame holds at most one sheet made this way: an existing one is returned before a new one is
// considered. Without focus the existing window is returned as it is and is not brought forward.
QVModuleWindow* CreateSpreadsheetWindow(uint16_t, QVMainFrame* frame, bool focus, intptr_t) {
  if (frame == nullptr) return nullptr;
  if (QVModuleWindow* shown = frame->FindWindowByKind(kSheetWindowKind)) {
    // An open sheet comes forward with the focus on its grid.
    if (focus && frame->ActiveWindow() != shown) frame->ActivateWindow(shown, true);
    // The grid gets the focus even if the sheet was already active, since the focus may have been
    // on another control.
    if (focus) {
      if (PegPresentationManager* manager = PegGetPresentationManager())
        manager->SetFocus(static_cast<SpreadSheetModuleWindow*>(shown)->Grid());
    }
    return shown;
  }
  auto* window = new SpreadSheetModuleWindow(QVMainFrame::ModuleArea(), nullptr, frame, true);
  frame->ShowPrimaryWindow(window, focus);
  if (focus) {
    if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(window->Grid());
  }
  return window;
}

// A notebook strip's sheet: read from the strip's item and written back
// into it when the window closes; the application's own "SSSave" is left
// alone.
QVModuleWindow* CreateStripSheetWindow(uint16_t, const PegRect& rect, QVMainFrame* frame, const char* folder,
                                       const char* item) {
  // Both names are required because SaveState writes a sheet only when its folder and item names
  // are not empty.
  if (folder == nullptr || item == nullptr || *folder == '\0' || *item == '\0') return nullptr;
  return new SpreadSheetModuleWindow(rect, frame, folder, item, false);
}

std::string Shown(const std::string& text) { return Utf8FromCalcTextEscaped(text.c_str()); }

}  // namespace

// The sheet is set as the base window too, so OpenSpreadsheetWindow can still find it when another
// window is active.
SpreadSheetApplication::SpreadSheetApplication(const PegRect& rect) : QVMainFrame(rect) {
  module_ = new SpreadSheetModuleWindow(QVMainFrame::ModuleArea(), nullptr, this, true);
  ShowPrimaryWindow(module_, false);
  SetBaseWindow(module_);
}

// The kernel is started before the frame, whose constructor already creates a sheet window. The
// focus comes last, when the frame has been added and its drawing bracket closed.
void LaunchSpreadsheetApplication(PegPresentationManager* manager) {
  shell::StartAlgebraKernel();
  // The rectangle's corners are inclusive, hence the - 1: a display 320 wide runs from 0 to 319.
  auto* frame =
      new SpreadSheetApplication(PegRect::Make(0, 0, platform::LcdWidth() - 1, platform::LcdHeight() - 1));
  manager->AddChild(frame, false);
  // The frame opened a drawing bracket; the window is shown now.
  if (PegScreen* screen = PegGetScreen()) screen->EndDraw();
  manager->SetFocus(frame->Module()->Grid());
}

namespace {

// Null also when a window other than a sheet is active, so each hook below has to test the result.
QVAlphaToolbar* ActiveAlphaToolbar() {
  auto* window = ActiveWindowOfKind<SpreadSheetModuleWindow>(kSheetWindowKind);
  return window != nullptr ? window->AlphaToolbar() : nullptr;
}

// The sheet dialogs switch the active sheet's alpha toolbar to its
// character strip and take the pen over it.
void InstallSheetDialogToolbar() {
  SheetDialogToolbarServices& toolbar = SheetDialogToolbar();
  // False has two meanings here, no toolbar or the strip already showing; the exists hook tells
  // them apart.
  toolbar.showsPages = [] {
    QVAlphaToolbar* bar = ActiveAlphaToolbar();
    return bar != nullptr && !bar->ShowsAlphaPane();
  };
  // True shows the character strip and false brings the pages back. Without a toolbar nothing
  // happens.
  toolbar.showStrip = [](bool strip) {
    if (QVAlphaToolbar* bar = ActiveAlphaToolbar()) strip ? bar->ShowAlphaPane() : bar->ShowPages();
  };
  toolbar.exists = [] { return ActiveAlphaToolbar() != nullptr; };
  toolbar.contains = [](QVPoint point) {
    QVAlphaToolbar* bar = ActiveAlphaToolbar();
    return bar != nullptr && bar->outer.ContainsXY(point.x, point.y);
  };
}

}  // namespace

void RegisterSpreadsheetApplication() {
  shell::RegisterApplication(kSpreadsheetApplicationIndex, LaunchSpreadsheetApplication);
  shell::RegisterModuleWindow(kSheetWindowKind, CreateSpreadsheetWindow);
  shell::RegisterStripWindow(kSpreadsheetStripCode, CreateStripSheetWindow);
  RegisterWindowDump(kSheetWindowKind, DumpSpreadsheetWindow);
  RegisterWindowDump(kCellViewerKind, DumpCellViewerWindow);
  InstallSheetClipboard();
  InstallSheetDialogToolbar();
  InstallSheetStatisticsServices();
  // Dialog dumps are registered without a kind, so each must recognise its own dialog and return
  // false for others, as DumpSheetFindDialog does with its cast.
  RegisterDialogDump(DumpNumberFormatDialog);
  RegisterDialogDump(DumpSheetFindDialog);
}

bool DumpSpreadsheetWindow(std::FILE* out) {
  auto* window = ActiveWindowOfKind<SpreadSheetModuleWindow>(kSheetWindowKind);
  // Nothing has been printed yet when this returns false, so a refused dump leaves the output
  // untouched.
  if (window == nullptr || PopupCoversFrame()) return false;
  SpreadSheetWindow* grid = window->Grid();
  const SheetRange selection = grid->GetSelectionRange();
  const CellAddress active = grid->ActiveCell();
  std::fprintf(out, "sheet active=%s selection=%s kind=%u extra=%u top=%d left=%d\n",
               PrintCellName(active).c_str(), PrintRangeName(selection).c_str(), selection.mode,
               selection.modeArgument, grid->Geometry().top, grid->Geometry().left);
  std::fprintf(out, "entry %s\n", Shown(window->Entry()->Text()).c_str());
  std::fprintf(out, "status %s\n", Shown(window->StatusText()).c_str());
  const QVSpreadSheetDocument* doc = grid->Document();
  // Rows and columns count from 1 and the extents are included, so an extent of 3 by 2 visits six
  // positions, row by row. A missing document ends the loop at once and leaves just the three
  // lines above.
  for (int16_t row = 1; doc != nullptr && row <= doc->RowExtent(); ++row) {
    for (int16_t column = 1; column <= doc->ColumnExtent(); ++column) {
      const SheetDataCell* cell = doc->DataCellAt(row, column);
      if (cell == nullptr || cell->ContentKind() == kCellEmpty) continue;
      // The text before the bar is what editing the cell gives, the one after it what the grid
      // displays.
      std::fprintf(out, "cell %s %u %s | %s\n", PrintCellName({row, column}).c_str(), cell->ContentKind(),
                   Shown(cell->EditText()).c_str(), Shown(grid->ShownText({row, column})).c_str());
    }
  }
  return true;
}

// Works only while the viewer is the active window and no popup covers the frame; otherwise it
// prints nothing and returns false.
bool DumpCellViewerWindow(std::FILE* out) {
  auto* viewer = ActiveWindowOfKind<SpreadSheetEditModuleWindow>(kCellViewerKind);
  if (viewer == nullptr || PopupCoversFrame()) return false;
  std::fprintf(out, "viewer %s\n", PrintCellName(viewer->Address()).c_str());
  std::fprintf(out, "value %s\n", Shown(viewer->View()->ValueText()).c_str());
  std::fprintf(out, "formula %s\n", Shown(viewer->View()->FormulaText()).c_str());
  return true;
}
