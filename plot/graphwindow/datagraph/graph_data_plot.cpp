// The graphs made of data points, drawn point by point: the statistics
// graphs of a Statistics setting (scatter and line plots, histogram bars,
// box plots), the points of the function table's result "FResult" and of
// the sequence table's result "SqResult". A function-table plot drawn with
// its function (G-Connect) has the curve drawn first, a parametric one over
// the table's range FStart..FEnd where that reaches beyond the View
// Window's. The table window's G-Connect and G-Plot fill the graph list
// with the table's functions and draw them.
#include <memory>
#include <string>

#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "platform/break_poll.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/engine/graph_data_graphs.h"
#include "plot/graphwindow/engine/graph_numeric_guards.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/engine/graph_sweep_curve.h"
#include "plot/graphwindow/cursor/graph_table_link.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/point/graph_point_evaluation.h"
#include "plot/graphwindow/point/graph_record_making.h"
#include "plot/graphwindow/point/stat_graph_data.h"
#include "storage/memory/element_variables.h"
#include "system/messages.h"
#include "system/setup_flags.h"
#include "system/system_settings.h"

namespace {

constexpr char kFunctionResult[] = "\xe4\x2f";  // FResult
constexpr char kSequenceResult[] = "\xe4\x47";  // SqResult
constexpr char kTableStart[] = "\xe4\x2c";      // FStart
constexpr char kTableEnd[] = "\xe4\x2d";        // FEnd
constexpr int32_t kKindCurveAndPoints = 20, kKindSequence = 22, kKindBoxPlot = 5, kKindBoxOutliers = 6,
                  kKindHistogram = 4, kKindShifted = 8;
constexpr uint32_t kJoinPoints = 0x2, kWideLayout = 0x4, kSequenceConnected = 0x1;
constexpr uint32_t kDomain = 16, kNoItemsChecked = 49;
constexpr int32_t kMaxStatPoints = 100000;

bool IsSequenceRecord(const PlotGraphRecord& g) { return g.typeByte >= 9 && g.typeByte <= 11; }

// The data kind of a record: a statistics graph's type (0 without data),
// 22 for a sequence, else the table plot's mark kind (20 or 21).
int32_t DataKindOf(const PlotGraphRecord& g) {
  // The statistics flag is tested first, then the sequence types, because the mark style is read
  // as a kind only for the records left over.
  if ((g.typeFlags & kGraphStatistics) != 0) {
    StatGraphSummary summary;
    return StatGraphSummaryOf(g.statistics, &summary) ? summary.type : 0;
  }
  if (IsSequenceRecord(g)) return kKindSequence;
  return g.markStyle;
}

// A matrix whose size cannot be read counts as having 0 rows, so a missing result looks like an
// empty one.
int32_t ResultRows(const char* name) {
  uint16_t rows = 0, columns = 0;
  if (McsGetMatrixSize("system", name, nullptr, nullptr, nullptr, &rows, &columns) != 0) return 0;
  return rows;
}

// Element (row, column) of a result matrix, both counted from 1.
uint32_t ResultElement(const char* name, uint32_t row, uint32_t column, OBCD* out) {
  // Row and column must be at least 1: the subtraction is unsigned, and 0 would wrap to a huge
  // index.
  return ReadMatrixElementNumber("system", name, row - 1, column - 1, out);
}

// Point i of a table plot from the result matrix by the record's place e
// in the graph list and its layout bits; xc and yc written.
uint32_t TablePoint(const PlotGraphRecord& g, int32_t e, int32_t i, OBCD* x, OBCD* y) {
  const uint32_t row = static_cast<uint32_t>(i);
  const bool wide = (g.flags2 & kWideLayout) != 0;
  uint32_t code = 0;
  if (IsSequenceRecord(g)) {
    code = ResultElement(kSequenceResult, row, 1, x);
    if (code == 0) code = ResultElement(kSequenceResult, row, static_cast<uint32_t>(e + 2), y);
  } else if ((g.typeFlags & kGraphParametric) != 0) {
    // Each parametric graph has its x and y side by side. For e = 1 they are columns 4 and 5 in
    // the narrow layout, 7 and 8 in the wide one.
    const uint32_t column = static_cast<uint32_t>(wide ? 5 * e + 2 : 2 * e + 2);
    code = ResultElement(kFunctionResult, row, column, x);
    if (code == 0) code = ResultElement(kFunctionResult, row, column + 1, y);
  } else {
    const bool polar = (g.typeFlags & kGraphPolar) != 0;
    // Column 1 is shared by all graphs, and each graph's values start at column 2. For e = 1 the
    // value is in column 3 when narrow, and when wide in column 5 for a polar graph or 4 for the
    // others. The graph list must therefore keep the order of the table's columns.
    const uint32_t column = static_cast<uint32_t>(polar ? (wide ? 3 * e + 2 : e + 2) : (wide ? 2 * e + 2 : e + 2));
    OBCD first{}, value{};
    code = ResultElement(kFunctionResult, row, 1, &first);
    if (code == 0) code = ResultElement(kFunctionResult, row, column, &value);
    if (code != 0) return code;
    if (polar) {
      // For a polar graph the shared first column is the angle and the graph's own column the
      // radius.
      PolarToRectangular(x, y, value, first);
    } else if ((g.typeFlags & kGraphFunctionOfY) != 0) {
      *x = value;
      *y = first;
    } else {
      *x = first;
      *y = value;
    }
  }
  if (code != 0) return code;
  // Reading a table point has a side effect: the cursor variables hold the last point read, in a
  // measuring pass too.
  WriteCursorVariable(kCursorX, *x);
  WriteCursorVariable(kCursorY, *y);
  return 0;
}

// The parameter range widened to the table's FStart..FEnd.
void WidenParameterRange(GraphPlotEngine& engine) {
  // Each end moves only outwards: a view of 0 to 6 with a table of -1 to 4 gives -1 to 6. An end
  // that is unreadable or not finite is ignored. The engine's own view record is changed, so
  // PrepareViewAgain must follow.
  OBCD start{}, end{};
  ViewWindowRecord& view = engine.ViewWindow();
  if (shell::ReadSystemValue(kTableStart, start.b) == 0 && IsFiniteValue(start) && ObcdLess(start, view.tmin) != 0)
    view.tmin = start;
  if (shell::ReadSystemValue(kTableEnd, end.b) == 0 && IsFiniteValue(end) && ObcdGreater(end, view.tmax) != 0)
    view.tmax = end;
}

// The View Window of the drawing mapping again (the widened range gone).
void PrepareViewAgain(GraphPlotEngine& engine) {
  // Loaded into a local record first, so a failed load cannot leave the engine with a half-filled
  // view.
  ViewWindowRecord view;
  if (engine.LoadViewWindow(view, true) == 0) engine.ViewWindow() = view;
}

bool Measuring(const GraphPlotEngine& engine) { return (engine.DrawingFlags() & kDrawMeasuring) != 0; }

// The curve of a G-Connect table plot.
uint32_t PlotTableFunction(GraphPlotEngine& engine, int32_t graph) {
  // The record is not tested for null; PlotDataGraph has already done so for the same index.
  const PlotGraphRecord* g = engine.Graph(graph);
  if ((g->typeFlags & kGraphFunctionOfX) != 0) return engine.PlotYFunction(graph);
  if ((g->typeFlags & kGraphFunctionOfY) != 0) return engine.PlotXFunction(graph);
  if ((g->typeFlags & kGraphInT) == 0) return 0;
  WidenParameterRange(engine);
  const uint32_t code = engine.PlotOneGraphInT(graph);
  // The view is loaded again before the code is returned, so a failed plot does not skip it.
  PrepareViewAgain(engine);
  return code;
}

}  // namespace

