/*
 * Runs the chart lines of a command session against a small state that outlives each line. A
 * `chart` line builds a graph over the caller's data, and later lines query it, pick on it, drag
 * it or fit curves to it. The `box` and `hist` lines keep data objects of their own, which
 * `outlier`, `setbins` and `bins` then read without needing a chart. Curves are numbered by their
 * place in the state's object list, which the graph is also given. Results go out as text, and the
 * return value says whether the line was taken.
 */
#include "tools/qvprobe/chart_graph_ops.h"

#include <cstddef>
#include <string>
#include <vector>

#include "geometry/objects/gob_list.h"
#include "mathml/unicode_converter.h"
#include "numbers/obcd_text.h"
#include "numbers/obcd_values.h"
#include "plot/charts/data/box_whisker_calc_graph_data.h"
#include "plot/charts/data/calc_graph_selection.h"
#include "plot/charts/data/histogram_calc_graph_data.h"
#include "plot/charts/data/pie_calc_graph_data.h"
#include "plot/charts/data/spread_graph_data.h"
#include "plot/charts/data/stacked_calc_graph_data.h"
#include "plot/charts/graphs/box_whisker_calc_graph.h"
#include "plot/charts/graphs/column_calc_graph.h"
#include "plot/charts/graphs/histogram_calc_graph.h"
#include "plot/charts/graphs/line_calc_graph.h"
#include "plot/charts/graphs/pie_calc_graph.h"
#include "plot/charts/regression/regression_function.h"
#include "sheet/model/sheet_data_cell.h"
#include "system/setup_flags.h"

namespace {

std::string GraphNum(const OBCD& x) {
  char text[48];
  BcdToText(&x, text, sizeof text);
  return text;
}
std::string GraphUtf8(const QVString& s) { return Utf8FromCalcText(s.Text()); }

bool GraphDec(const std::string& w, OBCD* out) { return BcdFromText(w, out); }

// Base 0 lets the prefix choose the radix: "0x10" gives 16 and "010" gives 8. Trailing characters
// fail the length check, so "12x" is refused, but out already holds 12 by then. Empty and
// out-of-range words make stoi throw and also come back as false.
bool GraphInt(const std::string& w, int32_t* out) {
  try {
    size_t used = 0;
    *out = std::stoi(w, &used, 0);
    return used == w.size();
  } catch (...) {
    return false;
  }
}

// The display text of the selected point's cell.
std::string SelectedCell(CalcGraph& chart) {
  int32_t p = 0, s = 0;
  // No selected point, base data that is not a spread, and a cell that holds no data all give the
  // same bare "cell=".
  if (!chart.GetSelectedPoint(p, s)) return "cell=";
  CalcGraphDataRef base;
  chart.GetData()->GetBaseData(base);
  auto* sheet = dynamic_cast<SpreadGraphData*>(base.Get());
  const SheetCell* cell = sheet != nullptr ? sheet->CellOf(p, s) : nullptr;
  const SheetDataCell* dc = cell != nullptr ? cell->AsDataCell() : nullptr;
  return "cell=" + (dc != nullptr ? Utf8FromCalcText(dc->DisplayText().c_str()) : std::string());
}

// The base data is refreshed first, because the chart may draw a wrapper, such as stacked or pie
// data, whose values are computed from it.
void Refresh(CalcGraph& chart) {
  CalcGraphDataRef base;
  chart.GetData()->GetBaseData(base);
  base->Refresh();
  chart.GetData()->Recalculate();
}

}  // namespace

ChartGraphState::ChartGraphState() : owner(new gob_list) {}
ChartGraphState::~ChartGraphState() { Reset(); }

// The chart was built with a raw pointer to the object list, so it is destroyed while the list and
// its curves still exist. The list is emptied rather than replaced, so the same list serves the
// next chart.
void ChartGraphState::Reset() {
  box.Release();
  histogram.Release();
  chart.reset();
  owner->Clear();
}

