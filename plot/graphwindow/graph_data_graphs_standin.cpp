// Stand-in for the plotter of data-point graphs (table and sequence
// graphs): the graph loop already hands it their records; until it is built
// it draws nothing and succeeds. (The Draw Shade graphs are plotted in
// sketch/graph_shade_graphs.cpp.)
#include "plot/graphwindow/graph_data_graphs.h"

uint32_t PlotDataGraph(GraphPlotEngine&, int32_t) { return 0; }