// A missing record or a statistics graph without data is no error and returns 0. A Break or an
// unreadable point also ends the graph with 0, keeping what is drawn so far; 4 means the room for
// trace points ran out.
uint32_t PlotDataGraph(GraphPlotEngine& engine, int32_t graph) {
  PlotGraphRecord* g = engine.MutableGraph(graph);
  if (g == nullptr) return 0;
  const int32_t kind = DataKindOf(*g);
  const bool measuring = Measuring(engine);
  // The curve goes first so that the point marks lie on top of it; if it fails, no points are
  // drawn.
  if (kind == kKindCurveAndPoints && !measuring)
    if (uint32_t code = PlotTableFunction(engine, graph)) return code;
  if (kind == kKindBoxPlot || kind == kKindBoxOutliers) {
    if (!measuring) engine.DrawBoxPlot(graph);
    return 0;
  }
  const bool statistics = (g->typeFlags & kGraphStatistics) != 0;
  if (statistics && kind == 0) return 0;
  StatGraphSummary summary;
  if (statistics) StatGraphSummaryOf(g->statistics, &summary);
  int32_t count = 0;
  if (statistics) {
    // The number of statistics points is found by reading elements until one fails; the values
    // read here are thrown away.
    OBCD x{}, y{};
    while (count < kMaxStatPoints && StatGraphElementValues(g->statistics, count + 1, &x, &y) == 0) ++count;
  } else {
    count = ResultRows(IsSequenceRecord(*g) ? kSequenceResult : kFunctionResult);
  }
  // The trace points of the record, where the pool has room for them.
  PointRoom room;
  // Failing to get room is not an error: the graph is still drawn, only without recorded trace
  // points.
  const bool recording = engine.ReservePointRoom(&room, static_cast<uint32_t>(count) + 1) == 0;
  if (recording) {
    g->pointFirst = room.first;
    g->pointCapacity = static_cast<int32_t>(room.size);
    g->pointCurves = 1;
  }
  // The second bit joins the points of any record; the first bit does so only for sequences.
  const bool join = (g->flags2 & kJoinPoints) != 0 || (IsSequenceRecord(*g) && (g->flags2 & kSequenceConnected) != 0);
  const int32_t style = g->pointStyle != 0 ? g->pointStyle : g->lineStyle;
  const uint16_t mark = static_cast<uint16_t>(g->markStyle);
  int32_t lastColumn = 0, lastRow = 0;
  // Starting as outside keeps the first point from being joined to pixel (0, 0).
  uint32_t lastCode = kOutsideXNotFinite;
  uint32_t result = 0;
  // Break is polled from the second point on, so the first is always attempted.
  for (int32_t i = 1; i <= count; ++i) {
    // A Break ends a long data graph quietly.
    if (i > 1 && platform::PollCalculationBreak() != 0) break;
    OBCD x{}, y{};
    const uint32_t read = DataGraphPoint(engine, graph, i, &x, &y);
    if (read != 0) break;
    // Moves the point one interval to the right: with interval 5, x = 10 is drawn at 15.
    if (kind == kKindShifted) x = ObcdPlus(x, summary.interval);
    int32_t column = 0, row = 0;
    const bool finite = IsFiniteValue(x) && IsFiniteValue(y);
    // A point that is not finite keeps this code and is never converted to pixels.
    uint32_t code = kOutsideXNotFinite | kOutsideYNotFinite;
    // The bitwise operator matters: both conversions must run, since row is needed even when the
    // column is outside.
    if (finite) code = engine.WorldToPixelX(&column, x) | engine.WorldToPixelY(&row, y);
    if (measuring) {
      if (finite) engine.TrackPointRange(x, y, 0);
    } else if (kind == kKindHistogram) {
      int32_t right = 0;
      // A bar reaches from x to x plus twice the interval, so the interval is half the bar's
      // width: x = 10 with interval 5 ends at 20.
      const OBCD edge = ObcdPlus(x, ObcdMultiply(ObcdFromInt(2), summary.interval));
      const uint32_t rightCode = engine.WorldToPixelX(&right, edge);
      engine.FillBarToAxis(column, row, code, right, rightCode, g->colour);
    } else if (code == kOutsideNone) {
      engine.PlotStatMark(column, row, mark, g->colour);
      if (join) {
        // A segment is drawn only when both of its ends are inside; a point whose predecessor was
        // outside gets a single styled dot.
        if (lastCode == kOutsideNone) engine.DrawLine(lastColumn, lastRow, column, row, g->colour, style);
        else engine.PlotStyledPoint(column, row, style, g->colour);
      }
      if (recording && engine.AppendPointIfNew(room, column, row, code) != 0) {
        result = 4;
        break;
      }
    }
    // Kept for skipped points as well, so an undefined point between two good ones leaves a gap
    // instead of a line across it.
    lastColumn = column;
    lastRow = row;
    lastCode = code;
  }
  // Every early end of the loop is a break, not a return, so the room is closed in all cases.
  if (recording) engine.CloseRoom(room);
  return result;
}

