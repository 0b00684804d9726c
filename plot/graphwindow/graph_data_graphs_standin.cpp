// Stand-in for the plotter of two-valued Draw Shade graphs: the graph loop
// already hands it its records; until it is built it draws nothing and
// succeeds.
#include "plot/graphwindow/graph_data_graphs.h"

uint32_t PlotTwoValuedGraph(GraphPlotEngine&, int32_t) { return 0; }
