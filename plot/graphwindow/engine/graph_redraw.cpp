// Drawing the graph window: the graph table filled from the current sheet,
// the background of axes and scale marks, and the graph loop that hands
// every graph to the plotter of its kind. The layers are drawn in the
// full-height mapping whatever the window's layout; the composition on the
// screen happens once at the end.
#include <climits>

#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/engine/graph_layer_pixels.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/engine/graph_data_graphs.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "plot/graphwindow/view_window_record.h"
#include "system/busy_state.h"
#include "system/setup_flags.h"

namespace {

constexpr uint32_t kDrawTargetCurves = 0;


}  // namespace

bool AnySheetGraphSelected() {
  const int32_t sheet = GetCurrentGraphSheet();
  for (int32_t n = 1; n <= kGraphsPerSheet; ++n) {
    GraphFunctionInfo info;
    if (FindGraphFunctionByNumber(n + kGraphsPerSheet * sheet, nullptr, nullptr, &info) && info.selected != 0)
      return true;
  }
  return false;
}

uint32_t GraphPlotEngine::DrawSheetGraphs() {
  ClearDrawnGraphs();
  BuildGraphTable();
  return RedrawGraphWindow();
}

uint32_t GraphPlotEngine::RedrawGraphWindow() {
  GraphBitmapWindow* bitmap = window_ != nullptr ? window_->BitmapWindow() : nullptr;
  if (bitmap == nullptr || !bitmap->HasLayers()) return 0;
  automaticViewRefused_ = false;
  graphsBeforeFailure_ = 0;
  if (GetViewWindowStateFlag() != 0) {
    // The automatic View Window; where none can be made, the Initial one
    // with linear axes, and nothing drawn.
    const int32_t automatic = ComputeAutoViewWindow(window_, nullptr);
    GraphWindowUpdateMenus(window_);
    if (automatic != 0) {
      ClearDrawnGraphs();
      ViewWindowRecord initial{};
      if (LoadViewWindowVariables(initial) != 0) LoadTThetaPreset(initial);
      LoadViewWindowPreset(initial, kPresetInitial);
      StoreViewWindowVariables(initial);
      SetViewWindowXLog(0);
      SetViewWindowYLog(0);
      SetViewWindowStateFlag(0);
      automaticViewRefused_ = true;
      return 1;
    }
  }
  axisFlags_ = BuildAxisFlagsWord();
  ViewWindowRecord record;
  if (uint32_t code = LoadViewWindow(record, true)) return code;
  viewWindow_ = record;
  SetPlotArea(true);
  bitmap->ClearAllLayers();
  ResetPointPool();
  const uint16_t overlay = overlayFlags_;
  overlayFlags_ |= 0x20;  // composed once at the end
  DrawBackgroundAndAxes();
  const uint32_t code = DrawGraphs();
  overlayFlags_ = overlay;
  drawTarget_ = kDrawTargetCurves;
  // Back to the mapping of the window's layout, which the coordinates and
  // the plot-area tests use.
  LoadViewWindow(viewWindow_, false);
  SetPlotArea(false);
  bitmap->Draw();
  return code;
}

uint32_t GraphPlotEngine::DrawGraphs() {
  drawTarget_ = kDrawTargetCurves;
  shadingCounter_ = 0;
  if (graphCount_ == 0) return 0;
  if (window_ == nullptr || !window_->IsQuietDrawing()) shell::BusyBegin();
  if ((axisFlags_ & kAxisByte21) == 0) {
    for (int32_t i = 0; i < graphCount_; ++i) {
      if (uint32_t code = PlotGraphOfKind(i)) return code;
      graphsBeforeFailure_ = i + 1;
    }
    return 0;
  }
  // Simultaneous: every kind swept together, one kind after the other.
  constexpr uint32_t kOwnPlotters = kGraphTable | kGraphEvaluatedInX;
  if (uint32_t code = PlotFunctionsOfX(0, kOwnPlotters)) return code;
  for (int32_t i = 0; i < graphCount_; ++i)
    if ((graphs_[i]->typeFlags & kGraphTable) != 0)
      if (uint32_t code = PlotDataGraph(*this, i)) return code;
  if (uint32_t code = PlotGraphsInT(kOwnPlotters)) return code;
  if (uint32_t code = PlotFunctionsOfY(kOwnPlotters, 0)) return code;
  for (int32_t i = 0; i < graphCount_; ++i)
    if ((graphs_[i]->typeFlags & (kGraphTable | kGraphEvaluatedInX)) == kGraphEvaluatedInX)
      if (uint32_t code = PlotTwoValuedGraph(*this, i)) return code;
  return 0;
}

// One graph by its kind. A list-defined graph that names a variable its
// kind does not know (65) is tried again as the other kind that takes a
// list: a function of x as a polar graph, a graph in t as a function of y;
// its flags are those of a list function of x afterwards.
uint32_t GraphPlotEngine::PlotGraphOfKind(int32_t graph) {
  PlotGraphRecord* g = graphs_[graph].get();
  constexpr uint32_t kUndefinedVariable = 65;
  constexpr uint32_t kListOfX = 0x2108, kListPolar = 0x2408, kListOfY = 0x2208;
  if ((g->typeFlags & kGraphTable) != 0) return PlotDataGraph(*this, graph);
  if ((g->typeFlags & kGraphEvaluatedInX) != 0) return PlotTwoValuedGraph(*this, graph);
  uint32_t code = 0;
  if ((g->typeFlags & kGraphFunctionOfX) != 0) {
    code = PlotYFunction(graph);
    if (code == kUndefinedVariable && (g->typeFlags & kGraphListDefined) != 0) {
      g->typeFlags = kListPolar;
      code = PlotOneGraphInT(graph);
      g->typeFlags = kListOfX;
    }
  } else if ((g->typeFlags & kGraphInT) != 0) {
    code = PlotOneGraphInT(graph);
    if (code == kUndefinedVariable && (g->typeFlags & kGraphListDefined) != 0) {
      g->typeFlags = kListOfY;
      code = PlotXFunction(graph);
      g->typeFlags = kListOfX;
    }
  } else if ((g->typeFlags & kGraphFunctionOfY) != 0) {
    code = PlotXFunction(graph);
  }
  return code;
}

uint32_t GraphPlotEngine::MeasureGraphs() {
  const uint16_t flags = drawingFlags_;
  const uint16_t axis = axisFlags_;
  drawingFlags_ |= 0x2;
  axisFlags_ = static_cast<uint16_t>(axisFlags_ & ~(kAxisFormula | kAxisByte21));
  uint32_t code = 0;
  for (int32_t i = 0; i < graphCount_ && code == 0; ++i) code = PlotGraphOfKind(i);
  drawingFlags_ = flags;
  axisFlags_ = axis;
  return code;
}
