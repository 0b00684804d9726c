// A graph given as text drawn on top of the graphs already there: the text
// becomes a new record of the plot engine, is plotted by its kind (a text
// without x as x = f(y), one without y either as a polar graph; a list as
// one curve an element, in the colour cycle from blue) and the errors are
// reported. The sketches, the Program's sketch commands and dropped
// equations draw through it.
#include <memory>
#include <string>
#include <vector>

#include "algebra/core/entries/solver_entries.h"
#include "algebra/core/input/tokeniser.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "plot/graphwindow/cursor/graph_cursor_modes.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/engine/graph_layer_pixels.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/engine/graph_sweep_curve.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "storage/memory/main_memory.h"
#include "system/busy_state.h"
#include "system/messages.h"

namespace {

constexpr uint32_t kTokenRoom = 30720;
constexpr uint32_t kNoSuchVariable = 65;
constexpr uint32_t kTooManyPlots = 149;
constexpr uint32_t kOfX = 0x108, kOfY = 0x208, kPolar = 0x40A, kListOfX = 0x2108, kListOfY = 0x2208,
                   kListPolar = 0x240A;
const char* const kTheta = "\xED\x6E";

// The statistics results a sketch leaves stale (their names as the
// Statistics application stores them).
void ClearStatResults() {
  for (int i = 1; i <= 9; ++i)
    for (int j = 1; j <= 2; ++j) {
      const std::string name = "Sres" + std::to_string(i) + std::to_string(j);
      McsDeleteItem("system", name.c_str());
    }
}

// The list length of the text in the variable: 0 with count, or the
// kernel's code (65 when the text has no such variable).
uint32_t ListLengthIn(const std::string& tokens, const char* variable, uint32_t* count) {
  int32_t status = 0;
  CurveImagePtr image(CasParseFunctionText(tokens.c_str(), CurveAllocate, &status));
  *count = 1;
  uint32_t code = image != nullptr ? CasCountListResult(image.get(), variable, count) : static_cast<uint32_t>(status);
  CasHeapReset();
  if (image == nullptr && code == 0) code = 4;
  return code;
}

// Plots the engine's record by its flags, the Zoom-free drawing mapping
// set up around the sweep as the full redraw does.
uint32_t PlotRecordByKind(GraphPlotEngine& engine, int32_t index) {
  const PlotGraphRecord* g = engine.Graph(index);
  if ((g->typeFlags & kGraphFunctionOfX) != 0) return engine.PlotYFunction(index);
  if ((g->typeFlags & kGraphInT) != 0) return engine.PlotOneGraphInT(index);
  return engine.PlotXFunction(index);
}

// A y = f(x) text plotted; where the plotter finds no x the record is
// tried as x = f(y) and then as a polar graph.
uint32_t PlotWithFallbacks(GraphPlotEngine& engine, int32_t index, bool list, bool fallBack) {
  PlotGraphRecord* g = engine.MutableGraph(index);
  uint32_t code = PlotRecordByKind(engine, index);
  if (!fallBack || code != kNoSuchVariable) return code;
  g->typeFlags = list ? kListOfY : kOfY;
  code = engine.PlotXFunction(index);
  if (code != kNoSuchVariable) return code;
  g->typeFlags = list ? kListPolar : kPolar;
  g->displayKind = 2;
  return engine.PlotOneGraphInT(index);
}

}  // namespace

