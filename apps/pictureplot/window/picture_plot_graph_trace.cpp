// Trace of the x-y graph window: the drawing area shows a differential
// equation graph of its own over the view on the screen, frozen, with a
// trace window and its trace mode beside it (outside the window tree);
// the window's graph is kept and comes back through CurrentGraph.
#include "apps/pictureplot/modes/picture_plot_trace.h"
#include "apps/pictureplot/window/picture_plot_geom_window.h"
#include "apps/pictureplot/window/picture_plot_graph_analysis.h"
#include "apps/pictureplot/window/picture_plot_graph_window.h"
#include "framework/draw_bracket.h"
#include "plot/fieldgraph/field_graph_window.h"

void PicturePlotGraphModuleWindow::TraceCommand() {
  if (analysis_ != nullptr) analysis_->CloseSliderWindow(false);
  RemoveCursor();
  if (fadeSlider_ == nullptr) ClearSelection();
  ResetToSelectMode(true);
  SetToolState(2);
  if (temporaryGraph_ != 0 || geom_ == nullptr || geom_->World() == nullptr) return;
  DrawBracket bracket(this);
  // The window's graph is kept alive while the trace graph is shown.
  keptGraph_ = geom_->GetGraph();
  const PicturePlotTrace trace = StartPicturePlotTrace(*geom_, objects_);
  traceWindow_ = trace.window;
  traceMode_ = trace.mode;
  geom_->traceWindow = trace.window;
  temporaryGraph_ = 1;
  geom_->frozen = 1;
  RedrawGraph();
  ShowPicturePlotTraceCursor(traceMode_);
}

void PicturePlotGraphModuleWindow::DropTraceWindow() {
  // The trace window lets go of the trace graph before the drawing area
  // deletes it.
  if (geom_ != nullptr) geom_->traceWindow = nullptr;
  ReleasePicturePlotTraceWindow(traceWindow_);
  traceMode_ = nullptr;
}
