// Stand-in for the plot engine's DrawSliderGraphs and SliderGraphsKey,
// which the graph services for Program and Statistics build: until they
// land both draw the selected functions of the current sheet again
// (DrawSheetGraphs), so each slider step redraws the graphs with the new
// value.
#include "plot/graphwindow/graph_plot_engine.h"
#include "plot/graphwindow/graph_slider_graphs.h"

uint32_t DrawSliderGraphs(GraphPlotEngine& engine) { return engine.DrawSheetGraphs(); }

uint32_t SliderGraphsKey(GraphPlotEngine& engine, uint32_t) { return engine.DrawSheetGraphs() == 0 ? 0 : 3; }