uint32_t PlotFunctionText(GraphPlotEngine& engine, const std::string& text, uint32_t typeFlags, bool temporary,
                          uint16_t colour, PlotTextMode mode) {
  GraphWindow* window = engine.Window();
  GraphBitmapWindow* bitmap = window != nullptr ? window->BitmapWindow() : nullptr;
  std::vector<uint8_t> tokens(kTokenRoom, 0);
  uint32_t length = 0, position = 0;
  if (const int32_t code = TokeniseText(text.c_str(), tokens.data(), &length, &position)) {
    if (!mode.quiet) shell::ShowErrorBox(code, 0);
    return 0;
  }
  if (length >= kTokenRoom) length = kTokenRoom - 1;
  // A full table keeps its records: nothing is drawn over the last one.
  if (engine.GraphCount() >= kMaxDrawnGraphs) {
    if (!mode.quiet) shell::ShowErrorBox(static_cast<int32_t>(kTooManyPlots), 0);
    ClearStatResults();
    return 1;
  }
  auto record = std::make_unique<PlotGraphRecord>();
  record->text.assign(reinterpret_cast<const char*>(tokens.data()), length);
  record->typeFlags = typeFlags | kGraphOwnedText;
  record->colour = colour;
  record->displayKind = (typeFlags & kGraphInT) != 0 ? 2 : 1;
  engine.AddDrawnGraph(std::move(record));
  const int32_t index = engine.GraphCount() - 1;
  PlotGraphRecord* g = engine.MutableGraph(index);
  if (!mode.silent) {
    GraphWindowUpdateMenus(window);
    if (bitmap != nullptr) bitmap->Draw();
    if ((engine.AxisFlags() & kAxisFormula) != 0) engine.ShowGraphFormula(index);
  }

  // The drawing mapping of the full redraw (the layers are full-height).
  ViewWindowRecord view;
  uint32_t code = engine.LoadViewWindow(view, true);
  if (code == 0) {
    engine.ViewWindow() = view;
    engine.SetPlotArea(true);
    shell::BusyBegin();
    // The variable the text is in: x, else y, else theta (65 each time the
    // kernel finds no such variable).
    uint32_t count = 1;
    int variable = 0;
    uint32_t query = ListLengthIn(g->text, "x", &count);
    if (query == kNoSuchVariable) variable = 1, query = ListLengthIn(g->text, "y", &count);
    if (query == kNoSuchVariable) variable = 2, query = ListLengthIn(g->text, kTheta, &count);
    const bool list = query == 0 && count >= 2;
    const bool fallBack = (typeFlags & kGraphFunctionOfX) != 0;
    if (list) {
      // One curve an element, element i in the colour i of the cycle from
      // blue (blue, red, green, magenta, black).
      g->count = static_cast<int32_t>(count);
      g->colour = kGraphBlue;
      g->typeFlags = fallBack ? kListOfX : g->typeFlags | kGraphListDefined;
    }
    if (fallBack && variable == 1) g->typeFlags = list ? kListOfY : kOfY;
    if (fallBack && variable == 2) {
      g->typeFlags = list ? kListPolar : kPolar;
      g->displayKind = 2;
    }
    const uint16_t overlay = engine.OverlayFlags();
    engine.SetOverlayFlags(static_cast<uint16_t>(overlay | 0x20));
    if (mode.silent) engine.SetSilentLine(true);
    code = PlotWithFallbacks(engine, index, list, fallBack);
    if (mode.silent) engine.SetSilentLine(false);
    engine.SetOverlayFlags(overlay);
    engine.SetDrawTarget(0);
    engine.LoadViewWindow(engine.ViewWindow(), false);
    engine.SetPlotArea(false);
  }
  engine.RemoveCursor(false);
  if (window != nullptr && !mode.silent) {
    window->Invalidate();
    if (bitmap != nullptr) bitmap->Draw();
  }
  if (code != 0) {
    engine.RemoveLeadingCursor();
    if (!mode.quiet) {
      shell::ShowErrorBox(static_cast<int32_t>(code), 0);
      // The window's next drawing rebuilds its graph list.
      engine.ClearDrawnGraphs();
    } else {
      engine.RemoveLastDrawnGraph();
    }
    ClearStatResults();
    return 1;
  }
  if (temporary || (!mode.silent && engine.GraphCount() == kMaxDrawnGraphs - 1)) engine.RemoveLastDrawnGraph();
  ClearStatResults();
  return 0;
}
