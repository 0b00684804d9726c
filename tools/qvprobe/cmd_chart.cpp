// qvprobe chart: the chart data over one sheet that lives for the whole
// run, one operation a line (see README.md).
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "apps/pictureplot/picture_plot_regression.h"
#include "geometry/math/obcd_range.h"
#include "mathml/unicode_converter.h"
#include "numbers/obcd_text.h"
#include "plot/charts/data/calc_graph_selection.h"
#include "plot/charts/data/chart_environment.h"
#include "plot/charts/data/derived_views.h"
#include "plot/charts/data/pie_calc_graph_data.h"
#include "plot/charts/data/prescaled_spread_graph_data.h"
#include "plot/charts/data/stacked_calc_graph_data.h"
#include "plot/charts/regression/regression_calculators.h"
#include "plot/charts/regression/regression_function.h"
#include "plot/framework/graphs/graph.h"
#include "sheet/model/recalculation/cell_evaluation.h"
#include "sheet/model/cell_names.h"
#include "sheet/model/charts/chart_settings.h"
#include "sheet/model/picture_plot/picture_plot_mode.h"
#include "sheet/model/sheet_data_cell.h"
#include "sheet/model/documents/sheet_document.h"
#include "storage/memory/main_memory.h"
#include "tools/qvprobe/chart_graph_ops.h"
#include "tools/qvprobe/math_kernel.h"
#include "tools/qvprobe/probe_byte_stream.h"
#include "tools/qvprobe/probe_registry.h"
#include "tools/qvprobe/probe_text.h"

