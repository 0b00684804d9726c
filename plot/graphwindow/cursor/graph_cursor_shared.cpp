// The pieces the cursor handlers of every graph kind share: errors shown or
// returned, the sketch overlay cleared, the point marked, a typed value
// asked for within its range, and EXE on Tangent or Normal.
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "plot/graphwindow/cursor/graph_cursor_modes.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/engine/graph_numeric_guards.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/cursor/graph_table_link.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/graph_window.h"
#include "system/messages.h"

namespace {

constexpr uint32_t kDomainCode = 16;
constexpr uint16_t kOkButton = 1002;

}  // namespace

// With showErrors off the caller gets the code itself and nothing is displayed. With it on the box
// is shown here and the code becomes 2, the result Esc also gives in ExitOrExe.
uint32_t ModeError(uint32_t code, bool showErrors) {
  if (!showErrors) return code;
  shell::ShowErrorBox(static_cast<int32_t>(code), 0);
  return 2;
}

void TakeGraphKind(GraphPointState& point, const PlotGraphRecord& graph) {
  point.graphFlags = graph.typeFlags;
  point.displayKind = graph.displayKind;
}

// The step is found by comparing graph and element before and after SelectNextGraph, so p has to
// be the point the engine moves. Going from element 1 to 2 of one graph counts as a change too.
// Returns 0 when nothing moved, 1 when the same handler can go on, 7 for a missing graph or one of
// another kind; on 7 p still holds the old graph's flags.
uint32_t ChangeGraph(GraphPlotEngine& engine, GraphPointState& p, uint16_t key, bool (*sameKind)(uint32_t)) {
  const int32_t graph = p.graph, element = p.element;
  engine.SelectNextGraph(key);
  if (p.graph == graph && p.element == element) return 0;
  if (GraphWindow* window = engine.Window()) window->ClearTextLine();
  const PlotGraphRecord* g = engine.Graph(p.graph);
  if (g == nullptr || !sameKind(g->typeFlags)) return 7;
  TakeGraphKind(p, *g);
  return 1;
}

void ClearSketchOverlay(GraphPlotEngine& engine) {
  GraphWindow* window = engine.Window();
  if (window == nullptr || window->BitmapWindow() == nullptr) return;
  const GraphPointState* p = engine.Point();
  // The layer follows the command still held by the point, so a caller has to clear before it
  // stores a new command; without a point it is layer 3.
  const bool second = p != nullptr && (p->command == kCmdCalculusTangent || p->command == kCmdCalculusTangentLine);
  window->BitmapWindow()->ClearLayer(second ? GraphBitmapWindow::kLayer6 : GraphBitmapWindow::kLayer3);
}

void MarkCursorPoint(GraphPlotEngine& engine, const GraphPointState& point) {
  const PlotGraphRecord* g = engine.Graph(point.graph);
  if (g == nullptr || (g->typeFlags & kResultsNotMarked) != 0 || point.outsideCode != 0) return;
  if (engine.AddResultMark(point) == 0 && engine.Window() != nullptr) engine.Window()->DrawResultMarks();
}

// Both limits are themselves accepted. The value is written only when the result is true, so a
// cancelled entry leaves the caller's number as it was.
bool AskForValue(uint16_t firstKey, const char* label, const OBCD& low, const OBCD& high, OBCD* value) {
  for (;;) {
    OBCD typed{};
    if (RunGraphInputNumbers("Enter Value", label, &typed, nullptr, nullptr, 0, 0, firstKey) != kOkButton) return false;
    if (IsFiniteValue(typed) && ObcdLess(typed, low) == 0 && ObcdGreater(typed, high) == 0) {
      *value = typed;
      return true;
    }
    shell::ShowErrorBox(static_cast<int32_t>(kDomainCode), 0);
    // The key that opened the entry goes to the first dialog only; a repeat after the error box
    // starts with none.
    firstKey = 0;
  }
}

// The return value tells whether the key was handled here, and result carries the code for it: 2
// for Esc, 0 for EXE unless FixTangentOrNormal gives another.
bool ExitOrExe(GraphPlotEngine& engine, GraphPointState& point, uint16_t key, bool showErrors, uint32_t* result) {
  *result = 0;
  if (key == kModeKeyEsc) {
    ClearSketchOverlay(engine);
    if (GraphWindow* window = engine.Window()) window->ClearTextLine();
    *result = 2;
    return true;
  }
  if (key != kModeKeyExe) return false;
  if (point.command == kCmdTrace) MarkCursorPoint(engine, point);
  else if (point.command == kCmdTangent || point.command == kCmdNormal)
    *result = FixTangentOrNormal(engine, point, showErrors);
  else NotifyTableOfPoint(engine, point.x, 0);  // a linked table follows
  return true;
}

uint32_t FixTangentOrNormal(GraphPlotEngine& engine, GraphPointState& point, bool showErrors) {
  if (uint32_t code = engine.ComputeDerivativeForGraph(point.graph, point, point.element))
    return ModeError(code, showErrors);
  uint32_t failed = 0;
  if (DrawTangentOrNormal(engine, point, &failed) != 0) return 3;
  if (point.stepToggle == 0) MarkCursorPoint(engine, point);
  return 0;
}

void PlaceCursorPixel(GraphPlotEngine& engine, GraphPointState& point) {
  // If either coordinate is not finite, both bits stay set and column and row keep their old
  // values. An outsideCode of 0 is what MarkCursorPoint requires.
  uint32_t outside = kOutsideXNotFinite | kOutsideYNotFinite;
  if (IsFiniteValue(point.x) && IsFiniteValue(point.y))
    outside = engine.WorldToPixelX(&point.column, point.x) | engine.WorldToPixelY(&point.row, point.y);
  point.outsideCode = static_cast<int32_t>(outside);
}
