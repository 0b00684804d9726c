/*
 * Decides from the main frame's windows, or from a stored variable, whether the sheet works as
 * Picture Plot's table, and supplies the table's row count and column mapping. Each window
 * question is a replaceable function pointer; the defaults look the windows up by their kind
 * number at the time of the call.
 */
#include "sheet/model/picture_plot_mode.h"

#include "framework/qv_main_frame.h"
#include "framework/qv_module_window.h"
#include "storage/memory/item_services.h"

namespace {

constexpr uint8_t kPicturePlotWindowKind = 244;
constexpr uint8_t kPicturePlotGraphKind = 243;
constexpr int32_t kDefaultRows = 50;

bool DefaultWindowOpen() {
  QVMainFrame* frame = GetMainFrame();
  // Without a main frame the answer is "not open", so the mode then depends on the variable alone.
  return frame != nullptr && frame->HasWindowKind(kPicturePlotWindowKind) != 0;
}
int32_t DefaultWindowRows() { return 0; }
bool DefaultActiveWindow() {
  QVMainFrame* frame = GetMainFrame();
  const QVModuleWindow* active = frame != nullptr ? frame->ActiveWindow() : nullptr;
  // Either kind counts as active, while DefaultWindowOpen accepts the module window's kind only.
  return active != nullptr && (active->type_code == kPicturePlotWindowKind || active->type_code == kPicturePlotGraphKind);
}

SheetPicturePlotServices g_services{DefaultWindowOpen, DefaultWindowRows, DefaultActiveWindow};

}  // namespace

void SetSheetPicturePlotServices(const SheetPicturePlotServices* services) {
  g_services = {DefaultWindowOpen, DefaultWindowRows, DefaultActiveWindow};
  if (services == nullptr) return;
  if (services->windowOpen != nullptr) g_services.windowOpen = services->windowOpen;
  if (services->windowRows != nullptr) g_services.windowRows = services->windowRows;
  if (services->activeWindow != nullptr) g_services.activeWindow = services->activeWindow;
}

bool SheetPicturePlotActive() { return g_services.activeWindow(); }

bool SheetPicturePlotWindowOpen() { return g_services.windowOpen(); }

bool SheetPicturePlotMode() {
  // An open window settles the question before memory is read.
  if (SheetPicturePlotWindowOpen()) return true;
  uint32_t value = 0;
  return McsReadIntegerVariable("@APLWORK", "@PPMODE", &value) == 0;
}

int32_t SheetPicturePlotRows() {
  // The row hook is asked only while the window is open; a closed window, zero or a negative count
  // all give 50.
  const int32_t rows = SheetPicturePlotWindowOpen() ? g_services.windowRows() : 0;
  return rows > 0 ? rows : kDefaultRows;
}

int16_t PicturePlotColumnIn(int16_t column) {
  switch (column) {
    case 24: return 1;
    case 25: return 2;
    case 20: return 3;
    case -24: return -1;
    case -25: return -2;
    default: return 1;
  }
}

int16_t PicturePlotColumnOut(int16_t column) {
  switch (column) {
    case 1: return 24;
    case 2: return 25;
    case 3: return 20;
    case -1: return -24;
    case -2: return -25;
    // 0 marks a number with no column letter, unlike PicturePlotColumnIn, whose fallback is the
    // valid column 1.
    default: return 0;
  }
}