namespace {

// Keeps one spreadsheet and the chart objects made from it across a run of text lines, so that a
// later line acts on what earlier lines left behind. ChartCommand splits a line into words and
// prints what Run answers; Run offers the line to the chart drawing operations first and then
// tries its own branches in order. The usual path is to fill cells, make graph data over a range,
// then read, stack, slice or fit that data. Picture Plot mode lives outside the probe in
// process-wide state, which ChartCommand puts back at the end.
struct ChartProbe {
  // Declared first so that it is destroyed last, after the data, views and curve made from its
  // cells.
  QVDocumentRef document{new QVSpreadSheetDocument(1, 1)};
  // What the reading operations work on. A new view replaces it too, but leaves `source` alone.
  CalcGraphDataRef data;
  // The data the views are made over (the last `data` or `stack`), and the
  // last two views made.
  CalcGraphDataRef source;
  // The newer view is at index 1 and the one before it at index 0; `union` needs both.
  CalcGraphDataRef views[2];
  // Null until `settings new` or the first `save` creates it.
  CalcGraphSettingsRef settings;
  // The formulas of the last fit.
  QVExpression drawn;
  // `fit` and `ppfit` fill both expressions and `formula` prints them, so they must outlive the
  // calculator, which is gone when the fit's line ends.
  QVExpression shown;
  // The last regression curve made.
  std::unique_ptr<CGRegressionFunction> curve;
  // The drawable chart and its object list (gone before the data).
  ChartGraphState graphs;
};

// The cast holds because the document is created as a QVSpreadSheetDocument and is not replaced
// during the run.
QVSpreadSheetDocument& Doc(ChartProbe& probe) { return *static_cast<QVSpreadSheetDocument*>(probe.document.Get()); }

// A global and not a probe member because the service callback below takes no argument through
// which it could reach the probe.
bool g_picturePlot = false;
bool PicturePlotOpen() { return g_picturePlot; }

std::string Num(const OBCD& x) {
  char text[48];
  BcdToText(&x, text, sizeof text);
  return text;
}
std::string Utf8(const QVString& s) { return Utf8FromCalcText(s.Text()); }
// Declared ahead of its definition because RegressionData needs it.
bool Int(const std::string& w, int32_t* out);
std::string Formula(const QVExpression& e) {
  QVString text;
  int32_t status = 0;
  e.GetText(&text, &status);
  return Utf8(text);
}

// The regression data the charts make: "xy" pairs series 0 (the x values)
// with series 1, as a scatter chart does; a series number S pairs the
// point numbers with series S.
CalcGraphDataRef RegressionData(CalcGraphData* data, const std::string& which) {
  int32_t s = 0;
  CalcGraphDataRef left, right;
  if (which == "xy") {
    // An empty reference means the request cannot be met; the callers test for it and answer "bad
    // line".
    if (data->GetSeriesCount() < 2) return {};
    // Both ends of a subinterval count, so 0, 0 is exactly one series.
    left.Assign(new CalcGraphDataSubinterval(data, 0, 0));
    right.Assign(new CalcGraphDataSubinterval(data, 1, 1));
  } else {
    // Int runs first, so s is set before it is compared. With two series, "0" and "1" are accepted
    // and "2" gives the empty result.
    if (!Int(which, &s) || s < 0 || s >= data->GetSeriesCount()) return {};
    // Made with the data's own point count, so that the point numbers and the series have the same
    // length.
    left.Assign(new CalcGraphDataIndex(data->GetPointCount()));
    right.Assign(new CalcGraphDataSubinterval(data, s, s));
  }
  return CalcGraphDataRef(new CalcGraphDataUnion(left.Get(), right.Get()));
}

// Cell names are read as in the Spreadsheet, Picture Plot or not.
bool Address(const std::string& text, CellAddress* a) {
  // The parser must see neither the Picture Plot services nor the stored axes kind, so both are
  // taken away before the call and put back after it.
  SetSheetPicturePlotServices(nullptr);
  uint32_t kind = 0;
  const bool axesItem = ReadPicturePlotAxesKind(&kind);
  // Deleted only if it could be read, since the value in `kind` is what gets written back after
  // parsing.
  if (axesItem) McsDeleteItem("@APLWORK", "@PPMODE");
  const int32_t status = ParseCellName(text.c_str(), a);
  // Restored before the status is tested, so a bad name leaves the stored kind as it was.
  if (axesItem) WritePicturePlotAxesKind(kind);
  SheetPicturePlotServices services{PicturePlotOpen, nullptr, nullptr};
  if (g_picturePlot) SetSheetPicturePlotServices(&services);
  if (status != kCellNameAtEnd) return false;
  a->row = CellMagnitude(a->row);
  a->column = CellMagnitude(a->column);
  return true;
}

bool Range(const std::string& text, SheetRange* r) {
  const size_t colon = text.find(':');
  CellAddress a, b;
  // Without a colon, substr takes the whole text, so a single name is read here as the first
  // corner.
  if (!Address(text.substr(0, colon), &a)) return false;
  // A lone name such as "B2" thus becomes a range whose two corners are the same cell. With a
  // colon, b is overwritten by the second name. The corners stay in the order typed; they are not
  // sorted.
  b = a;
  if (colon != std::string::npos && !Address(text.substr(colon + 1), &b)) return false;
  *r = SheetRange{a.row, a.column, b.row, b.column, 0, 0};
  return true;
}

// Base 0 lets the prefix choose the base: "0x1F" gives 31, "010" gives 8 and "10" gives 10.
bool Int(const std::string& w, int32_t* out) {
  try {
    size_t used = 0;
    *out = std::stoi(w, &used, 0);
    // Refuses trailing characters: "12a" uses two of three characters and fails. By then *out
    // already holds 12, so callers must go by the result and not by the value.
    return used == w.size();
  } catch (...) {
    // std::stoi throws when there are no digits or the number does not fit an int; *out is then
    // unchanged.
    return false;
  }
}

std::string SettingsLine(const CalcGraphSettings& s, uint32_t size) {
  std::string line = "type=" + std::to_string(s.chartType) + " view=" + Num(s.view[0]) + " " + Num(s.view[1]) + " " +
                     Num(s.view[2]) + " " + Num(s.view[3]) + " flags=" + std::to_string(s.flags) +
                     " regressions=" + std::to_string(s.RegressionCount());
  line += " columns=" + std::to_string(s.SeriesModeCount());
  return line + " bins=" + Num(s.binStart) + " " + Num(s.binWidth) + " size=" + std::to_string(size);
}

std::string ReadSettings(ChartProbe& probe, uint16_t version, const std::string& bytes, uint32_t size) {
  probestream::ByteReader reader(bytes);
  reader.OpenItem(0, 0);
  reader.SetVersion(version);
  // Reads into a fresh object built from an empty definition, so the probe's own settings neither
  // influence the result nor change.
  CalcGraphSettings read(SpreadGraphDefinition{});
  read.Read(reader);
  // Tested once, after the whole read; on an error the partly filled settings are not printed.
  if (!reader.IsOk()) return "error=" + std::to_string(reader.GetError());
  (void)probe;
  return SettingsLine(read, size);
}

// The record written and read back at the version.
std::string Roundtrip(ChartProbe& probe, const CalcGraphSettings& st, int32_t version) {
  probestream::ByteWriter writer;
  st.Write(writer);
  writer.Open();
  st.Write(writer);
  const std::string bytes = writer.Data();
  // The version goes to the reader alone. The bytes are the same whatever version is asked for, so
  // another number shows how this same record is read under that version.
  return ReadSettings(probe, static_cast<uint16_t>(version), bytes, static_cast<uint32_t>(bytes.size()));
}

// Needs at least one word in w. The raw line is passed as well because cell contents may hold
// spaces that splitting would lose. A branch whose conditions fail is passed over, and the line
// ends at the last "bad line".
std::string Run(ChartProbe& probe, const std::vector<std::string>& w, const std::string& line) {
  const std::string& op = w[0];
  CalcGraphData* data = probe.data.Get();
  // Created here because the answer to a save dereferences the settings.
  if (op == "save" && !probe.settings) probe.settings.Assign(new CalcGraphSettings(Doc(probe).ChartDefinition()));
  std::string graphLine;
  // Comes before the branches below, so an operation handled there never reaches them. It may be
  // called with no data yet. The answer "save" is a signal, replaced by the result of writing and
  // reading back the settings.
  if (RunChartGraphLine(probe.graphs, data, w, probe.settings.Get(), &graphLine))
    return graphLine == "save" ? Roundtrip(probe, *probe.settings.Get(), QVSpreadSheetDocument::kVersion) : graphLine;
  int32_t p = 0, s = 0;
  // Both numbers must parse; when there are fewer than three words, p and s stay 0.
  const bool at = w.size() >= 3 && Int(w[1], &p) && Int(w[2], &s);
  // The one bounds check for the branches that read a position. With 3 points and 2 series, "value
  // 2 1" passes, while "value 3 0" falls through to "bad line".
  const bool inData = at && data != nullptr && p >= 0 && s >= 0 && p < data->GetPointCount() && s < data->GetSeriesCount();
  if (op == "cell" && w.size() >= 2) {
    CellAddress a;
    if (!Address(w[1], &a)) return "bad line";
    // One past the separator after the name. In "cell A1 1+2" the name is found at 5, so the start
    // is 5 + 2 + 1 = 8 and the text is "1+2".
    const size_t start = line.find(w[1]) + w[1].size() + 1;
    // With no contents the start lies beyond the end: "cell A1" has 7 characters and a start of 8,
    // so the input is empty.
    const std::string text = start < line.size() ? CalcTextFromUtf8(line.substr(start)) : std::string();
    QVSpreadSheetDocument& doc = Doc(probe);
    const SheetCell* existing = doc.CellAt(a.row, a.column);
    // An existing data cell is changed through a clone, so the one in the sheet stays untouched
    // until SetCellAt replaces it. A missing cell, or one of another kind, gets a new data cell.
    SheetDataCell* cell = existing != nullptr && existing->IsDataCell() ? static_cast<SheetDataCell*>(existing->Clone())
                                                                        : doc.NewCellAt(a.row, a.column);
    const int32_t code = cell->SetInputQuiet(ProbeUnescape(text).c_str());
    // The cell is stored whatever code its input returned.
    doc.SetCellAt(a.row, a.column, cell);
    // Brings dependent formulas up to date before the next line. Graph data already made is not
    // refreshed here; that is left to `refresh`.
    RecalculateSheet(&doc);
    return "code=" + std::to_string(code);
  }
  if (op == "data" && w.size() >= 2) {
    SheetRange r;
    if (!Range(w[1], &r)) return "bad line";
    uint8_t rows = 0;
    // Stays -1 when no type is given, and then no default colours are assigned.
    int32_t type = -1;
    for (size_t i = 2; i < w.size(); ++i) {
      int32_t n = 0, m = 0;
      if (w[i] == "rows") {
        rows = 1;
      } else if (w[i] == "areas" && i + 2 < w.size() && Int(w[i + 1], &n) && Int(w[i + 2], &m)) {
        r.mode = static_cast<uint32_t>(n);
        r.modeArgument = static_cast<uint32_t>(m);
        // Steps over the two numbers; the loop's own increment steps over the keyword.
        i += 2;
      } else if (w[i] == "type" && i + 1 < w.size() && Int(w[i + 1], &type)) {
        ++i;
      } else {
        // Unknown words and missing numbers end the line before the probe's current data has been
        // touched.
        return "bad line";
      }
    }
    const SpreadGraphDefinition def(probe.document.Get(), SheetRange{}, SheetRange{}, r, rows);
    probe.data.Release();
    probe.data.Assign(new PrescaledSpreadGraphData(def));
    data = probe.data.Get();
    // Views made from now on are built over the new data; those already made stay as they are.
    probe.source = probe.data;
    if (type >= 0) data->AssignDefaultColours(static_cast<uint32_t>(type));
    // Must come before the counts and scales are read for the answer. Colours, if asked for, are
    // assigned before it.
    data->Refresh();
    return "points=" + std::to_string(data->GetPointCount()) + " series=" + std::to_string(data->GetSeriesCount()) +
           " xscale=" + std::to_string(data->GetXScale()) + " yscale=" + std::to_string(data->GetYScale());
  }
  // Any word other than "1" switches the setting off. Nothing is refreshed here.
  if ((op == "xfirst" || op == "perpoint") && w.size() == 2 && data != nullptr) {
    if (op == "xfirst")
      data->SetXFirst(w[1] == "1");
    else
      data->SetScalePerPoint(w[1] == "1");
    return "code=0";
  }
  if (op == "refresh" && data != nullptr) {
    const bool changed = data->Refresh();
    return "changed=" + std::to_string(changed ? 1 : 0) + " xscale=" + std::to_string(data->GetXScale()) +
           " yscale=" + std::to_string(data->GetYScale());
  }
  if (op == "value" && inData) {
    OBCD v, d;
    data->GetValue(v, p, s);
    data->GetDataValue(d, p, s);
    QVString text;
    data->GetValueText(text, p, s);
    return "value=" + Num(v) + " data=" + Num(d) + " has=" + std::to_string(data->HasValue(p, s) ? 1 : 0) +
           " text=" + Utf8(text);
  }
  // Needs just the two numbers, not a position inside the data, so labels can also be asked for
  // beyond its counts.
  if (op == "label" && at && data != nullptr) {
    QVString point, series;
    data->GetPointLabel(point, p);
    data->GetSeriesLabel(series, s);
    return "point=" + Utf8(point) + " series=" + Utf8(series);
  }
  if ((op == "pointtext" || op == "pairtext") && inData) {
    QVString text;
    if (op == "pointtext")
      data->GetPointText(text, p, s);
    else
      data->GetPointPairText(text, p, s);
    return "text=" + Utf8(text);
  }
  CalcGraphDataRef base;
  if (data != nullptr) data->GetBaseData(base);
  // Colours and cells belong to sheet-backed data, so stacks and views are traced to their base
  // first. The result is null when there is no data or the base is of another type.
  auto* sheetData = dynamic_cast<CachedSpreadGraphData*>(base.Get());
  if (op == "colour" && inData && sheetData != nullptr) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", sheetData->GetColour(p, s));
    return std::string("colour=") + text;
  }
  if (op == "setvalue" && inData && w.size() == 4) {
    OBCD v;
    if (!BcdFromText(w[3], &v)) return "bad line";
    // A position that cannot be edited is skipped without an error, and the answer then shows the
    // cell as it was.
    if (data->IsEditable(p, s)) data->SetValue(p, s, v);
    if (sheetData == nullptr) return "code=0";
    // The answer comes from the sheet cell and not from the graph data, which shows what reached
    // the sheet. No cell, or one that is not a data cell, gives empty text.
    const SheetCell* cell = sheetData->CellOf(p, s);
    const SheetDataCell* dc = cell != nullptr ? cell->AsDataCell() : nullptr;
    return "cell=" + (dc != nullptr ? Utf8FromCalcText(dc->DisplayText().c_str()) : std::string());
  }
  // Wraps whatever data is current, so a second `stack` is laid over the first.
  if (op == "stack" && w.size() == 2 && data != nullptr) {
    CalcGraphData* stacked = nullptr;
    if (w[1] == "line") stacked = new StackedCalcGraphData(data);
    if (w[1] == "line100") stacked = new Stacked100CalcGraphData(data);
    if (w[1] == "column") stacked = new StackedColumnCalcGraphData(data);
    if (w[1] == "column100") stacked = new Stacked100ColumnCalcGraphData(data);
    if (w[1] == "pie") stacked = new PieCalcGraphData(data);
    if (stacked == nullptr) return "bad line";
    probe.data.Assign(stacked);
    // Later views are therefore cut from the stacked data, not from the data beneath it.
    probe.source = probe.data;
    return "kind=" + std::to_string(stacked->GetKind());
  }
  if (op == "sub" || op == "index" || op == "range" || op == "union") {
    CalcGraphData* source = probe.source.Get();
    // Stays null unless one of the four forms below matches in full, so a refused line leaves the
    // stored views unchanged.
    CalcGraphData* view = nullptr;
    int32_t a = 0, b = 0;
    OBCD start, step;
    // Both ends are inclusive. With 3 series, "sub 1 2" takes the last two, while "sub 1 3" is
    // refused because 3 is not below 3.
    if (op == "sub" && source != nullptr && w.size() == 3 && Int(w[1], &a) && Int(w[2], &b) && 0 <= a && a <= b &&
        b < source->GetSeriesCount())
      view = new CalcGraphDataSubinterval(source, a, b);
    if (op == "index" && source != nullptr && w.size() == 1) view = new CalcGraphDataIndex(source->GetPointCount());
    if (op == "range" && w.size() == 4 && Int(w[1], &a) && a >= 0 && BcdFromText(w[2], &start) &&
        BcdFromText(w[3], &step))
      view = new CalcGraphDataRange(a, start, step);
    // Takes no arguments: it joins the last two views, the older one first.
    if (op == "union" && w.size() == 1 && probe.views[0] && probe.views[1])
      view = new CalcGraphDataUnion(probe.views[0].Get(), probe.views[1].Get());
    if (view == nullptr) return "bad line";
    // After `index` and `sub`, index 0 holds the index and index 1 the subinterval; a `union` then
    // moves the subinterval to 0 and takes index 1 itself.
    probe.views[0] = probe.views[1];
    probe.views[1].Assign(view);
    // `source` keeps its value, so the next `sub` or `index` still counts against the underlying
    // data and not against this view.
    probe.data = probe.views[1];
    return "points=" + std::to_string(view->GetPointCount()) + " series=" + std::to_string(view->GetSeriesCount());
  }
  if ((op == "select" || op == "table") && inData && w.size() == 4) {
    int32_t kind = 0;
    if (!Int(w[3], &kind)) return "bad line";
    GeometrySelectionRef selection(new CalcGraphSelection(data, p, s, kind));
    QVString text;
    selection.Get()->GetText(&text, op == "select" ? 1 : 0);
    return (op == "select" ? "text=" : "table=") + Utf8(text);
  }
  if (op == "fit" && w.size() == 3 && data != nullptr) {
    int32_t model = 0;
    if (!Int(w[1], &model)) return "bad line";
    CalcGraphDataRef regression = RegressionData(data, w[2]);
    if (!regression) return "bad line";
    std::unique_ptr<CGRegressionCalculator> calc(NewRegressionCalculator(model, regression.Get()));
    if (calc == nullptr) return "bad line";
    const bool enough = calc->HasEnoughPoints();
    // Without enough points Compute is not called, and `formula` goes on printing the expressions
    // of an earlier fit.
    const bool ok = enough && calc->Compute(probe.drawn, probe.shown, false);
    return "enough=" + std::to_string(enough ? 1 : 0) + " ok=" + std::to_string(ok ? 1 : 0) +
           " check=" + std::to_string(calc->CheckData()) + " usable=" + std::to_string(calc->CountUsablePoints());
  }
  if (op == "ppfit" && w.size() == 3 && data != nullptr) {
    int32_t model = 0, mode = 0;
    if (!Int(w[1], &model) || !Int(w[2], &mode) || mode < 0 || mode > 3) return "bad line";
    // Unlike `fit`, this offers no choice of series: it pairs series 0 with series 1 and so needs
    // at least two.
    CalcGraphDataRef regression = RegressionData(data, "xy");
    if (!regression) return "bad line";
    std::unique_ptr<PPCGRegressionCalculator> calc(NewPicturePlotRegressionCalculator(model, regression.Get()));
    if (calc == nullptr) return "bad line";
    const bool enough = calc->HasEnoughPoints();
    const bool ok = enough && ComputePicturePlotRegression(calc.get(), probe.drawn, probe.shown, false, mode);
    return "enough=" + std::to_string(enough ? 1 : 0) + " ok=" + std::to_string(ok ? 1 : 0) +
           " check=" + std::to_string(calc->CheckData()) + " usable=" + std::to_string(calc->CountUsablePoints());
  }
  // Must precede the other `curve` branch, which also takes three words and would refuse "at" as a
  // model number. It works from the stored curve and needs no current data.
  if (op == "curve" && w.size() == 3 && w[1] == "at") {
    OBCD x;
    if (!probe.curve || !BcdFromText(w[2], &x)) return "bad line";
    // A curve that exists but has no graph is a valid answer, kept apart from the "bad line" for
    // no curve.
    if (probe.curve->graph == nullptr) return "y=undef";
    return "y=" + Num(probe.curve->graph->YAt(x));
  }
  if (op == "curve" && w.size() == 3 && data != nullptr) {
    int32_t model = 0;
    if (!Int(w[1], &model)) return "bad line";
    CalcGraphDataRef regression = RegressionData(data, w[2]);
    CGRegressionCalculator* calc = regression ? NewRegressionCalculator(model, regression.Get()) : nullptr;
    // Returns before the stored curve is reset, so a refused request keeps the previous one.
    if (calc == nullptr) return "bad line";
    probe.curve.reset();
    // The calculator is handed to the curve as a plain pointer and is not deleted here, unlike in
    // `fit`, where a unique_ptr holds it for one line.
    probe.curve = std::make_unique<CGRegressionFunction>(calc, false, 0x001F);
    QVString text;
    probe.curve->GetFormulaText(text);
    return "defined=" + std::to_string(probe.curve->IsDefined() ? 1 : 0) +
           " visible=" + std::to_string(probe.curve->IsVisible() ? 1 : 0) + " text=" + Utf8(text);
  }
  // Recomputes the stored curve in place, so a change in the sheet can be followed without naming
  // the model and series again.
  if (op == "refit" && w.size() == 1 && probe.curve) {
    probe.curve->Recompute(false);
    QVString text;
    probe.curve->GetFormulaText(text);
    return "defined=" + std::to_string(probe.curve->IsDefined() ? 1 : 0) +
           " visible=" + std::to_string(probe.curve->IsVisible() ? 1 : 0) + " text=" + Utf8(text);
  }
  if (op == "formula" && w.size() == 1) return "shown=" + Formula(probe.shown) + " drawn=" + Formula(probe.drawn);
  if (op == "segment" && inData) {
    const int32_t kind = data->GetKind();
    // Guards the cast below, which is valid for the two stacked column kinds.
    if (kind != kCalcGraphDataStackedColumn && kind != kCalcGraphDataStacked100Column) return "bad line";
    OBCD bottom, top;
    static_cast<StackedColumnCalcGraphData*>(data)->GetSegment(p, s, bottom, top);
    return "bottom=" + Num(bottom) + " top=" + Num(top);
  }
  if (op == "pictureplot" && w.size() >= 2) {
    // Any word other than "on" switches the mode off.
    g_picturePlot = w[1] == "on";
    SheetPicturePlotServices services{PicturePlotOpen, nullptr, nullptr};
    SetSheetPicturePlotServices(&services);
    SetSpreadGraphAreaThreshold(g_picturePlot ? 1 : 2);
    int32_t mode = 0;
    // The removal comes before the optional write, so "pictureplot off 1" ends with kind 1 stored
    // and plain "pictureplot off" with none.
    if (!g_picturePlot) McsDeleteItem("@APLWORK", "@PPMODE");
    if (w.size() >= 3 && Int(w[2], &mode)) WritePicturePlotAxesKind(static_cast<uint32_t>(mode));
    return "code=0";
  }
  if (op == "settings" && w.size() >= 2) {
    int32_t a = 0, b = 0;
    if (w[1] == "new" && w.size() == 3 && Int(w[2], &a)) {
      probe.settings.Assign(new CalcGraphSettings(Doc(probe).ChartDefinition()));
      probe.settings->chartType = static_cast<uint32_t>(a);
      return "code=0";
    }
    // Decodes the given bytes and prints the result without storing it; `new` and `read` stand
    // before the null check because neither needs existing settings.
    if (w[1] == "read" && w.size() == 4 && Int(w[2], &a)) {
      std::vector<uint8_t> bytes;
      if (!ProbeFromHex(w[3], &bytes)) return "bad line";
      return ReadSettings(probe, static_cast<uint16_t>(a), std::string(bytes.begin(), bytes.end()),
                          static_cast<uint32_t>(bytes.size()));
    }
    if (!probe.settings) return "error=no settings";
    CalcGraphSettings& st = *probe.settings.Get();
    if (w[1] == "regression" && w.size() == 4 && Int(w[2], &a) && Int(w[3], &b)) {
      std::vector<ChartRegressionEntry> entries;
      // The old entries are copied out, the new one appended and the whole list written back, so
      // the result does not depend on what SetRegressionCount does to existing entries.
      for (int32_t i = 0; i < st.RegressionCount(); ++i) entries.push_back(st.Regression(i));
      entries.push_back({static_cast<uint32_t>(a), static_cast<uint32_t>(b), 0xF986});
      st.SetRegressionCount(static_cast<int32_t>(entries.size()));
      for (size_t i = 0; i < entries.size(); ++i) st.SetRegression(static_cast<int32_t>(i), entries[i]);
      return "code=0";
    }
    if (w[1] == "column" && w.size() == 3 && Int(w[2], &a)) {
      const int32_t n = st.SeriesModeCount();
      std::vector<uint32_t> modes;
      for (int32_t i = 0; i < n; ++i) modes.push_back(st.SeriesMode(i));
      modes.push_back(static_cast<uint32_t>(a));
      st.SetSeriesModeCount(n + 1);
      // Runs to n inclusive because one mode was added: with n = 2 it writes modes 0, 1 and 2.
      for (int32_t i = 0; i <= n; ++i) st.SetSeriesMode(i, modes[static_cast<size_t>(i)]);
      return "code=0";
    }
    if (w[1] == "roundtrip") {
      int32_t version = QVSpreadSheetDocument::kVersion;
      // Without a third word the current document version is used.
      if (w.size() == 3 && !Int(w[2], &version)) return "bad line";
      return Roundtrip(probe, st, version);
    }
    return "bad line";
  }
  if (op == "roundpick" && w.size() == 3) {
    OBCD lo{}, hi{};
    if (!BcdFromText(w[1], &lo) || !BcdFromText(w[2], &hi)) return "bad line";
    return "value=" + Num(PickRoundValue(lo, hi));
  }
  if (op == "relative" && w.size() == 2) {
    SheetRange r;
    if (!Range(w[1], &r)) return "bad line";
    SheetRangeRef ref;
    ref.Init(nullptr, r);
    const SheetRange rel = ref.GetRelativeRange();
    return "range=" + std::to_string(rel.row1) + " " + std::to_string(rel.col1) + " " + std::to_string(rel.row2) +
           " " + std::to_string(rel.col2);
  }
  // Shared end for unknown operations, wrong word counts, positions outside the data and
  // operations that need data before there is any.
  return "bad line";
}

int ChartCommand(const std::vector<std::string>&) {
  // Checked before the probe is built, so no document or chart object is made without the kernel.
  if (!MathKernelReady()) return 1;
  ChartProbe probe;
  for (std::string line; std::getline(std::cin, line);) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    // Blank lines get no answer, and skipping them guarantees Run a first word.
    if (words.empty()) continue;
    std::cout << Run(probe, words, line) << "\n";
  }
  // The drawable chart goes first and the curve next, before the data they were made over. The
  // document goes last, when the probe itself is destroyed.
  probe.graphs.Reset();
  probe.curve.reset();
  probe.drawn = QVExpression();
  probe.shown = QVExpression();
  probe.data.Release();
  probe.source.Release();
  probe.views[0].Release();
  probe.views[1].Release();
  // From here on the process-wide state is reset, which destroying the probe would not do.
  // Otherwise the axes kind, the area threshold and the mode would outlast this command.
  McsDeleteItem("@APLWORK", "@PPMODE");
  SetSpreadGraphAreaThreshold(2);
  g_picturePlot = false;
  SetSheetPicturePlotServices(nullptr);
  return 0;
}

}  // namespace

QVPROBE_COMMAND(chart, "chart", "one chart-data operation a line on one sheet (see README)", ChartCommand);
