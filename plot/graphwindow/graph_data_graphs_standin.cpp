// Stand-in for the plotters of data-point graphs (table and sequence
// graphs) and of two-valued Draw Shade graphs: the graph loop already hands
// them their records; until they are built they draw nothing and succeed.
#include "plot/graphwindow/graph_data_graphs.h"

uint32_t PlotDataGraph(GraphPlotEngine&, int32_t) { return 0; }

uint32_t PlotTwoValuedGraph(GraphPlotEngine&, int32_t) { return 0; }
