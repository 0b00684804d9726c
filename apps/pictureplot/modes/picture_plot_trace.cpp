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

}  // namespace

PicturePlotTrace StartPicturePlotTrace(GeomWindow& area) {
  PicturePlotTrace trace;
  if (area.World() == nullptr) return trace;
  trace.window = new VFieldGraphWindow(area.client, kTraceOwnerValue);
  trace.window->HideModeCursor();
  auto* field = new VFieldGraph();
  field->view = area.World();
  const OBCDRect shown = area.World()->worldRect;
  field->xRange = shown.GetXRange();
  field->UpdateScale();
  field->yRange = shown.GetYRange();
  field->UpdateScale();
  area.graph = field;
  trace.window->ShowGraph(field);
  trace.window->RememberOriginalView();
  // The auxiliary window's world window takes the same rectangle over the
  // same pixels as the drawing area's.
  TZWorldWindow& view = *trace.window->World();
  field->ApplyRangesToWindow(view);
  field->savedViewScale[0] = view.xPixelsPerUnit;
  field->savedViewScale[1] = view.yPixelsPerUnit;
  field->savedViewOrigin = view.origin;
  trace.mode = new VFieldTraceMode(trace.window);
  trace.window->SetFieldMode(trace.mode);
  return trace;
}

void ReleasePicturePlotTraceWindow(VFieldGraphWindow*& window) {
  if (window == nullptr) return;
  window->HideModeCursor();
  window->ShowGraph(nullptr);
  // The trace mode goes with its window.
  delete window;
  window = nullptr;
}
