// The trace set-up and release shared by Picture Plot's plotting windows.
#include "apps/pictureplot/modes/picture_plot_trace.h"

#include <cstdint>

#include "geometry/math/obcd_rect.h"
#include "plot/fieldgraph/field_cursor_modes.h"
#include "plot/fieldgraph/field_graph.h"
#include "plot/fieldgraph/field_graph_window.h"
#include "plot/framework/geom_window.h"
#include "plot/framework/tz_world_window.h"

namespace {

constexpr uint32_t kTraceOwnerValue = 1;

// The trace graph takes the drawing area's world rectangle as its ranges.
void TakeAreaRanges(VFieldGraph& field, const GeomWindow& area) {
  const OBCDRect shown = area.World()->worldRect;
  field.xRange = shown.GetXRange();
  field.UpdateScale();
  field.yRange = shown.GetYRange();
  field.UpdateScale();
}

// The auxiliary window's world window takes the trace graph's ranges over
// its own pixels, the drawing area's; the graph's saved view follows.
void MatchTraceView(VFieldGraph& field, VFieldGraphWindow& window) {
  TZWorldWindow& view = *window.World();
  field.ApplyRangesToWindow(view);
  field.savedViewScale[0] = view.xPixelsPerUnit;
  field.savedViewScale[1] = view.yPixelsPerUnit;
  field.savedViewOrigin = view.origin;
}

}  // namespace

PicturePlotTrace StartPicturePlotTrace(GeomWindow& area) {
  PicturePlotTrace trace;
  if (area.World() == nullptr) return trace;
  trace.window = new VFieldGraphWindow(area.client, kTraceOwnerValue);
  trace.window->HideModeCursor();
  // Put in directly: the caller keeps the chart graph alive.
  auto* field = new VFieldGraph();
  field->view = area.World();
  TakeAreaRanges(*field, area);
  area.graph = field;
  trace.window->ShowGraph(field);
  trace.window->RememberOriginalView();
  MatchTraceView(*field, *trace.window);
  trace.mode = new VFieldTraceMode(trace.window);
  trace.window->SetFieldMode(trace.mode);
  return trace;
}

void KeepPicturePlotTraceOver(VFieldGraphWindow* window, const GeomWindow& area) {
  VFieldGraph* field = window != nullptr ? window->FieldGraph() : nullptr;
  if (field == nullptr || area.World() == nullptr) return;
  if (!(window->outer == area.client)) window->Resize(area.client);
  TakeAreaRanges(*field, area);
  MatchTraceView(*field, *window);
}

void ReleasePicturePlotTraceWindow(VFieldGraphWindow*& window) {
  if (window == nullptr) return;
  window->HideModeCursor();
  window->ShowGraph(nullptr);
  // The trace mode goes with its window.
  delete window;
  window = nullptr;
}
