// The x-y graph window's dump (kind 243): its states, the view, every drawn
// point by its sheet texts, the curves and the status text; `dump pixels`
// adds the marks' centres on the LCD and the drawing area.
#include <cstdio>
#include <string>
#include <vector>

#include "apps/pictureplot/graph/pp_calc_graph.h"
#include "apps/pictureplot/picture_plot_module_window.h"
#include "apps/pictureplot/window/picture_plot_graph_analysis.h"
#include "apps/pictureplot/window/picture_plot_graph_window.h"
#include "framework/qv_main_frame.h"
#include "framework/window_dumps.h"
#include "geometry/objects/gob_list.h"
#include "guikit/screen/peg_bitmap.h"
#include "mathml/unicode_converter.h"
#include "numbers/obcd_text.h"
#include "plot/graphwindow/picture/graph_fade_level.h"
#include "plot/charts/data/calc_graph_data.h"
#include "sheet/model/sheet_data_cell.h"
#include "sheet/model/documents/sheet_document.h"

namespace {

// Writes a plain-text report of the x-y graph window, one record per line, for the frame's window
// dump facility. The two entry points, one without words and one taking the word "pixels", find
// the window, refuse while a popup covers the frame, and hand it to the same writer. That writer
// asks the window for its geometry, graph and owner and copes when one of them is absent. A false
// result means nothing was written.
std::string GraphNumber(const OBCD& x) {
  char text[48] = {};
  BcdToText(&x, text, sizeof text);
  return text;
}

// The active window wins when it is of this type; otherwise the frame is asked by kind, so a graph
// window in the background can be dumped too. The result may be null, and callers test it.
PicturePlotGraphModuleWindow* DumpedGraphWindow() {
  QVMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return nullptr;
  QVModuleWindow* active = frame->ActiveWindow();
  if (auto* window = dynamic_cast<PicturePlotGraphModuleWindow*>(active)) return window;
  return dynamic_cast<PicturePlotGraphModuleWindow*>(frame->FindWindowByKind(kPicturePlotGraphWindowKind));
}

// The sheet's text of a cell the graph reads (the value when there is no
// sheet).
std::string GraphCellText(PicturePlotGraphModuleWindow& window, CalcGraphData* data, int32_t point, int32_t series,
                     int16_t column) {
  PicturePlotModuleWindow* owner = window.Owner();
  QVSpreadSheetDocument* sheet = owner != nullptr ? owner->WorkDocument() : nullptr;
  if (sheet == nullptr && owner != nullptr) sheet = owner->Sheet();
  // Points count from the first plotted row, so with a first row of 5, point 2 reads sheet row 7.
  // The work document is tried before the owner's sheet.
  if (const SheetDataCell* cell = sheet != nullptr ? sheet->DataCellAt(window.FirstPlottedRow() + point, column) : nullptr)
    return Utf8FromCalcTextEscaped(cell->DisplayText().c_str());
  // Reached without a sheet and also when the sheet has no such cell: the graph's own number is
  // taken and put through ToDataValue before it is printed.
  OBCD v{};
  data->GetValue(v, point, series);
  data->ToDataValue(point, series, v);
  return GraphNumber(v);
}

void DumpGraph(PicturePlotGraphModuleWindow& window, bool pixels, std::FILE* out) {
  PicturePlotGeomWindow* geom = window.Geom();
  PPCalcGraph* graph = window.PPGraph();
  PicturePlotModuleWindow* owner = window.Owner();
  const PegBitmap* picture = window.BackgroundBitmap();
  std::string pictureText = "none";
  if (picture != nullptr) pictureText = std::to_string(picture->width) + "x" + std::to_string(picture->height);
  // A missing geometry window or owner prints zeros, so the line keeps all its fields.
  std::fprintf(out, "ppgraph axes=%u tool=%d work=%d analysis=%d plot=%d frame=%d tall=%d frozen=%d picture=%s\n",
               geom != nullptr ? geom->axesSetting : 0, window.ToolState(),
               owner != nullptr ? owner->GraphWorkState() : 0, window.AnalysisState(), window.PlotIndex(),
               window.FrameCounter(), window.Tall() ? 1 : 0, geom != nullptr ? geom->frozen : 0, pictureText.c_str());
  if (geom != nullptr) {
    const OBCDRect v = geom->View();
    std::fprintf(out, "view x %s %s y %s %s\n", GraphNumber(v.xmin).c_str(), GraphNumber(v.xmax).c_str(),
                 GraphNumber(v.ymin).c_str(), GraphNumber(v.ymax).c_str());
  }
  if (graph != nullptr) {
    CalcGraph& chart = graph->Chart();
    CalcGraphData* data = chart.GetData();
    // The last series holds the y values; with two series its index is 1.
    const int32_t series = data->GetSeriesCount() - 1;
    // A first drawn series of 1 leaves series 0 for the x values: x then comes from sheet column 1
    // and y from column 2. Otherwise the row number stands for x and the value comes from column
    // 1.
    const bool scatter = chart.GetFirstSeries() == 1;
    const int32_t first = window.FirstPlottedRow();
    for (const PPCalcGraph::DrawnMark& m : graph->DrawnMarks()) {
      if (scatter)
        std::fprintf(out, "point %d %s %s\n", first + m.point, GraphCellText(window, data, m.point, 0, 1).c_str(),
                     GraphCellText(window, data, m.point, series, 2).c_str());
      else
        std::fprintf(out, "point %d %d %s\n", first + m.point, first + m.point,
                     GraphCellText(window, data, m.point, series, 1).c_str());
    }
  }
  gob_iterator it;
  int32_t k = 0;
  // k also advances past objects that are skipped below, so it is the position in the object list
  // and not a count of curves. If the first two objects are no curves, the first curve prints as
  // number 2.
  for (gobject* o = window.Objects().First(it); o != nullptr; o = window.Objects().Next(it), ++k) {
    // The function number exists only on the derived type, so other regression curves are still
    // listed, with fn=0.
    const auto* curve = dynamic_cast<const PPCGRegressionFunction*>(o);
    const auto* chartCurve = dynamic_cast<const CGRegressionFunction*>(o);
    if (chartCurve == nullptr) continue;
    RegressionInfo info{};
    chartCurve->GetRegressionInfo(info);
    QVString text;
    chartCurve->GetFormulaText(text);
    if (text.IsEmpty()) text = chartCurve->GetExpressionText();
    // Visibility is tested first: a visible curve counts as fitted, a hidden one with a definition
    // as failed, and the rest as undefined.
    const char* state = chartCurve->IsVisible() ? "fitted" : chartCurve->IsDefined() ? "failed" : "undefined";
    std::fprintf(out, "curve %d model=%d series=%d fn=%d colour=0x%04X state=%s text=%s\n", k, info.typeCode,
                 info.series, curve != nullptr ? curve->FunctionNumber() : 0, chartCurve->attrB & 0xFFFF, state,
                 Utf8FromCalcText(text.Text()).c_str());
  }
  std::fprintf(out, "status %s\n", Utf8FromCalcText(window.StatusText().c_str()).c_str());
  // Without an owner the level comes from the stored setting.
  std::fprintf(out, "fade %u slider=%d\n", owner != nullptr ? owner->FadeLevel() : ReadFadeLevelSetting(),
               window.FadeSlider() != nullptr ? 1 : 0);
  std::fprintf(out, "undo kind=%d\n", window.UndoKind());
  if (const PicturePlotGraphAnalysis* analysis = window.Analysis()) analysis->Dump(out);
  // The pixel records come after everything else, so both forms of the dump begin with the same
  // lines.
  if (!pixels) return;
  if (graph != nullptr) {
    // Marks carry the same row number as the point lines above, so the two can be matched.
    for (const PPCalcGraph::DrawnMark& m : graph->DrawnMarks())
      std::fprintf(out, "mark %d %d %d\n", window.FirstPlottedRow() + m.point, m.x, m.y);
  }
  if (geom != nullptr)
    std::fprintf(out, "area %d %d %d %d\n", geom->client.left, geom->client.top, geom->client.right,
                 geom->client.bottom);
}

}  // namespace

bool DumpPicturePlotGraphWindowText(std::FILE* out) {
  PicturePlotGraphModuleWindow* window = DumpedGraphWindow();
  if (window == nullptr || PopupCoversFrame()) return false;
  DumpGraph(*window, false, out);
  return true;
}

bool DumpPicturePlotGraphWindowWords(const std::vector<std::string>& words, std::FILE* out) {
  // Exactly one word is accepted. The size is tested first, so an empty list is never indexed.
  if (words.size() != 1 || words[0] != "pixels") return false;
  PicturePlotGraphModuleWindow* window = DumpedGraphWindow();
  if (window == nullptr || PopupCoversFrame()) return false;
  DumpGraph(*window, true, out);
  return true;
}

void RegisterPicturePlotGraphDump() {
  RegisterWindowDump(kPicturePlotGraphWindowKind, DumpPicturePlotGraphWindowText);
  RegisterWindowWordsDump(kPicturePlotGraphWindowKind, DumpPicturePlotGraphWindowWords);
}
