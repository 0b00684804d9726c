// The t-x/t-y window's dump (kind 243, beside the x-y graph window's): the
// view, the tool state, every drawn point by its sheet row, time and the
// view's coordinate, the curves not marked deleted and the status text.
#include <cstdio>
#include <string>
#include <vector>

#include "apps/pictureplot/graph/pp_calc_graph.h"
#include "apps/pictureplot/txty/picture_plot_txty_window.h"
#include "apps/pictureplot/window/picture_plot_geom_window.h"
#include "apps/pictureplot/window/picture_plot_graph_window.h"
#include "framework/qv_main_frame.h"
#include "framework/window_dumps.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/gobject.h"
#include "mathml/unicode_converter.h"
#include "numbers/obcd_text.h"
#include "numbers/obcd_value_text.h"
#include "plot/charts/data/calc_graph_data.h"
#include "plot/charts/regression/regression_function.h"
#include "plot/fieldgraph/field_cursor_modes.h"
#include "plot/fieldgraph/field_graph_window.h"
#include "plot/framework/graphs/graph.h"
#include "plot/framework/tz_world_window.h"

namespace {

// Plain BcdToText digits, used for views, trace bounds and curve values; the point lines go
// through TxtyDisplay instead, so the same value can read differently in the two places.
std::string TxtyNumber(OBCD x) {
  char text[48] = {};
  BcdToText(&x, text, sizeof text);
  return text;
}

// A value as the calculator displays it.
std::string TxtyDisplay(const OBCD& x) {
  char text[kObcdTextSize] = {};
  ObcdFormat(x, text);
  return Utf8FromCalcText(text);
}

// The active window wins; only if it is not a t-x/t-y window is the frame asked for one by kind.
// That kind is shared with the x-y graph window, so the cast decides, and a null result sends both
// dump handlers to the x-y dump.
PicturePlotTXTYWindow* DumpedTxtyWindow() {
  QVMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return nullptr;
  if (auto* window = dynamic_cast<PicturePlotTXTYWindow*>(frame->ActiveWindow())) return window;
  return dynamic_cast<PicturePlotTXTYWindow*>(frame->FindWindowByKind(kPicturePlotGraphWindowKind));
}

// The trace's view (the auxiliary window's world rectangle) and where its
// cursor stands.
void DumpTrace(PicturePlotTXTYWindow& window, std::FILE* out) {
  VFieldGraphWindow* trace = window.TraceWindow();
  TZWorldWindow* world = trace != nullptr ? trace->World() : nullptr;
  // Without a world there is no trace line at all, not even an empty one.
  if (world == nullptr) return;
  const OBCDRect& r = world->worldRect;
  std::fprintf(out, "trace x %s %s y %s %s", TxtyNumber(r.xmin).c_str(), TxtyNumber(r.xmax).c_str(),
               TxtyNumber(r.ymin).c_str(), TxtyNumber(r.ymax).c_str());
  // The cursor position exists only while the trace's current mode is a field cursor mode; in
  // another mode the line ends after the bounds.
  if (auto* mode = dynamic_cast<VFieldCursorMode*>(trace->currentMode.Get()))
    std::fprintf(out, " at %s %s", Utf8FromCalcText(FieldCoordinateText(mode->world.x).c_str()).c_str(),
                 Utf8FromCalcText(FieldCoordinateText(mode->world.y).c_str()).c_str());
  std::fprintf(out, "\n");
}

// With pixels set, the same text is followed by one mark line for each drawn point. Without a
// drawing area the first line reports axes=0 and the view and points are left out, but the object
// count and status are still written.
void DumpTxty(PicturePlotTXTYWindow& window, bool pixels, std::FILE* out) {
  PicturePlotGeomWindow* area = window.DrawingArea();
  std::fprintf(out, "txty axis=%d tracing=%d tool=%d axes=%u\n", window.AxisMode(), window.Tracing() ? 1 : 0,
               window.ToolState(), area != nullptr ? area->axesSetting : 0);
  if (area != nullptr) {
    const OBCDRect v = area->View();
    std::fprintf(out, "view x %s %s y %s %s\n", TxtyNumber(v.xmin).c_str(), TxtyNumber(v.xmax).c_str(),
                 TxtyNumber(v.ymin).c_str(), TxtyNumber(v.ymax).c_str());
  }
  // While tracing the chart put aside is the one drawn under the trace.
  PPCalcGraph* graph = area == nullptr       ? nullptr
                       : window.Tracing() ? AsPPCalcGraph(window.SavedGraph())
                                          : AsPPCalcGraph(area->GetGraph());
  if (window.Tracing()) DumpTrace(window, out);
  if (graph != nullptr) {
    CalcGraph& chart = graph->Chart();
    CalcGraphData* data = chart.GetData();
    // Column 0 is the time. This choice of column has to agree with the one in
    // PicturePlotTXTYWindow::Refresh, which writes the sheet's values into the same column.
    const int32_t column = window.AxisMode() == kPicturePlotAxisTX ? 2 : 1;
    for (const PPCalcGraph::DrawnMark& m : graph->DrawnMarks()) {
      OBCD t{}, v{};
      data->GetDataValue(t, m.point, 0);
      data->GetDataValue(v, m.point, column);
      // Points count from 0 in the chart data and from 1 in the dump: m.point 0 prints as "point
      // 1".
      std::fprintf(out, "point %d %s %s\n", m.point + 1, TxtyDisplay(t).c_str(), TxtyDisplay(v).c_str());
    }
  }
  int32_t objects = 0;
  gob_iterator it;
  // Removed objects stay in the list, so they have to be skipped here and the count can be smaller
  // than the list.
  for (gobject* o = window.Objects().First(it); o != nullptr; o = window.Objects().Next(it))
    if (!o->IsRemoved()) ++objects;
  std::fprintf(out, "objects %d\n", objects);
  std::fprintf(out, "status %s\n", Utf8FromCalcText(window.StatusText().c_str()).c_str());
  if (!pixels || graph == nullptr) return;
  // The mark lines use the same 1-based number as the point lines, so a pixel position can be
  // matched to its values.
  for (const PPCalcGraph::DrawnMark& m : graph->DrawnMarks()) std::fprintf(out, "mark %d %d %d\n", m.point + 1, m.x, m.y);
}

// Every live regression curve and its value at the time of each drawn point.
void DumpTxtyCurves(PicturePlotTXTYWindow& window, std::FILE* out) {
  PicturePlotGeomWindow* area = window.DrawingArea();
  // Nothing is written while tracing: the drawing area then holds the trace's graph, and unlike
  // DumpTxty this does not turn to the saved chart.
  PPCalcGraph* graph = area != nullptr && !window.Tracing() ? AsPPCalcGraph(area->GetGraph()) : nullptr;
  if (graph == nullptr) return;
  CalcGraphData* data = graph->Chart().GetData();
  gob_iterator it;
  int32_t k = 0;
  // k steps for each object, also for those passed over by continue, so the printed number is the
  // place in the object list. A removed curve followed by a live one gives just "curve 1".
  for (gobject* o = window.Objects().First(it); o != nullptr; o = window.Objects().Next(it), ++k) {
    const auto* curve = dynamic_cast<const CGRegressionFunction*>(o);
    if (curve == nullptr || o->IsRemoved()) continue;
    RegressionInfo info{};
    curve->GetRegressionInfo(info);
    std::fprintf(out, "curve %d model=%d series=%d defined=%d\n", k, info.typeCode, info.series,
                 curve->IsDefined() ? 1 : 0);
    // A curve without a graph cannot be evaluated; its heading line stands alone.
    if (curve->graph == nullptr) continue;
    for (const PPCalcGraph::DrawnMark& m : graph->DrawnMarks()) {
      OBCD t{};
      data->GetDataValue(t, m.point, 0);
      std::fprintf(out, "at %s %s\n", TxtyNumber(t).c_str(), TxtyNumber(curve->graph->YAt(t)).c_str());
    }
  }
}

// False means nothing was written because a popup covers the frame. The x-y dump is tried only
// when no t-x/t-y window is found.
bool DumpKind243Text(std::FILE* out) {
  if (PopupCoversFrame()) return false;
  if (PicturePlotTXTYWindow* window = DumpedTxtyWindow()) {
    DumpTxty(*window, false, out);
    return true;
  }
  return DumpPicturePlotGraphWindowText(out);
}

// Takes exactly one word, "curves" or "pixels", and returns false without output for anything
// else. The x-y fallback comes before these checks, so that dump receives the words unfiltered.
bool DumpKind243Words(const std::vector<std::string>& words, std::FILE* out) {
  PicturePlotTXTYWindow* window = DumpedTxtyWindow();
  if (window == nullptr) return DumpPicturePlotGraphWindowWords(words, out);
  if (words.size() != 1 || PopupCoversFrame()) return false;
  if (words[0] == "curves") DumpTxtyCurves(*window, out);
  else if (words[0] == "pixels") DumpTxty(*window, true, out);
  else return false;
  return true;
}

}  // namespace

// Called by the constructor of each PicturePlotTXTYWindow, so it can run more than once.
void RegisterPicturePlotTXTYDump() {
  RegisterWindowDump(kPicturePlotGraphWindowKind, DumpKind243Text);
  RegisterWindowWordsDump(kPicturePlotGraphWindowKind, DumpKind243Words);
}
