#include "apps/spreadsheet/app/spreadsheet_application.h"

#include <string>

#include "framework/window_dumps.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "mathml/unicode_converter.h"
#include "platform/host_display.h"
#include "sheet/grid/spreadsheet_clipboard.h"
#include "sheet/grid/spreadsheet_window.h"
#include "sheet/model/cell_names.h"
#include "sheet/model/sheet_data_cell.h"
#include "sheet/model/sheet_document.h"
#include "system/applications.h"
#include "system/kernel_start.h"

namespace {

SpreadSheetModuleWindow* ActiveSheetWindow() {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* active = frame != nullptr ? frame->ActiveWindow() : nullptr;
  if (active == nullptr || active->type_code != kSpreadsheetWindowKind) return nullptr;
  return static_cast<SpreadSheetModuleWindow*>(active);
}

QVModuleWindow* CreateSpreadsheetWindow(uint16_t, QVMainFrame* frame, bool focus, intptr_t) {
  if (frame == nullptr) return nullptr;
  if (QVModuleWindow* shown = frame->FindWindowByKind(kSpreadsheetWindowKind)) return shown;
  auto* window = new SpreadSheetModuleWindow(QVMainFrame::ModuleArea(), frame);
  frame->ShowPrimaryWindow(window, focus);
  if (focus) {
    if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(window->Grid());
  }
  return window;
}

std::string Shown(const std::string& text) { return Utf8FromCalcTextEscaped(text.c_str()); }

std::string RangeText(const SheetRange& r) {
  const std::string first = PrintCellName({r.row1, r.col1});
  if (r.row1 == r.row2 && r.col1 == r.col2) return first;
  return first + ":" + PrintCellName({r.row2, r.col2});
}

}  // namespace

SpreadSheetModuleWindow::SpreadSheetModuleWindow(const PegRect& rect, QVMainFrame* frame)
    : QVModuleWindow(rect, nullptr, nullptr, frame) {
  type_code = kSpreadsheetWindowKind;
  grid_ = new SpreadSheetWindow(client, new QVSpreadSheetDocument(1, 1));
  AddChild(grid_, false);
}

SpreadSheetModuleWindow::~SpreadSheetModuleWindow() = default;

SpreadSheetApplication::SpreadSheetApplication(const PegRect& rect) : QVMainFrame(rect) {
  module_ = new SpreadSheetModuleWindow(QVMainFrame::ModuleArea(), this);
  ShowPrimaryWindow(module_, false);
  SetBaseWindow(module_);
}

void LaunchSpreadsheetApplication(PegPresentationManager* manager) {
  shell::StartAlgebraKernel();
  auto* frame =
      new SpreadSheetApplication(PegRect::Make(0, 0, platform::LcdWidth() - 1, platform::LcdHeight() - 1));
  manager->AddChild(frame, false);
  // The frame opened a drawing bracket; the window is shown now.
  if (PegScreen* screen = PegGetScreen()) screen->EndDraw();
  manager->SetFocus(frame->Module()->Grid());
}

void RegisterSpreadsheetApplication() {
  shell::RegisterApplication(kSpreadsheetApplicationIndex, LaunchSpreadsheetApplication);
  shell::RegisterModuleWindow(kSpreadsheetWindowKind, CreateSpreadsheetWindow);
  RegisterWindowDump(kSpreadsheetWindowKind, DumpSpreadsheetWindow);
  InstallSheetClipboard();
}

bool DumpSpreadsheetWindow(std::FILE* out) {
  SpreadSheetModuleWindow* window = ActiveSheetWindow();
  if (window == nullptr || PopupCoversFrame()) return false;
  SpreadSheetWindow* grid = window->Grid();
  const SheetRange selection = grid->GetSelectionRange();
  const CellAddress active = grid->ActiveCell();
  std::fprintf(out, "sheet active=%s selection=%s kind=%u extra=%u top=%d left=%d\n",
               PrintCellName(active).c_str(), RangeText(selection).c_str(), selection.mode, selection.modeArgument,
               grid->Geometry().top, grid->Geometry().left);
  const QVSpreadSheetDocument* doc = grid->Document();
  for (int16_t row = 1; doc != nullptr && row <= doc->RowExtent(); ++row) {
    for (int16_t column = 1; column <= doc->ColumnExtent(); ++column) {
      const SheetDataCell* cell = doc->DataCellAt(row, column);
      if (cell == nullptr || cell->ContentKind() == kCellEmpty) continue;
      std::fprintf(out, "cell %s %u %s | %s\n", PrintCellName({row, column}).c_str(), cell->ContentKind(),
                   Shown(cell->EditText()).c_str(), Shown(grid->ShownText({row, column})).c_str());
    }
  }
  return true;
}
