// The common frame of the cursor modes: a mode started for a command on the
// first graph that suits it (or a given one), each key handed to the
// handler of the kind of graph under the cursor, a cursor that moved to a
// graph of another kind placed afresh by that kind, and the read-out after
// every placement or move in one fixed order.
#include <memory>

#include "guikit/core/peg_message.h"
#include "plot/graphwindow/cursor/graph_cursor_modes.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/graph_window.h"
#include "system/busy_state.h"
#include "system/messages.h"

namespace {

constexpr uint32_t kRegionGraph = 0x80000;

enum class Kind { kNone, kData, kRegion, kOfX, kInT, kOfY };

// The kind of a graph's flags, tested in the order of the key dispatch.
Kind KindOf(uint32_t flags) {
  if ((flags & kGraphTable) != 0) return Kind::kData;
  if ((flags & kRegionGraph) != 0) return Kind::kRegion;
  if ((flags & (kGraphFunctionOfX | kGraphEvaluatedInX)) != 0) return Kind::kOfX;
  if ((flags & kGraphInT) != 0) return Kind::kInT;
  if ((flags & kGraphFunctionOfY) != 0) return Kind::kOfY;
  return Kind::kNone;
}

uint32_t FlagsUnderCursor(const GraphPlotEngine& engine) {
  const GraphPointState* p = engine.Point();
  const PlotGraphRecord* g = p != nullptr ? engine.Graph(p->graph) : nullptr;
  return g != nullptr ? g->typeFlags : 0;
}

uint32_t Place(GraphPlotEngine& engine, Kind kind, bool showErrors) {
  switch (kind) {
    case Kind::kData: return PlaceDataCursor(engine);
    case Kind::kRegion: return PlaceRegionCursor(engine);
    case Kind::kOfX: return PlaceFunctionCursor(engine, showErrors);
    case Kind::kInT: return PlaceParamCursor(engine);
    case Kind::kOfY: return PlaceXofYCursor(engine);
    default: return 0;
  }
}

bool FormulaShown(const GraphPlotEngine& engine) { return (engine.AxisFlags() & kAxisFormula) != 0; }

}  // namespace

// A negative graph lets the engine choose the first eligible one; otherwise the given index is
// used. Without newRecord an existing point is kept, so fields not reset here, such as the
// integral bounds, carry over from the previous command. Returns 2 when there is no graph to stand
// on, otherwise the result of the placement.
uint32_t StartGraphCursor(GraphPlotEngine& engine, uint32_t command, int32_t graph, bool newRecord, bool showErrors) {
  if (newRecord || engine.Point() == nullptr) engine.SetPoint(std::make_unique<GraphPointState>());
  GraphPointState& p = *engine.Point();
  engine.RemoveAreaBitmap();
  // Until a placement computes the real code, -1 keeps MarkCursorPoint from marking the point.
  p.outsideCode = -1;
  p.chosen = 0;
  p.command = command;
  if (graph < 0) {
    uint32_t found = 0;
    if (engine.FindFirstEligibleGraph(&p.graph, &found) != 0) return 2;
  } else {
    p.graph = graph;
  }
  const PlotGraphRecord* g = engine.Graph(p.graph);
  if (g == nullptr) return 2;
  // Point 1 of a data graph, element 1 of a list or two-valued graph.
  p.element = (g->typeFlags & (kGraphTable | kGraphListDefined | kGraphEvaluatedInX)) != 0 ? 1 : 0;
  TakeGraphKind(p, *g);
  shell::BusyBegin();
  const uint32_t result = Place(engine, KindOf(g->typeFlags), showErrors);
  // The point is fetched again and tested, because the reference taken above is only good while
  // the engine still holds that point.
  if (FormulaShown(engine) && engine.Point() != nullptr) engine.ShowGraphFormula(engine.Point()->graph);
  return result;
}

