// The cursor on the graphs that are not functions of x: parametric and
// polar graphs stepped by tθstep from tθmin (a typed t or θ between grid
// values snaps to the grid on the side of the key), functions of y stepped
// two rows a press and stopping at the area's edge, and data graphs stepped
// point by point. None of them scrolls the view.
#include <algorithm>
#include <utility>

#include "guikit/core/peg_message.h"
#include "numbers/comparisons.h"
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "numbers/rounding.h"
#include "plot/graphwindow/cursor/graph_cursor_modes.h"
#include "plot/graphwindow/engine/graph_data_graphs.h"
#include "plot/graphwindow/engine/graph_layer_pixels.h"
#include "plot/graphwindow/engine/graph_numeric_guards.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/graph_window_key_rules.h"
#include "plot/graphwindow/point/graph_point_evaluation.h"
#include "plot/graphwindow/point/stat_graph_data.h"

namespace {

constexpr int32_t kRowStep = 2;
constexpr int32_t kBoxPlotRaise = 2;
constexpr int32_t kHistogramType = 4, kShiftedType = 8, kBoxPlotType = 5, kBoxOutliersType = 6;

// Once a point has been chosen for Tangent or Normal, the handlers below test this before changing
// the graph, and the t and y handlers also before a left or right step, so the sketch stays on its
// graph.
bool SketchFixed(const GraphPointState& p) { return (p.command == kCmdTangent || p.command == kCmdNormal) && p.chosen != 0; }

// The three kind tests exclude one another on the table bit: a table plot of a parametric graph or
// a function of y counts as data. ChangeGraph gets them as filters, so that up and down stay among
// graphs the same key handler can step.
bool IsParamKind(uint32_t flags) { return (flags & kGraphInT) != 0 && (flags & kGraphTable) == 0; }
bool IsOfYKind(uint32_t flags) { return (flags & kGraphFunctionOfY) != 0 && (flags & kGraphTable) == 0; }
bool IsDataKind(uint32_t flags) { return (flags & kGraphTable) != 0; }

// ---- parametric and polar ----

// tθmin + k·tθstep, a value more than 8 decimal places below the step
// taken as 0.
OBCD GridValue(const ViewWindowRecord& view, int32_t k) {
  // The value is computed afresh from k instead of adding the step to the last t, so rounding
  // errors do not pile up over many presses.
  OBCD t = ObcdPlus(view.tmin, ObcdMultiply(ObcdFromInt(k), view.tstep));
  // A sum that should cancel to 0 can leave a tiny remainder, for example with tθmin = -2π and a
  // step of π/12 at k = 24. With a step of 0.1, a remainder of 1E-11 lies ten exponents lower and
  // becomes 0, while 1E-9 is kept.
  if (!ObcdIsZero(t) && !ObcdIsZero(view.tstep) && BcdGetExponent(&t) < BcdGetExponent(&view.tstep) - 8) t = ObcdZero();
  return t;
}

// k of a parameter: the integer part of (t - tθmin) / tθstep + 0.5,
// rounded toward minus infinity.
int32_t StepOf(const ViewWindowRecord& view, const OBCD& t) {
  // Adding one half before rounding down gives the nearest grid step: with tθmin 0 and step 0.5, t
  // = 1.2 gives 2.9 and k = 2, t = 1.3 gives 3.1 and k = 3.
  OBCD q = ObcdPlus(ObcdDivide(ObcdMinus(t, view.tmin), view.tstep), ObcdDivide(ObcdFromInt(1), ObcdFromInt(2)));
  OBCD whole = q;
  BcdIntPart(&whole);
  int32_t k = 0;
  BcdToInt32(&whole, &k);
  // BcdIntPart cuts toward zero, so a negative q with a fraction needs one less: q = -0.5 is cut
  // to 0 and becomes -1.
  if (ObcdLess(q, whole) != 0) --k;
  return k;
}

// Recomputes x, y and value from p.t, then the pixel. On an error code the pixel is not placed
// again, so callers must test the result before showing the readout.
uint32_t EvaluateParam(GraphPlotEngine& engine, GraphPointState& p) {
  const PlotGraphRecord* g = engine.Graph(p.graph);
  if (g == nullptr) return 0;
  if (uint32_t code = EvaluateRecordCurvePoint(*g, p.t, static_cast<uint32_t>(p.element), &p.x, &p.y, &p.value))
    return code;
  PlaceCursorPixel(engine, p);
  return 0;
}

// ---- data graphs ----

int32_t PointCount(const PlotGraphRecord& g) {
  // Table graphs carry their count in the record. For statistics graphs the points are probed from
  // number 1 until one fails, so the cost grows with the data and the numbers must run without
  // gaps.
  if ((g.typeFlags & kGraphStatistics) == 0) return g.count;  // the result matrix's rows
  OBCD x{}, y{};
  int32_t n = 0;
  while (n < 100000 && StatGraphElementValues(g.statistics, n + 1, &x, &y) == 0) ++n;
  return n;
}

// Returns 0 for a table that is no statistics graph or has no summary; 0 matches none of the type
// constants above, so such graphs are placed as plain points.
int32_t StatTypeOf(const PlotGraphRecord& g) {
  StatGraphSummary summary;
  return (g.typeFlags & kGraphStatistics) != 0 && StatGraphSummaryOf(g.statistics, &summary) ? summary.type : 0;
}

// Point pointIndex of the data graph and the cursor on it: box plots sit 2
// pixels above their row, histogram types by their interval to the right.
uint32_t PlaceDataPoint(GraphPlotEngine& engine, GraphPointState& p) {
  const PlotGraphRecord* g = engine.Graph(p.graph);
  if (g == nullptr) return 0;
  const int32_t type = StatTypeOf(*g);
  if (type == kBoxPlotType || type == kBoxOutliersType) {
    StatGraphSummary summary;
    StatGraphSummaryOf(g->statistics, &summary);
    // A box plot works the other way round from the other types: the row is fixed by the record
    // and y is read back from it. The point number plays no part, x being the same summary value
    // for each element.
    p.x = summary.values[2];
    p.row = g->rowBase - kBoxPlotRaise +
            (engine.Window() != nullptr && engine.Window()->IsFullHeight() ? HalfLayoutRowOffset() : 0);
    engine.PixelToWorldY(&p.y, static_cast<uint16_t>(p.row));
    p.outsideCode = static_cast<int32_t>(engine.WorldToPixelX(&p.column, p.x));
    return 0;
  }
  if (uint32_t code = DataGraphPoint(engine, p.graph, p.element, &p.x, &p.y)) return code;
  PlaceCursorPixel(engine, p);
  // This must follow PlaceCursorPixel, whose column it replaces. Just the pixel shifts: with x =
  // 10 and an interval of 5 the cursor stands at the column of 15, while p.x, which the readout
  // works from, stays 10. The outside code is rebuilt for the shifted place.
  if (type == kHistogramType || type == kShiftedType) {
    StatGraphSummary summary;
    StatGraphSummaryOf(g->statistics, &summary);
    p.outsideCode = static_cast<int32_t>(engine.WorldToPixelX(&p.column, ObcdPlus(p.x, summary.interval)) |
                                         engine.WorldToPixelY(&p.row, p.y));
  }
  return 0;
}

}  // namespace

