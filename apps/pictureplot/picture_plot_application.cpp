/*
 * Hooks the Picture Plot module window into the shell, the sheet model and the dump tool through
 * callbacks handed over at registration. The window is looked up in the main frame by its kind at
 * each request, so no pointer kept here can go stale. It can be made in three ways: by the
 * application frame, by the window factory or from a notebook strip. The application's frame also
 * posts a plot command, so that the first plot runs from the message queue. The dump reads the
 * active window and leaves it unchanged.
 */
#include "apps/pictureplot/picture_plot_application.h"

#include <string>

#include "apps/pictureplot/grapheditor/pp_graph_dialog.h"
#include "apps/pictureplot/picture_plot_window_kinds.h"
#include "apps/pictureplot/sliders/slider_function_source.h"
#include "framework/framework_services.h"
#include "framework/window_dumps.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "mathml/unicode_converter.h"
#include "numbers/obcd_text.h"
#include "numbers/obcd_value_services.h"
#include "numbers/obcd_value_text.h"
#include "platform/host_display.h"
#include "plot/graphwindow/picture/graph_picture.h"
#include "sheet/model/picture_plot/picture_plot_mode.h"
#include "sheet/model/sheet_data_cell.h"
#include "sheet/model/documents/sheet_document.h"
#include "system/applications.h"
#include "system/kernel_start.h"
#include "system/picture_plot_windows.h"
#include "system/window_kinds.h"

namespace {

// The frame's own menu: the menu symbol with the single item "Close".
const PegMenuDescription kPictFrameEntries[] = {
    {nullptr, 40, kMsgFrameClose, kMenuEnabled, nullptr},
    {"", -1, 0, 0, nullptr},
};
const PegMenuDescription kPictFrameMenu[] = {
    {"", 39, 1900, kMenuEnabled, kPictFrameEntries},
    {"", -1, 0, 0, nullptr},
};

// Null when there is no main frame, no window of this kind, or one whose class is not
// PicturePlotModuleWindow; callers have to test for it.
PicturePlotModuleWindow* OpenPicturePlotWindow() {
  QVMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return nullptr;
  return dynamic_cast<PicturePlotModuleWindow*>(frame->FindWindowByKind(kPicturePlotWindowKind));
}

bool WindowOpen() { return OpenPicturePlotWindow() != nullptr; }

// Zero rows stands for "no window", so the sheet model needs no separate test before asking.
int32_t WindowRows() {
  PicturePlotModuleWindow* window = OpenPicturePlotWindow();
  return window != nullptr ? window->RowCount() : 0;
}

bool ActiveWindow() {
  return shell::PicturePlotWindowActive(shell::PicturePlotWindow::kModule) ||
         shell::PicturePlotWindowActive(shell::PicturePlotWindow::kGraph);
}

// The module window and the graph windows by their kinds; the t-x/t-y
// window shares the x-y graph window's.
bool IsOwnWindow(const PegThing* window, shell::PicturePlotWindow kind) {
  // Only two cases are told apart: a kind other than kModule is compared with the graph window's
  // type code.
  const bool module = kind == shell::PicturePlotWindow::kModule;
  return window->type_code == (module ? kPicturePlotWindowKind : kPicturePlotGraphWindowKind);
}

// The table's address is handed to the sheet model, so it must live as long as the program and not
// be a local.
const SheetPicturePlotServices kSheetServices = {WindowOpen, WindowRows, ActiveWindow};

// The plot is queued, not run here, so the constructor that calls this can finish first. Without a
// queue nothing is plotted.
void PostPlot(PicturePlotModuleWindow* window) {
  if (PegMessageQueue* queue = PegGetMessageQueue())
    queue->Push(PegMessage(PegSignalType(kCmdPictTakeRangeAndPlot, kSignalClicked), window, window));
}

// At most one such window per frame: a second request returns the one already there and leaves the
// focus as it is. A new window is shown first and only then gives the focus to its grid, where
// typing goes.
QVModuleWindow* CreatePicturePlotWindow(uint16_t, QVMainFrame* frame, bool focus, intptr_t) {
  if (frame == nullptr) return nullptr;
  if (QVModuleWindow* shown = frame->FindWindowByKind(kPicturePlotWindowKind)) return shown;
  auto* window = new PicturePlotModuleWindow(QVMainFrame::ModuleArea(), nullptr, frame, true);
  frame->ShowPrimaryWindow(window, focus);
  if (focus) {
    if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(window->Grid());
  }
  return window;
}

// A notebook strip's Picture Plot: read from the strip's item and written
// back into it at close; "PictSave" is left alone.
QVModuleWindow* CreateStripPictureWindow(uint16_t, const PegRect& rect, QVMainFrame* frame, const char* folder,
                                         const char* item) {
  // Both names are needed to find the strip's item, so a null or empty one makes no window. The
  // window is returned without being shown or focused here.
  if (folder == nullptr || item == nullptr || *folder == '\0' || *item == '\0') return nullptr;
  return new PicturePlotModuleWindow(rect, frame, folder, item, false);
}

std::string Shown(const std::string& text) { return Utf8FromCalcTextEscaped(text.c_str()); }

// Cell names in letters and digits (the sheet's own names read x, y, t
// while Picture Plot runs).
std::string CellName(int32_t row, int32_t column) {
  // One letter is made for the column, so it has to lie in 1 to 26: row 5, column 2 gives 'A' + 1
  // and so "B5".
  return std::string(1, static_cast<char>('A' + column - 1)) + std::to_string(row);
}

// Expects the first corner to be the upper left one. Rows 1 to 6 of columns 1 and 2 give "A1:B6";
// a single cell gives just "A1".
std::string RangeName(const SheetRange& r) {
  const std::string first = CellName(r.row1, r.col1);
  if (r.row1 == r.row2 && r.col1 == r.col2) return first;
  return first + ":" + CellName(r.row2, r.col2);
}

std::string Shown(const OBCD& v) {
  char text[kObcdTextSize] = {};
  ObcdFormat(v, text);
  return Shown(std::string(text));
}

// Plain number text for the view line, without the escaping step that Shown adds.
std::string Number(const OBCD& v) {
  char text[48] = {};
  BcdToText(&v, text, sizeof text);
  return text;
}

}  // namespace