// The index i counts from 1. For a table graph the graph's index also selects its columns in the
// result matrix.
uint32_t DataGraphPoint(GraphPlotEngine& engine, int32_t graph, int32_t i, OBCD* x, OBCD* y) {
  const PlotGraphRecord* g = engine.Graph(graph);
  if (g == nullptr) return 4;
  if ((g->typeFlags & kGraphStatistics) != 0) return engine.StatGraphPointValues(graph, i, x, y);
  return TablePoint(*g, graph, i, x, y);
}

uint32_t PlotAllDataGraphs(GraphPlotEngine& engine) {
  const int32_t count = engine.GraphCount();
  if (count == 0) return 0;
  // The first record's kind decides for the whole list whether curves are drawn; an empty list has
  // already returned, so record 0 exists.
  const PlotGraphRecord* firstRecord = engine.Graph(0);
  if ((firstRecord->typeFlags & kGraphTable) != 0 && DataKindOf(*firstRecord) == kKindCurveAndPoints &&
      !Measuring(engine)) {
    // The functions themselves first, all of a kind together.
    WidenParameterRange(engine);
    uint32_t code = engine.PlotFunctionsOfX(0xFFFF, kGraphEvaluatedInX);
    if (code == 0) code = engine.PlotGraphsInT(kGraphEvaluatedInX);
    if (code == 0) code = engine.PlotFunctionsOfY(kGraphEvaluatedInX, 0);
    // The mask picks records evaluated in X that do not carry the table flag.
    for (int32_t i = 0; i < count && code == 0; ++i)
      if ((engine.Graph(i)->typeFlags & (kGraphTable | kGraphEvaluatedInX)) == kGraphEvaluatedInX)
        code = PlotTwoValuedGraph(engine, i);
    // The widened range has to last through all the curve passes, and it is undone before a
    // failure is returned.
    PrepareViewAgain(engine);
    if (code != 0) return code;
  }
  for (int32_t i = 0; i < count; ++i) {
    const PlotGraphRecord* g = engine.Graph(i);
    if ((g->typeFlags & kGraphTable) == 0) continue;
    if (uint32_t code = PlotDataGraph(engine, i)) return code;
  }
  return 0;
}