uint32_t PlaceParamCursor(GraphPlotEngine& engine) {
  GraphPointState* point = engine.Point();
  const PlotGraphRecord* g = point != nullptr ? engine.Graph(point->graph) : nullptr;
  if (g == nullptr) return 2;
  GraphPointState& p = *point;
  p.derivativeShown = engine.AxisFlags() & kAxisDerivative;
  TakeGraphKind(p, *g);
  // List-defined graphs number their elements from 1; an element already set is kept, and 0 stands
  // for a graph without a list.
  p.element = (g->typeFlags & kGraphListDefined) != 0 ? (p.element > 0 ? p.element : 1) : 0;
  p.t = engine.ViewWindow().tmin;
  if (uint32_t code = EvaluateParam(engine, p)) return ModeError(code, true);
  // The field holds a graph element during the G-Solve choice; here it carries k between key
  // presses. 0 matches t = tθmin set above.
  p.secondElement = 0;  // k, the step number of the parameter
  return ShowCursorReadout(engine, true);
}

uint32_t ParamCursorKey(GraphPlotEngine& engine, const PegMessage& message) {
  GraphPointState* point = engine.Point();
  GraphWindow* window = engine.Window();
  if (point == nullptr || window == nullptr || message.type != kMsgKey) return 0;
  GraphPointState& p = *point;
  const ViewWindowRecord& view = engine.ViewWindow();
  // With a negative step the parameter runs downward from tθmin, so the comparisons with the grid
  // and the order of the range ends are reversed below.
  const bool negative = ObcdLess(view.tstep, ObcdZero()) != 0;
  int32_t k = p.secondElement;
  const uint16_t key = static_cast<uint16_t>(message.iData);
  if (uint32_t result = 0; ExitOrExe(engine, p, key, true, &result)) return result;
  switch (key) {
    case kModeKeyUp:
    case kModeKeyDown: {
      if (SketchFixed(p)) return 0;
      const uint32_t changed = ChangeGraph(engine, p, key, IsParamKind);
      // Just the answer 1 goes on to evaluate the curve; the others are handed straight back.
      if (changed != 1) return changed;
      OBCD low = view.tmin, high = view.tmax;
      if (negative) std::swap(low, high);
      // The parameter is carried over to the new graph, held inside the range, and k is derived
      // again from it.
      if (ObcdLess(p.t, low) != 0) p.t = low;
      if (ObcdGreater(p.t, high) != 0) p.t = high;
      k = StepOf(view, p.t);
      break;
    }
    case kModeKeyLeft:
    case kModeKeyRight: {
      if (SketchFixed(p)) return 0;
      const OBCD tk = GridValue(view, k);
      const bool equal = BcdCompareEqual(&p.t, &tk) == kBcdRelEqual;
      const bool above = ObcdGreater(p.t, tk) != 0, below = ObcdLess(p.t, tk) != 0;
      // k moves when t is on the grid or already past step k in the key's direction. With tθmin 0,
      // step 0.5 and a typed t of 1.2, k is 2 (t = 1.0): right goes to k = 3 and 1.5, left keeps k
      // = 2 and lands on 1.0.
      if (key == kModeKeyRight && (equal || (!negative && above) || (negative && below))) ++k;
      if (key == kModeKeyLeft && (equal || (!negative && below) || (negative && above))) --k;
      p.t = GridValue(view, k);
      OBCD low = view.tmin, high = view.tmax;
      if (negative) std::swap(low, high);
      if (ObcdLess(p.t, low) != 0) p.t = low;
      if (ObcdGreater(p.t, high) != 0) p.t = high;
      // Needed after the clamp, or k would run on past the end. With a range of 0 to 1.2 and step
      // 0.5, right from 1.0 gives 1.5, held at 1.2 with k = 2; the next left returns to 1.0.
      k = StepOf(view, p.t);
      break;
    }
    case kModeKeyRelayout:
      break;
    default: {
      if (IsPassThroughKey(static_cast<int16_t>(key)) == 0) return 0;
      OBCD low = view.tmin, high = view.tmax;
      if (negative) std::swap(low, high);
      const char* label = (p.graphFlags & kGraphPolar) != 0 ? "\xED\x6E-value:" : "t-value:";
      OBCD t{};
      if (!AskForValue(key, label, low, high, &t)) return engine.Point() != point ? 2 : 0;
      // The point state can be replaced or dropped while the value is being asked for. p refers to
      // the old one, so this test must come before any write to it.
      if (engine.Point() != point) return 2;
      // The typed value is evaluated exactly as entered; k is merely the nearest step, from which
      // the next arrow key finds the grid again.
      p.t = t;
      k = StepOf(view, p.t);
      break;
    }
  }
  // A relayout repeats the evaluation at the same t to find the new pixel; a failure there is
  // passed over without a message.
  if (uint32_t code = EvaluateParam(engine, p)) return key == kModeKeyRelayout ? 0 : ModeError(code, true);
  p.secondElement = k;
  return ShowCursorReadout(engine, true);
}

