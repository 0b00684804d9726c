/*
 * Turns token texts into one graph record, appends it to the engine's table and plots that record
 * over the present picture. The new graph is addressed as the last table entry, so both its index
 * and its later removal depend on nothing else being appended in between. During the plot the
 * engine's View Window is swapped for a full-height one, then restored whatever the plot returned.
 * A failed load or plot takes the record out again and refreshes the window.
 */
#include "plot/graphwindow/sketch/graph_draw_from_texts.h"

#include <memory>
#include <string>

#include "framework/controls/qv_resizable_line_edit.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/engine/graph_data_graphs.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/engine/plot_graph_record.h"
#include "plot/graphwindow/point/graph_record_making.h"
#include "plot/graphwindow/view_window_record.h"
#include "system/busy_state.h"

namespace {

constexpr int32_t kKeptGraphs = 30;
// Also returned when the window has no engine or bitmap, or when no record could be made.
constexpr uint32_t kTableFull = 4;

std::string TextOf(const uint8_t* text) { return text != nullptr ? reinterpret_cast<const char*>(text) : ""; }

// The one new graph in its kind's sweep (a Draw Shade graph by its own
// plotter).
uint32_t PlotNewGraph(GraphPlotEngine& engine, int32_t index, uint32_t flags) {
  // The first matching bit decides, so a record that also carries a later bit still goes by the
  // earlier one. With none of the three set, the graph is swept in T.
  if ((flags & kGraphEvaluatedInX) != 0) return PlotTwoValuedGraph(engine, index);
  if ((flags & kGraphFunctionOfY) != 0) return engine.PlotXFunction(index);
  if ((flags & kGraphFunctionOfX) != 0) {
    if ((flags & kGraphListDefined) == 0) return engine.PlotYFunction(index);
    return engine.PlotFunctionsOfX(static_cast<uint16_t>(index), kGraphTable);
  }
  return engine.PlotOneGraphInT(index);
}

}  // namespace

uint32_t DrawGraphFromTexts(const uint8_t* text1, const uint8_t* text2, uint32_t typeFlags, uint32_t number,
                            GraphWindow& window, uint16_t colour, uint8_t, bool limitCount) {
  GraphPlotEngine* engine = window.Engine();
  GraphBitmapWindow* bitmap = window.BitmapWindow();
  if (engine == nullptr || bitmap == nullptr) return kTableFull;
  if (engine->GraphCount() >= kMaxDrawnGraphs) return kTableFull;
  // Both bits are needed; with either one missing, text2 is ignored and a function record is made
  // from text1.
  const bool pair = (typeFlags & kGraphInT) != 0 && (typeFlags & kGraphParametric) != 0;
  const int32_t n = static_cast<int32_t>(number);
  std::unique_ptr<PlotGraphRecord> record;
  if ((typeFlags & kGraphEvaluatedInX) != 0) {
    // A Draw Shade graph keeps its text as it is.
    record = std::make_unique<PlotGraphRecord>();
    record->text = TextOf(text1);
    record->typeFlags = typeFlags | kGraphOwnedText;
    record->number = n;
    record->colour = colour;
  } else {
    record = pair ? MakeParametricGraphRecord(typeFlags, TextOf(text1), TextOf(text2), n, 0, colour)
                  : MakeFunctionGraphRecord(typeFlags, TextOf(text1), n, 0, colour);
  }
  if (record == nullptr) return kTableFull;
  // Read before the move below, which leaves record null.
  const uint32_t flags = record->typeFlags;
  engine->AddDrawnGraph(std::move(record));
  bitmap->RedrawLayers();
  // With three graphs drawn before, the count is now 4 and the new graph has index 3.
  const int32_t index = engine->GraphCount() - 1;
  if ((engine->AxisFlags() & kAxisFormula) != 0) engine->ShowGraphFormula(index);
  // Plotted in the layers' full-height mapping, then back to the window's.
  ViewWindowRecord view;
  // A failing load skips the plot and the restoring, and its code leads to the removal at the end.
  uint32_t code = engine->LoadViewWindow(view, true);
  if (code == 0) {
    // Copied before the assignment below overwrites the engine's own View Window.
    const ViewWindowRecord kept = engine->ViewWindow();
    engine->ViewWindow() = view;
    engine->SetPlotArea(true);
    shell::BusyBegin();
    code = PlotNewGraph(*engine, index, flags);
    engine->ViewWindow() = kept;
    engine->LoadViewWindow(engine->ViewWindow(), false);
    engine->SetPlotArea(window.IsFullHeight());
  }
  if (QVResizableLineEdit* line = window.TextLine()) line->SetText("");
  window.Invalidate();
  window.Draw();
  bitmap->Draw();
  if (code == 0) {
    // The check comes after the plot: a 30th graph stays in the table, a 31st is taken out again,
    // and the call still reports 0.
    if (limitCount && engine->GraphCount() > kKeptGraphs) engine->RemoveLastDrawnGraph();
    return 0;
  }
  // Nothing half-drawn stays: the graph goes and the window is drawn again.
  engine->RemoveLastDrawnGraph();
  window.SetLastDrawCommand(0);
  window.Refresh();
  return code;
}
