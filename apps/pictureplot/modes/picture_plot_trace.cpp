// The trace set-up and release shared by Picture Plot's plotting windows.
#include "apps/pictureplot/modes/picture_plot_trace.h"

#include <cstdint>

#include "geometry/graph_editing/graph_object_fields.h"
#include "geometry/math/obcd_rect.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/gobject.h"
#include "geometry/objects/type_codes.h"
#include "numbers/obcd_values.h"
#include "plot/fieldgraph/field_cursor_modes.h"
#include "plot/fieldgraph/field_graph.h"
#include "plot/fieldgraph/field_graph_window.h"
#include "plot/fieldgraph/graph_cursor.h"
#include "plot/framework/geom_window.h"
#include "plot/framework/tz_world_window.h"
#include "plot/graphwindow/engine/graph_numeric_guards.h"

namespace {

constexpr uint32_t kTraceOwnerValue = 1;

// The trace graph: a differential equation graph with no equations, its
// function graphs the chart's curves, drawn over the chart it stands in
// for (the chart, kept alive by the window, draws the picture, the points
// and the curves; the function graphs then draw the same curves again).
class PicturePlotTraceGraph : public VFieldGraph {
 public:
  explicit PicturePlotTraceGraph(Graph* chart) : chart_(chart) {}
  void Draw(TZWorldWindow& w) override {
    if (chart_ != nullptr) {
      chart_->SetBackgroundDrawn(0);
      chart_->Draw(w);
    }
    VFieldGraph::Draw(w);
  }

 private:
  Graph* chart_;
};

// The live function curves of the list (regressions and formula curves)
// as the trace graph's function graphs, in their colours.
void AddCurves(VFieldGraph& field, const gob_list& curves) {
  gob_iterator it;
  for (gobject* o = curves.First(it); o != nullptr; o = curves.Next(it)) {
    if (GraphObjectType(o) != gtype::kFunction) continue;
    gobject* copy = BuildGraphObject(gtype::kFunction, GetGraphObjectTexts(o));
    if (copy == nullptr) continue;
    copy->attrB = o->attrB;
    copy->displayFlags = static_cast<uint16_t>(copy->displayFlags | kGraphObjectDrawn);
    field.AddGraphObject(copy);
  }
}

// The trace graph takes the drawing area's world rectangle as its ranges.
void TakeAreaRanges(VFieldGraph& field, const GeomWindow& area) {
  const OBCDRect shown = area.World()->worldRect;
  field.xRange = shown.GetXRange();
  field.UpdateScale();
  field.yRange = shown.GetYRange();
  field.UpdateScale();
}

// The graph's saved view (scales and point) follows the world window.
void KeepViewOf(VFieldGraph& field, const TZWorldWindow& view) {
  field.savedViewScale[0] = view.xPixelsPerUnit;
  field.savedViewScale[1] = view.yPixelsPerUnit;
  field.savedViewOrigin = view.origin;
}

// The auxiliary window's world window takes the trace graph's ranges over
// its own pixels, the drawing area's; the graph's saved view follows.
void MatchTraceView(VFieldGraph& field, VFieldGraphWindow& window) {
  TZWorldWindow& view = *window.World();
  field.ApplyRangesToWindow(view);
  KeepViewOf(field, view);
}

// The trace window's world window renewed and brought into agreement with
// the trace graph: a graph that keeps a view point of its own (two finite
// numbers that differ) has the world window anchored there, its ranges
// mapped onto the window's rectangle (the drawing area's) and taken back;
// any other graph fits the world window to its ranges. Either way the
// graph then keeps the world window's point.
void AgreeOnView(VFieldGraph& field, VFieldGraphWindow& window) {
  window.RenewGraphAttachment();
  TZWorldWindow* view = window.World();
  if (view == nullptr) return;
  const OBCDPoint kept = field.savedViewOrigin;
  if (IsFiniteValue(kept.x) && IsFiniteValue(kept.y) && ObcdNotEqual(kept.x, kept.y) != 0) {
    view->origin = kept;
    view->SetWorldRect(OBCDRect::FromRanges(field.xRange, field.yRange), (field.flags & kGraphEqualScales) != 0);
    field.xRange = view->worldRect.GetXRange();
    field.UpdateScale();
    field.yRange = view->worldRect.GetYRange();
    field.UpdateScale();
  } else {
    field.ApplyRangesToWindow(*view);
  }
  KeepViewOf(field, *view);
}

}  // namespace

PicturePlotTrace StartPicturePlotTrace(GeomWindow& area, const gob_list& curves) {
  PicturePlotTrace trace;
  if (area.World() == nullptr) return trace;
  trace.window = new VFieldGraphWindow(area.client, kTraceOwnerValue);
  trace.window->HideModeCursor();
  // Put in directly: the caller keeps the chart graph alive.
  auto* field = new PicturePlotTraceGraph(area.graph);
  AddCurves(*field, curves);
  field->view = area.World();
  TakeAreaRanges(*field, area);
  area.graph = field;
  trace.window->ShowGraph(field);
  trace.window->RememberOriginalView();
  AgreeOnView(*field, *trace.window);
  trace.mode = new VFieldTraceMode(trace.window);
  trace.window->SetFieldMode(trace.mode);
  // The trace window is not shown: its cursor stands in the drawing area,
  // over the same pixels.
  if (VGraphCursor* cursor = trace.mode->cursor) {
    trace.window->RemoveChild(cursor, false);
    area.AddChild(cursor, false);
  }
  return trace;
}

void ShowPicturePlotTraceCursor(VFieldTraceMode* mode) {
  if (mode != nullptr && mode->cursor != nullptr) mode->cursor->Show();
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
