// The main window's Transform Axes: the t-x or t-y window opened beside the
// sheet over the view's chart data.
#include "apps/pictureplot/picture_plot_module_window.h"
#include "apps/pictureplot/txty/picture_plot_txty_window.h"
#include "framework/qv_main_frame.h"
#include "sheet/model/documents/sheet_document.h"

void OpenPicturePlotTXTYWindow(PicturePlotModuleWindow* mainWindow, int32_t axisMode) {
  if (mainWindow == nullptr || (axisMode != kPicturePlotAxisTX && axisMode != kPicturePlotAxisTY)) return;
  QVMainFrame* frame = mainWindow->Frame();
  if (frame == nullptr) return;
  mainWindow->StoreAxesKind(axisMode);
  if (!mainWindow->RebuildPlotData(axisMode)) return;
  // Both pointers are read into the list before the first pass, so clearing them inside the loop
  // does not lose the second window. They are cleared before the close, so the main window no
  // longer points at a window being closed.
  for (QVModuleWindow* open : {mainWindow->XYGraphWindow(), mainWindow->TXTYWindow()}) {
    if (open == nullptr) continue;
    mainWindow->SetXYGraphWindow(nullptr);
    mainWindow->SetTXTYWindow(nullptr);
    frame->CloseModuleWindow(open);
  }
  auto* window = new PicturePlotTXTYWindow(frame, mainWindow, axisMode, frame->GetSplitRect(mainWindow),
                                           mainWindow->Sheet());
  window->RestoreView(mainWindow->PlotSettings());
  mainWindow->SetTXTYWindow(window);
  window->SetDependent(true);
  frame->ShowSecondaryWindow(window, true);
  frame->ActivateWindow(window, true);
  // RestoreView has already asked for a fit, but any Draw during showing or activation uses that
  // request up; setting it again makes the Draw below fit the final size.
  window->fitPending = 1;
  frame->Invalidate();
  frame->Draw();
}