uint32_t DrawTableGraphs(GraphPlotEngine& engine, int32_t connect, uint8_t cursorFlag) {
  // Tested before the graph list is cleared, so an empty table leaves the graphs already drawn in
  // place.
  if (ResultRows(kFunctionResult) == 0) {
    shell::ShowErrorBox(static_cast<int32_t>(kDomain), 0);
    return 1;
  }
  // Setting values 0 to 3 give types 3123 to 3126; any other ends in the default case, with no
  // message and the list untouched.
  const uint16_t tableType = static_cast<uint16_t>(3123 + shell::GetSetupFlag(31));
  uint32_t flags = 0;
  switch (tableType) {
    case 3123: flags = 0x400908; break;
    case 3124: flags = 0x400C09; break;
    case 3125: flags = 0x400C0A; break;
    case 3126: flags = 0x400A08; break;
    default: return 1;
  }
  engine.ClearDrawnGraphs();
  const int32_t sheet = GetCurrentGraphSheet();
  for (int32_t n = 1; n <= kGraphsPerSheet; ++n) {
    std::string text, second;
    GraphFunctionInfo info;
    // Function numbers run on from sheet to sheet: sheet 0 starts at 1, sheet 1 at kGraphsPerSheet
    // + 1.
    const int32_t number = n + kGraphsPerSheet * sheet;
    // Only selected functions of the table's own type are added, in ascending number. Their place
    // in the list is what TablePoint later turns into a column, so this order and filter must
    // match the table's.
    if (!FindGraphFunctionByNumber(number, &text, &second, &info) || info.selected == 0 || info.typeCode != tableType)
      continue;
    // A parametric graph needs both of its texts; with the second one empty it is passed over.
    if (tableType == 3124 && second.empty()) continue;
    auto record = std::make_unique<PlotGraphRecord>();
    if (tableType == 3124)
      engine.InitParametricTextRecord(*record, connect != 0, flags, text, second, number, info.lineStyle, info.colour,
                                      cursorFlag != 0);
    else
      engine.InitTextGraphRecord(*record, connect != 0, flags, text, number, info.lineStyle, info.colour,
                                 cursorFlag != 0);
    engine.AddDrawnGraph(std::move(record));
  }
  // By now the old list is gone, so this error leaves no graphs in it.
  if (engine.GraphCount() == 0) {
    shell::ShowErrorBox(static_cast<int32_t>(kNoItemsChecked), 0);
    return 1;
  }
  engine.ClearResultMarks();
  const uint32_t code = engine.RedrawGraphWindow();
  if (code != 0) shell::ShowErrorBox(static_cast<int32_t>(code), 0);
  return code;
}