uint32_t StartSketchCursor(GraphPlotEngine& engine, uint32_t command, bool newRecord, bool showErrors) {
  // This has to come first: the layer is picked from the outgoing point's command, which the calls
  // below replace.
  ClearSketchOverlay(engine);
  if (command == kCmdTangent || command == kCmdNormal || command == kCmdCalculusTangent ||
      command == kCmdCalculusTangentLine)
    return StartGraphCursor(engine, command, -1, newRecord, showErrors);
  if (command != kCmdInverse) return 0;
  // The inverse sketch starts from a fresh point whatever newRecord says, and the command is in it
  // before SelectGraphForCommand runs.
  auto point = std::make_unique<GraphPointState>();
  point->command = command;
  engine.SetPoint(std::move(point));
  // The inverse sketch: the graph chosen as for G-Solve, then drawn.
  const uint32_t chosen = SelectGraphForCommand(engine);
  // Answers 1 and 2 end the mode with 2. Answer 0 leaves the window in its selecting state and
  // draws nothing yet; any other answer goes straight to drawing, which gives 5 when done and 2
  // when it fails.
  if (chosen == 1 || chosen == 2) return 2;
  GraphWindow* window = engine.Window();
  if (chosen == 0) {
    if (window != nullptr) window->SetStateCode(kStateSelecting);
    return 0;
  }
  return DrawInverseGraph(engine) != 0 ? 2 : 5;
}

// The handler is chosen by the graph the cursor is on before the key is applied. A result of 7
// means the key moved the cursor to a graph that handler cannot serve.
uint32_t TraceKey(GraphPlotEngine& engine, const PegMessage& message, bool showErrors) {
  shell::BusyBegin();
  uint32_t result = 0;
  switch (KindOf(FlagsUnderCursor(engine))) {
    case Kind::kData: result = DataCursorKey(engine, message); break;
    case Kind::kRegion: result = RegionCursorKey(engine, message); break;
    case Kind::kOfX: result = FunctionCursorKey(engine, message, showErrors); break;
    case Kind::kInT: result = ParamCursorKey(engine, message); break;
    case Kind::kOfY: result = XofYCursorKey(engine, message); break;
    default: return 0;
  }
  if (result != 7) return result;
  // The flags are read again since the cursor now stands on the new graph. For example, Down from
  // a function of x to a function of y returns 7 from FunctionCursorKey, and KindOf then gives
  // kOfY, so PlaceXofYCursor runs. A function of x placed here shows its errors even if showErrors
  // is false.
  return Place(engine, KindOf(FlagsUnderCursor(engine)), true);
}

uint32_t ShowCursorReadout(GraphPlotEngine& engine, bool showErrors) {
  GraphPointState* point = engine.Point();
  const PlotGraphRecord* g = point != nullptr ? engine.Graph(point->graph) : nullptr;
  if (g == nullptr) return 0;
  GraphPointState& p = *point;
  const uint32_t flags = g->typeFlags;
  if ((engine.AxisFlags() & kAxisCoordinates) != 0) {
    if (p.derivativeShown != 0 || p.command == kCmdCalculusTangentLine) {
      // The derivative is computed before the value fields are created. A failure returns at once,
      // so neither the fields nor the lines, label and cursor symbol below are updated.
      if (uint32_t code = engine.ComputeDerivativeForGraph(p.graph, p, p.element)) {
        if (!showErrors) return code;
        shell::ShowErrorBox(static_cast<int32_t>(code), 0);
        return 2;
      }
    }
    engine.CreateValueFields(p);
    engine.SetValueFieldLabels(p);
  }
  if ((p.command == kCmdTangent || p.command == kCmdNormal || p.command == kCmdCalculusTangentLine) &&
      (flags & kGraphEvaluatedInX) == 0) {
    // The derivative is needed for the line even when coordinates are switched off. Its failure
    // here is silent and only skips the line; a failed ShowTraceTangent clears the sketch layer,
    // and the read-out continues in both cases.
    if (engine.ComputeDerivativeForGraph(p.graph, p, p.element) == 0 && ShowTraceTangent(engine, p) != 0)
      ClearSketchOverlay(engine);
  }
  if (FormulaShown(engine)) engine.ShowGraphFormula(p.graph);
  if ((flags & kNoAuxiliaryLines) != 0) engine.RemoveAuxiliaryLines();
  else engine.PlaceAuxiliaryLines();
  // There are three cases: the label is removed, left untouched when the graph has kSuppliedLabel,
  // or written from the point.
  if ((flags & kNoCoordinatesLabel) != 0) engine.RemoveCoordinateLabel();
  else if ((flags & kSuppliedLabel) == 0) engine.ShowPointCoordinates();
  if ((flags & (kNoCursorSymbol | kMarkerLine)) == 0) engine.ShowGraphCursor(0);
  return 0;
}
