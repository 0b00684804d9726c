/*
 * Answers whether the sheet is in Picture Plot mode and how many rows its table has, and maps
 * column numbers between reference nodes and that table. The window questions go through one
 * global set of function pointers, which starts out filled with defaults, so the callers below use
 * it without testing for null.
 */
#include "sheet/model/picture_plot/picture_plot_mode.h"

#include "storage/memory/item_services.h"
#include "system/picture_plot_windows.h"

namespace {

constexpr int32_t kDefaultRows = 50;

// By the windows the application says are its own.
bool DefaultWindowOpen() { return shell::FindPicturePlotWindow(shell::PicturePlotWindow::kModule) != nullptr; }
// Zero counts as no answer and makes SheetPicturePlotRows fall back to kDefaultRows.
int32_t DefaultWindowRows() { return 0; }
bool DefaultActiveWindow() {
  return shell::PicturePlotWindowActive(shell::PicturePlotWindow::kModule) ||
         shell::PicturePlotWindowActive(shell::PicturePlotWindow::kGraph);
}

SheetPicturePlotServices g_services{DefaultWindowOpen, DefaultWindowRows, DefaultActiveWindow};

}  // namespace

void SetSheetPicturePlotServices(const SheetPicturePlotServices* services) {
  // Defaults go in first, so a null member drops an answer installed by an earlier call instead of
  // keeping it.
  g_services = {DefaultWindowOpen, DefaultWindowRows, DefaultActiveWindow};
  if (services == nullptr) return;
  if (services->windowOpen != nullptr) g_services.windowOpen = services->windowOpen;
  if (services->windowRows != nullptr) g_services.windowRows = services->windowRows;
  if (services->activeWindow != nullptr) g_services.activeWindow = services->activeWindow;
}

bool SheetPicturePlotActive() { return g_services.activeWindow(); }

bool SheetPicturePlotWindowOpen() { return g_services.windowOpen(); }

bool SheetPicturePlotMode() {
  if (SheetPicturePlotWindowOpen()) return true;
  uint32_t value = 0;
  // Just the result code counts: the mode is on even when the variable holds 0.
  return McsReadIntegerVariable("@APLWORK", "@PPMODE", &value) == 0;
}

int32_t SheetPicturePlotRows() {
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
    // Unknown columns also become 1, so the mapping cannot be undone for them: 7 goes in as 1 and
    // comes back as 24.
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
    default: return 0;
  }
}
