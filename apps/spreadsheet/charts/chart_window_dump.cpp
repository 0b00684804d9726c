// The chart window's dump: the chart's type, counts, orientation, axes and
// flags, the view, the drawn series and the curves, the toolbar's chart
// types, the undo kind and the status text; `dump shapes` adds the shapes
// the last drawing put on the LCD.
#include <cstdio>
#include <string>
#include <vector>

#include "apps/spreadsheet/charts/calc_graph_module_window.h"
#include "framework/qv_main_frame.h"
#include "framework/window_dumps.h"
#include "geometry/objects/gobject.h"
#include "mathml/unicode_converter.h"
#include "numbers/obcd_text.h"
#include "numbers/obcd_value_text.h"
#include "plot/charts/data/calc_graph_data.h"
#include "plot/charts/graphs/calc_graph.h"
#include "plot/charts/graphs/chart_shape_lines.h"
#include "plot/charts/regression/regression_function.h"
#include "system/window_kinds.h"

namespace {

// The short display form (as the dialogs show values).
std::string ShortNumber(const OBCD& x) {
  char text[kObcdTextSize] = {};
  ObcdFormat(x, text);
  return text;
}

std::string Number(const OBCD& x) {
  char text[40];
  BcdToText(&x, text, sizeof text);
  return text;
}

// An active window of the chart kind wins; otherwise FindChartWindow looks one up, so a chart can
// be dumped while the sheet is in front. The result can be null, and both callers test for that.
CalcGraphModuleWindow* DumpedWindow() {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* active = frame != nullptr ? frame->ActiveWindow() : nullptr;
  if (active != nullptr && active->type_code == kChartWindowKind) return dynamic_cast<CalcGraphModuleWindow*>(active);
  return FindChartWindow(frame);
}

// k advances for each object in the list, even one the cast skips, so the printed number is a
// position in the list and not a count of printed lines: with another object at 0 and a regression
// at 1, the output starts at "curve 1".
void DumpCurves(CalcGraphModuleWindow& window, std::FILE* out) {
  gob_iterator it;
  int32_t k = 0;
  for (gobject* o = window.Curves().First(it); o != nullptr; o = window.Curves().Next(it), ++k) {
    const auto* curve = dynamic_cast<const CGRegressionFunction*>(o);
    if (curve == nullptr) continue;
    RegressionInfo info{};
    curve->GetRegressionInfo(info);
    QVString text;
    curve->GetFormulaText(text);
    // Visibility decides first, so a visible curve is "fitted" whatever its text. A hidden one is
    // "failed" if it has a formula text and "undefined" if that text is empty.
    const char* state = curve->IsVisible() ? "fitted" : text.Text()[0] != '\0' ? "failed" : "undefined";
    std::fprintf(out, "curve %d model=%d series=%d colour=0x%04X state=%s text=%s\n", k, info.typeCode, info.series,
                 curve->attrB & 0xFFFF, state, Utf8FromCalcText(text.Text()).c_str());
  }
}

// Returns false before writing anything when there is no chart window or a popup covers the frame.
// A window without a chart still gets the toolbar, undo, status and selection lines.
bool DumpChartWindow(std::FILE* out) {
  CalcGraphModuleWindow* window = DumpedWindow();
  if (window == nullptr || PopupCoversFrame()) return false;
  CalcGraph* chart = window->Chart();
  if (chart != nullptr) {
    CalcGraphData* data = chart->GetData();
    const uint16_t flags = chart->ChartFlags();
    const bool rows = window->Settings() && window->Settings()->definition.seriesInRows != 0;
    std::fprintf(out, "chart type=%d series=%d points=%d orientation=%s axes=%u markers=%d lines=%d\n",
                 chart->GetChartTypeOf(), data->GetSeriesCount(), data->GetPointCount(), rows ? "rows" : "columns",
                 window->Geom()->axesSetting, (flags & kChartMarks) != 0 ? 1 : 0, (flags & kChartLines) != 0 ? 1 : 0);
    const OBCDRect v = window->Geom()->View();
    std::fprintf(out, "view x %s %s y %s %s\n", Number(v.xmin).c_str(), Number(v.xmax).c_str(), Number(v.ymin).c_str(),
                 Number(v.ymax).c_str());
    // A series can own many shapes, so the flags reduce them to one line per series, in series
    // order: shapes of series 2, 0 and 2 print series 0, then series 2. A negative count is turned
    // into 0 before the cast, which would otherwise make it a huge size.
    std::vector<bool> drawn(static_cast<size_t>(data->GetSeriesCount() > 0 ? data->GetSeriesCount() : 0), false);
    for (const ChartDrawnShape& d : chart->DrawnShapes()) {
      // The sign is tested before the cast because -1 as size_t would be a huge index. Shapes
      // outside the series range are passed over.
      if (d.series >= 0 && static_cast<size_t>(d.series) < drawn.size()) drawn[static_cast<size_t>(d.series)] = true;
    }
    for (size_t s = 0; s < drawn.size(); ++s) {
      if (!drawn[s]) continue;
      QVString label;
      data->GetSeriesLabel(label, static_cast<int32_t>(s));
      // The colour is that of point 0, so a series whose points differ in colour shows just the
      // first.
      std::fprintf(out, "series %zu %s 0x%04X\n", s, Utf8FromCalcTextEscaped(label.Text()).c_str(), chart->GetSeriesColour(0, static_cast<int32_t>(s)));
    }
    // Type 14 is the histogram. UnscaleY changes the two local copies in place, so the chart's own
    // bins stay as they are.
    if (chart->GetChartType() == 14) {
      OBCD start{}, width{};
      chart->GetBins(start, width);
      data->UnscaleY(start);
      data->UnscaleY(width);
      std::fprintf(out, "bins %s %s auto=%d\n", ShortNumber(start).c_str(), ShortNumber(width).c_str(), chart->HasBins() ? 1 : 0);
    }
    DumpCurves(*window, out);
  }
  std::fprintf(out, "toolbar types=%d\n", window->ChartTypeToolsHidden() ? 0 : 1);
  std::fprintf(out, "undo kind=%d\n", window->UndoKind());
  std::fprintf(out, "status %s\n", Utf8FromCalcText(window->StatusText().c_str()).c_str());
  QVString selection;
  if (chart != nullptr) chart->GetSelectionText(selection);
  std::fprintf(out, "selection %s\n", Utf8FromCalcText(selection.Text()).c_str());
  return true;
}

// Accepts exactly one word, "shapes"; other input returns false with nothing written. Unlike the
// plain dump, this one does not refuse when a popup covers the frame.
bool DumpChartWindowWords(const std::vector<std::string>& words, std::FILE* out) {
  if (words.size() != 1 || words[0] != "shapes") return false;
  CalcGraphModuleWindow* window = DumpedWindow();
  CalcGraph* chart = window != nullptr ? window->Chart() : nullptr;
  if (chart == nullptr) return false;
  PrintChartShapes(*chart, out);
  return true;
}

}  // namespace

void RegisterChartWindowDump() {
  RegisterWindowDump(kChartWindowKind, DumpChartWindow);
  RegisterWindowWordsDump(kChartWindowKind, DumpChartWindowWords);
}