uint32_t PlaceXofYCursor(GraphPlotEngine& engine) {
  GraphPointState* point = engine.Point();
  PlotGraphRecord* g = point != nullptr ? engine.MutableGraph(point->graph) : nullptr;
  if (g == nullptr) return 2;
  GraphPointState& p = *point;
  p.derivativeShown = engine.AxisFlags() & kAxisDerivative;
  TakeGraphKind(p, *g);
  p.element = (g->typeFlags & kGraphListDefined) != 0 ? (p.element > 0 ? p.element : 1) : 0;
  const PlotArea& area = engine.Area();
  // The start is the middle row of the area, for example row 41 for rows 10 to 73, and y is taken
  // from that row before x is evaluated.
  p.row = area.top + (area.bottom - area.top) / 2;
  engine.PixelToWorldY(&p.y, static_cast<uint16_t>(p.row));
  if (uint32_t code = engine.EvaluateGraphAt(*g, &p.x, p.y, p.element, 0, 0)) return ModeError(code, true);
  PlaceCursorPixel(engine, p);
  return ShowCursorReadout(engine, true);
}

uint32_t XofYCursorKey(GraphPlotEngine& engine, const PegMessage& message) {
  GraphPointState* point = engine.Point();
  GraphWindow* window = engine.Window();
  if (point == nullptr || window == nullptr || message.type != kMsgKey) return 0;
  GraphPointState& p = *point;
  const uint16_t key = static_cast<uint16_t>(message.iData);
  if (uint32_t result = 0; ExitOrExe(engine, p, key, true, &result)) return result;
  switch (key) {
    case kModeKeyUp:
    case kModeKeyDown: {
      if (SketchFixed(p)) return 0;
      const uint32_t changed = ChangeGraph(engine, p, key, IsOfYKind);
      if (changed != 1) return changed;
      break;
    }
    case kModeKeyLeft:
    case kModeKeyRight: {
      if (SketchFixed(p)) return 0;
      // Left moves down, right up; the cursor stops on the edge rows.
      const PlotArea& area = engine.Area();
      OBCD y0{};
      engine.PixelToWorldY(&y0, static_cast<uint16_t>(p.row));
      // From a y that matches its row, left goes from row 40 to 42; from 72 with the bottom edge
      // at 73 it stops at 73. y is then read back from the row reached.
      if (key == kModeKeyLeft && ObcdLess(p.y, y0) == 0) p.row = std::min<int32_t>(p.row + kRowStep, area.bottom);
      if (key == kModeKeyRight && ObcdGreater(p.y, y0) == 0) p.row = std::max<int32_t>(p.row - kRowStep, area.top);
      engine.PixelToWorldY(&p.y, static_cast<uint16_t>(p.row));
      break;
    }
    case kModeKeyRelayout:
      break;
    default:
      if (IsPassThroughKey(static_cast<int16_t>(key)) == 0) return 0;
    {
      OBCD y{};
      if (!AskForValue(key, "y-value:", engine.ViewWindow().ymin, engine.ViewWindow().ymax, &y))
        return engine.Point() != point ? 2 : 0;
      if (engine.Point() != point) return 2;
      p.y = y;
    }
      break;
  }
  // Looked up here, after the switch, because up and down may have changed p.graph; y is kept and
  // x evaluated on the new graph.
  PlotGraphRecord* g = engine.MutableGraph(p.graph);
  if (g == nullptr) return 2;
  if (uint32_t code = engine.EvaluateGraphAt(*g, &p.x, p.y, p.element, 0, 0))
    return key == kModeKeyRelayout ? 0 : ModeError(code, true);
  PlaceCursorPixel(engine, p);
  return ShowCursorReadout(engine, true);
}

