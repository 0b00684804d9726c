// The drawing of the Dynamic Graph slider window's graph owner: the
// selected functions drawn when the window opens, and after each slider
// key the graphs (the conic in the conics window) drawn again with the
// variables' current values, through Dynamic Graph's redraw.
#include "plot/graphwindow/dynamic/graph_slider_graphs.h"

#include "algebra/core/entries/value_substitution.h"
#include "plot/graphwindow/dynamic/graph_dynamic_stepping.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "system/messages.h"

namespace {


}  // namespace

uint32_t DrawSliderGraphs(GraphPlotEngine& engine) {
  GraphWindow* window = engine.Window();
  uint32_t code = 0;
  {
    CasValueSubstitutionScope substitution;
    if (window != nullptr) RefreshSliderRows(*window);
    code = window != nullptr && window->WindowKind() == kConicsGraphVariant ? DrawConicAgain(*window)
                                                                        : engine.DrawSheetGraphs();
  }
  if (code != 0) shell::ShowErrorBox(static_cast<int32_t>(code), 0);
  return code;
}

uint32_t SliderGraphsKey(GraphPlotEngine& engine, uint32_t windowKind) {
  return RedrawForDynamicGraph(engine, windowKind);
}