// The module window is shown and made the base window before the plot command naming it is posted.
PicturePlotApp::PicturePlotApp(const PegRect& rect) : QVMainFrame(rect) {
  module_ = new PicturePlotModuleWindow(QVMainFrame::ModuleArea(), nullptr, this, true);
  ShowPrimaryWindow(module_, false);
  SetBaseWindow(module_);
  PostPlot(module_);
}

const PegMenuDescription* PicturePlotApp::GetMenuBarDescription() { return kPictFrameMenu; }

// The algebra kernel is started before the frame, whose constructor already builds the module
// window. The rectangle's corners are inclusive, hence the -1: a width of 320 would end at column
// 319.
void LaunchPicturePlotApplication(PegPresentationManager* manager) {
  shell::StartAlgebraKernel();
  auto* frame = new PicturePlotApp(PegRect::Make(0, 0, platform::LcdWidth() - 1, platform::LcdHeight() - 1));
  manager->AddChild(frame, false);
  // The frame opened a drawing bracket; the window is shown now.
  if (PegScreen* screen = PegGetScreen()) screen->EndDraw();
  manager->SetFocus(frame->Module()->Grid());
}

void InstallPicturePlotServices() {
  shell::SetPicturePlotWindowTest(IsOwnWindow);
  InstallPicturePlotSliderSource();
  SetSheetPicturePlotServices(&kSheetServices);
}

void RegisterPicturePlotApplication() {
  shell::RegisterApplication(kPicturePlotApplicationIndex, LaunchPicturePlotApplication);
  shell::RegisterModuleWindow(kPicturePlotWindowKind, CreatePicturePlotWindow);
  shell::RegisterStripWindow(kPicturePlotStripCode, CreateStripPictureWindow);
  RegisterWindowDump(kPicturePlotWindowKind, DumpPicturePlotWindow);
  RegisterDialogDump(DumpPicturePlotGraphEditor);
  InstallPicturePlotServices();
}

// False means nothing was written: both tests come before the first output, so a caller never gets
// half a dump.
bool DumpPicturePlotWindow(std::FILE* out) {
  PicturePlotModuleWindow* window = ActivePicturePlotWindow();
  if (window == nullptr || PopupCoversFrame()) return false;
  const std::string path = window->PicturePathText();
  // The temporary strings behind the c_str() calls live until the whole fprintf call ends, so they
  // may be passed this way but not kept.
  std::fprintf(out,
               "pictureplot rows=%d axes=%d work=%d plotted=%u time=%s %s picture=%s frames=%d fade=%u dispstat=%u "
               "colour=0x%04X\n",
               window->RowCount(), window->AxesKind(), window->GraphWorkState(), window->PlottedRows(),
               Shown(window->TimeStart()).c_str(), Shown(window->TimeStep()).c_str(),
               path.empty() ? "none" : Shown(path).c_str(), window->FrameCount(), window->FadeLevel(),
               window->DispStat(), window->PlotColour());
  const ViewWindowRecord& v = window->ViewWindow();
  std::fprintf(out, "view x %s %s y %s %s\n", Number(v.xmin).c_str(), Number(v.xmax).c_str(), Number(v.ymin).c_str(),
               Number(v.ymax).c_str());
  std::string folder, file;
  // This is the stored picture setting, read apart from the window's own path above, so the two
  // can differ. A failed read or an empty file name prints "none"; an empty folder alone prints
  // "-".
  if (ReadPictureSetting(&folder, &file) == 0 && !file.empty())
    std::fprintf(out, "pictref %s %s\n", folder.empty() ? "-" : Shown(folder).c_str(), Shown(file).c_str());
  else
    std::fprintf(out, "pictref none\n");
  SpreadSheetWindow* grid = window->Grid();
  // Normalized first, because RangeName writes the corners in the order it gets them.
  std::fprintf(out, "selection %s\n", grid != nullptr ? RangeName(SheetRangeNormalize(grid->GetSelectionRange())).c_str() : "none");
  const QVSpreadSheetDocument* doc = window->Sheet();
  // Without a sheet the loop does not run. Empty cells are skipped, so a 7 in row 2, column 3
  // prints as "cell C2 7" and blank rows leave no line.
  for (int32_t row = 1; doc != nullptr && row <= window->RowCount(); ++row) {
    for (int16_t column = 1; column <= 3; ++column) {
      const SheetDataCell* cell = doc->DataCellAt(row, column);
      if (cell == nullptr || cell->ContentKind() == kCellEmpty) continue;
      std::fprintf(out, "cell %s %s\n", CellName(row, column).c_str(),
                   Shown(cell->EditText()).c_str());
    }
  }
  return true;
}
