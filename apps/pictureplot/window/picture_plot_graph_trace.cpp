// Trace of the x-y graph window: the drawing area shows a differential
// equation graph of its own over the view it starts from, frozen, with a
// trace window and its trace mode beside it (outside the window tree);
// the window's graph is kept and comes back through CurrentGraph.
#include <cstdint>

#include "apps/pictureplot/window/picture_plot_geom_window.h"
#include "apps/pictureplot/window/picture_plot_graph_analysis.h"
#include "apps/pictureplot/window/picture_plot_graph_window.h"
#include "framework/draw_bracket.h"
#include "geometry/math/obcd_range.h"
#include "geometry/math/obcd_rect.h"
#include "platform/host_display.h"
#include "plot/fieldgraph/field_cursor_modes.h"
#include "plot/fieldgraph/field_graph.h"
#include "plot/fieldgraph/field_graph_window.h"
#include "plot/framework/tz_world_window.h"

namespace {

constexpr uint32_t kTrTraceOwnerValue = 1;

}  // namespace

void PicturePlotGraphModuleWindow::TraceCommand() {
  if (analysis_ != nullptr) analysis_->CloseSliderWindow(false);
  RemoveCursor();
  if (fadeSlider_ == nullptr) ClearSelection();
  ResetToSelectMode(true);
  toolState_ = 2;
  if (temporaryGraph_ != 0 || geom_ == nullptr) return;
  DrawBracket bracket(this);
  const PegRect picture = PegRect::Make(0, 0, static_cast<int16_t>(platform::LcdWidth() - 1),
                                        static_cast<int16_t>(platform::LcdHeight() - 1));
  traceWindow_ = new VFieldGraphWindow(picture, kTrTraceOwnerValue);
  // The window's graph is kept alive while the trace graph is shown.
  keptGraph_ = geom_->GetGraph();
  geom_->graph = nullptr;
  auto* trace = new VFieldGraph;
  geom_->SetGraph(trace);
  trace->view = geom_->World();
  // The view starts from the trace graph's own ranges.
  const OBCDRange x = trace->GetXRange();
  const OBCDRange y = trace->GetYRange();
  geom_->SetWorldRect(OBCDRect(x.low, y.low, x.high, y.high));
  traceMode_ = new VFieldTraceMode(traceWindow_);
  traceWindow_->SetFieldMode(traceMode_);
  temporaryGraph_ = 1;
  geom_->frozen = 1;
  RedrawGraph();
}

void PicturePlotGraphModuleWindow::DropTraceWindow() {
  // The trace mode goes with its window.
  delete traceWindow_;
  traceWindow_ = nullptr;
  traceMode_ = nullptr;
}