uint32_t PlaceDataCursor(GraphPlotEngine& engine) {
  GraphPointState* point = engine.Point();
  const PlotGraphRecord* g = point != nullptr ? engine.Graph(point->graph) : nullptr;
  if (g == nullptr) return 2;
  GraphPointState& p = *point;
  // Taken from the graph's own flags, where the other two cursors use the window's axis setting.
  p.derivativeShown = (g->flags2 & 0x4) != 0 ? 1 : 0;
  TakeGraphKind(p, *g);
  p.element = 1;
  if (uint32_t code = PlaceDataPoint(engine, p)) return ModeError(code, true);
  return ShowCursorReadout(engine, true);
}

uint32_t DataCursorKey(GraphPlotEngine& engine, const PegMessage& message) {
  GraphPointState* point = engine.Point();
  GraphWindow* window = engine.Window();
  if (point == nullptr || window == nullptr) return 0;
  GraphPointState& p = *point;
  if (message.type == kMsgTableLink) {
    // The table's cursor on a function's row: the point of that row on the
    // function's table plot; a cancelled link ends the trace.
    if (p.command != kCmdTableLinkFirst && p.command != kCmdTableLinkSecond) return 0;
    if ((message.Word(1) & 0xFFFF) != 0) return 2;
    // One word carries both numbers as signed halves: 0x00050002 means graph 2, row 5.
    const int32_t graph = static_cast<int16_t>(message.Word(0) & 0xFFFF);
    const int32_t row = static_cast<int16_t>(message.Word(0) >> 16);
    const PlotGraphRecord* linked = engine.Graph(graph);
    if (linked == nullptr || !IsDataKind(linked->typeFlags)) return 0;
    p.graph = graph;
    TakeGraphKind(p, *linked);
    // The lower limit is applied last, so an empty graph still gives point 1: of 8 points, row 12
    // becomes 8 and row 0 becomes 1.
    p.element = std::max(1, std::min(row, PointCount(*linked)));
    if (uint32_t code = PlaceDataPoint(engine, p)) return ModeError(code, true);
    return ShowCursorReadout(engine, true);
  }
  if (message.type != kMsgKey) return 0;
  const uint16_t key = static_cast<uint16_t>(message.iData);
  const PlotGraphRecord* g = engine.Graph(p.graph);
  if (g == nullptr) return 2;
  if (uint32_t result = 0; ExitOrExe(engine, p, key, true, &result)) return result;
  switch (key) {
    case kModeKeyUp:
    case kModeKeyDown: {
      if (SketchFixed(p)) return 0;
      // The point number stays, lowered to the new graph's point count.
      const int32_t kept = p.element;
      const uint32_t changed = ChangeGraph(engine, p, key, IsDataKind);
      if (changed != 1) return changed;
      // The record fetched before the switch belongs to the graph just left, so it must be fetched
      // again before its points are counted.
      g = engine.Graph(p.graph);
      const int32_t count = PointCount(*g);
      p.element = std::max(1, std::min(kept, count));
      break;
    }
    case kModeKeyLeft:
      // Both directions stop at the ends without wrapping; the point is then placed and shown
      // again unchanged.
      if (p.element > 1) --p.element;
      break;
    case kModeKeyRight:
      if (p.element < PointCount(*g)) ++p.element;
      break;
    case kModeKeyRelayout:
      break;
    default:
      return 0;
  }
  if (uint32_t code = PlaceDataPoint(engine, p)) return ModeError(code, true);
  return ShowCursorReadout(engine, true);
}