CalcGraph* NewProbeChart(const std::string& kind, CalcGraphData* data, gob_list* owner) {
  if (kind == "line") return new LineAndColumnCalcGraph(data, owner, 1);
  if (kind == "column") return new LineAndColumnCalcGraph(data, owner, 5);
  if (kind == "linecolumn") return new LineAndColumnCalcGraph(data, owner, 12);
  if (kind == "stackedline") return new LineCalcGraph(new StackedCalcGraphData(data), owner);
  if (kind == "line100") return new LineCalcGraph(new Stacked100CalcGraphData(data), owner);
  if (kind == "scatter") {
    // With 0 or 1 series there is no second column to pair with, so the single-column graph is
    // used.
    if (data->GetSeriesCount() >= 2) return new ScatterCalcGraph(data, owner);
    return new SingleColumnScatterCalcGraph(data, owner);
  }
  if (kind == "bar") return new BarCalcGraph(data, owner);
  // The next four kinds combine two graph classes with two data wrappers: the graph decides column
  // or bar, the wrapper decides plain stacking or shares of 100.
  if (kind == "stackedcolumn") return new StackedColumnCalcGraph(new StackedColumnCalcGraphData(data), owner);
  if (kind == "column100") return new StackedColumnCalcGraph(new Stacked100ColumnCalcGraphData(data), owner);
  if (kind == "stackedbar") return new StackedBarCalcGraph(new StackedColumnCalcGraphData(data), owner);
  if (kind == "bar100") return new StackedBarCalcGraph(new Stacked100ColumnCalcGraphData(data), owner);
  if (kind == "pie") return new PieCalcGraph(new PieCalcGraphData(data), owner);
  if (kind == "box") return new BoxWhiskerCalcGraph(new BoxWhiskerCalcGraphData(data), owner);
  if (kind == "histogram") return new HistogramCalcGraph(new HistogramCalcGraphData(data), owner);
  return nullptr;
}

// w must hold at least one word. False means the line was not taken, and out is then untouched.
bool RunChartGraphLine(ChartGraphState& state, CalcGraphData* data, const std::vector<std::string>& w,
                       CalcGraphSettings* settings, std::string* out) {
  const std::string& op = w[0];
  if (op == "chart") {
    if (w.size() != 2 || data == nullptr) return false;
    // The old chart goes first, with the curves it made.
    state.Reset();
    CalcGraph* chart = NewProbeChart(w[1], data, state.owner.get());
    // The reset has already happened, so an unknown kind leaves no chart and also loses the kept
    // box and histogram data.
    if (chart == nullptr) {
      *out = "bad line";
      return true;
    }
    state.chart.reset(chart);
    Refresh(*chart);
    *out = "type=" + std::to_string(chart->GetChartType()) + " of=" + std::to_string(chart->GetChartTypeOf());
    return true;
  }
  if (op == "lowend" && w.size() == 3) {
    OBCDRange r;
    if (!GraphDec(w[1], &r.low) || !GraphDec(w[2], &r.high)) return false;
    ApplyChartLowEndRule(r);
    *out = "x=" + GraphNum(r.low) + " " + GraphNum(r.high);
    return true;
  }
  int32_t k = 0, series = 0;
  // The null test on data must stay ahead of the series count. A bad index fails the whole
  // condition, and the line ends as not taken.
  if (op == "box" && w.size() == 2 && data != nullptr && GraphInt(w[1], &series) && series >= 0 &&
      series < data->GetSeriesCount()) {
    auto* box = new BoxWhiskerCalcGraphData(data);
    // The state keeps the data alive for later `outlier` lines, and d below refers into it. Each
    // `box` line replaces the previous data.
    state.box.Assign(box);
    const BoxWhiskerData& d = box->Summary(series);
    *out = "box n=" + std::to_string(d.count) + " min=" + GraphNum(d.minimum) + " q1=" + GraphNum(d.q1) +
           " median=" + GraphNum(d.median) + " q3=" + GraphNum(d.q3) + " max=" + GraphNum(d.maximum) +
           " low=" + GraphNum(d.lowerWhisker) + " high=" + GraphNum(d.upperWhisker) +
           " outliers=" + std::to_string(d.lowOutliers) + " " + std::to_string(d.highOutliers);
    return true;
  }
  // Both operations end in the same report. `hist` starts from a new object, so bins set earlier
  // are dropped, while `setbins` changes the kept one.
  if ((op == "hist" && w.size() == 1 && data != nullptr) || (op == "setbins" && w.size() == 3 && state.histogram)) {
    if (op == "hist") state.histogram.Assign(new HistogramCalcGraphData(data));
    auto* h = static_cast<HistogramCalcGraphData*>(state.histogram.Get());
    if (op == "setbins") {
      OBCD start, width;
      if (!GraphDec(w[1], &start) || !GraphDec(w[2], &width)) return false;
      // Refused bins still count as a handled line, and the recalculation is skipped.
      if (!h->SetBins(start, width)) {
        *out = "refused";
        return true;
      }
      h->Recalculate();
    }
    *out = "start=" + GraphNum(h->BinStart()) + " width=" + GraphNum(h->BinWidth()) +
           " count=" + std::to_string(h->BinCount()) + " auto=" + std::to_string(h->AutoBins() ? 1 : 0);
    return true;
  }
  if (op == "bins" && w.size() == 1 && state.histogram) {
    auto* h = static_cast<HistogramCalcGraphData*>(state.histogram.Get());
    *out = "bins";
    // Each point prints as bin:value, so a point in bin 2 with value 5 adds " 2:5".
    for (int32_t p = 0; p < h->GetPointCount(); ++p) {
      OBCD v;
      h->GetValue(v, p, 0);
      *out += " " + std::to_string(h->GetPointBin(p)) + ":" + std::to_string(ObcdToIntClamped(v));
    }
    return true;
  }
  // Here series carries the flag's value, held to 0..255 because the cast to a byte would turn 256
  // into 0.
  if (op == "setup" && w.size() == 3 && GraphInt(w[1], &k) && GraphInt(w[2], &series) && k >= 0 &&
      k < static_cast<int32_t>(shell::kSetupByteCount) && series >= 0 && series <= 255) {
    shell::SetSetupFlag(static_cast<uint32_t>(k), static_cast<uint8_t>(series));
    *out = "code=0";
    return true;
  }
  if (op == "outlier" && w.size() == 3 && state.box && GraphInt(w[1], &k) && GraphInt(w[2], &series)) {
    auto* box = static_cast<BoxWhiskerCalcGraphData*>(state.box.Get());
    // The series is checked before it is used to ask for the outlier count.
    if (series < 0 || series >= box->GetSeriesCount() || k < 0 || k >= box->OutlierCount(series)) return false;
    OBCD v;
    box->GetOutlier(v, k, series);
    *out = "value=" + GraphNum(v) + " far=" + std::to_string(box->IsFarOutlier(k, series) ? 1 : 0);
    return true;
  }
  // These operations need a chart. A name outside the list returns false, while a listed one
  // without a chart is answered with an error text.
  static const char* const kChartOps[] = {"ranges", "bar", "position", "pick", "postext", "drag",
                                          "undo",   "regression", "check", "save", "pievalue"};
  bool known = false;
  for (const char* k : kChartOps) known = known || op == k;
  if (!known) return false;
  CalcGraph* chart = state.chart.get();
  if (chart == nullptr) {
    *out = "error=no chart";
    return true;
  }
  *out = "bad line";
  int32_t p = 0, s = 0;
  OBCD x, y, dx, dy;
  // The series is checked before its own point count is asked for, since series may differ in
  // length.
  const bool at = w.size() == 3 && GraphInt(w[1], &p) && GraphInt(w[2], &s) && p >= 0 && s >= 0 &&
                  s < chart->GetData()->GetSeriesCount() && p < chart->GetData()->GetPointCountOf(s);
  if (op == "ranges" && w.size() == 1) {
    OBCDRange rx, ry;
    chart->GetExtent(rx, ry);
    *out = "x=" + GraphNum(rx.low) + " " + GraphNum(rx.high) + " y=" + GraphNum(ry.low) + " " + GraphNum(ry.high);
  } else if (op == "bar" && at) {
    auto* column = dynamic_cast<ColumnCalcGraph*>(chart);
    OBCDRect r;
    // r is filled only for a valid point on a column graph, and the test below reads r.valid only
    // in that same case.
    if (column != nullptr && chart->IsPointValid(p, s)) column->GetBarRect(r, p, s);
    *out = column == nullptr || !chart->IsPointValid(p, s) || r.valid == 0
               ? "rect=none"
               : "rect=" + GraphNum(r.xmin) + " " + GraphNum(r.xmax) + " " + GraphNum(r.ymin) + " " + GraphNum(r.ymax);
  } else if (op == "position" && at) {
    OBCDPoint q;
    chart->GetPointPosition(q, p, s);
    *out = "x=" + GraphNum(q.x) + " y=" + GraphNum(q.y);
  } else if (op == "pick" && w.size() == 5 && GraphDec(w[1], &x) && GraphDec(w[2], &y) && GraphDec(w[3], &dx) && GraphDec(w[4], &dy)) {
    // dx and dy are half-widths: x=2 with dx=0.5 spans 1.5 to 2.5.
    const OBCDRect rect(OBCDPoint(ObcdMinus(x, dx), ObcdMinus(y, dy)), OBCDPoint(ObcdPlus(x, dx), ObcdPlus(y, dy)));
    bool same = false, second = false;
    GeometrySelection* found = chart->PickAt(rect, OBCDPoint(x, y), same, second);
    // The pick becomes the selection before GetSelectedPoint is asked, so the answer describes
    // this pick. A miss passes null.
    chart->SetSelection(found);
    const std::string tail = " same=" + std::to_string(same ? 1 : 0);
    int32_t sp = 0, ss = 0;
    if (found == nullptr) {
      *out = "none";
    } else if (chart->GetSelectedPoint(sp, ss)) {
      *out = "hit " + std::to_string(sp) + " " + std::to_string(ss) + tail;
    } else {
      gobject* curve = found->GetObject(0);
      // This k hides the outer one. It stops at RawCount when the object is not in the list, so
      // the number printed is then one past the last index.
      size_t k = 0;
      while (k < state.owner->RawCount() && state.owner->RawAt(k) != curve) ++k;
      *out = "curve " + std::to_string(k) + tail;
    }
  } else if (op == "postext" && w.size() == 3 && GraphDec(w[1], &x) && GraphDec(w[2], &y)) {
    QVString text;
    chart->FormatPosition(text, x, y);
    *out = "text=" + GraphUtf8(text);
  } else if (op == "drag" && w.size() == 3 && GraphDec(w[1], &dx) && GraphDec(w[2], &dy)) {
    // The snapshot has to come before the drag, while the old values are still in place.
    chart->SnapshotSelection();
    // The pixel width a drag is made with: 0.01 world units.
    OBCD pixel;
    GraphDec("0.01", &pixel);
    chart->DragSelection(dx, dy, pixel);
    // Recalculating here brings the chart in line with the dragged data before the next line
    // queries it.
    Refresh(*chart);
    *out = SelectedCell(*chart);
  } else if (op == "undo" && w.size() == 1) {
    chart->UndoDrag();
    Refresh(*chart);
    *out = SelectedCell(*chart);
  } else if (op == "regression" && w.size() == 2 && GraphInt(w[1], &p)) {
    CGRegressionFunction* curve = chart->AddRegression(p, false, 0x001F);
    QVString text;
    if (curve != nullptr) curve->GetFormulaText(text);
    *out = curve == nullptr ? "none"
                            : "defined=" + std::to_string(curve->IsDefined() ? 1 : 0) +
                                  " visible=" + std::to_string(curve->IsVisible() ? 1 : 0) + " text=" + GraphUtf8(text);
  } else if (op == "pievalue" && w.size() == 5 && GraphInt(w[1], &p) && GraphDec(w[2], &x) && GraphDec(w[3], &y) &&
             GraphDec(w[4], &dx)) {
    auto* pie = dynamic_cast<PieCalcGraph*>(chart);
    OBCD v;
    // The point is checked here because `at` covers only three-word lines. A chart that is not a
    // pie, or a bad point, keeps "bad line", while "fail" means the pie gave no value.
    if (pie != nullptr && p >= 0 && p < chart->GetData()->GetPointCount())
      *out = pie->ValueAtPointer(x, y, p, 0, dx, v) ? "value=" + GraphNum(v) : "fail";
  } else if (op == "check" && w.size() == 1) {
    *out = "code=" + std::to_string(chart->CheckRegressions());
  } else if (op == "save" && w.size() == 1 && settings != nullptr) {
    chart->SaveSettings(settings);
    *out = "save";
  }
  // Malformed arguments to a listed operation also end here, returning true with "bad line" still
  // in out.
  return true;
}
