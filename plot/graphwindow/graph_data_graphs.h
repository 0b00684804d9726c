// The graphs that have plotters of their own: the points of a table or
// sequence graph and the two curves of a Draw Shade graph with the filling
// between them.
#pragma once

#include <cstdint>

class GraphPlotEngine;

uint32_t PlotDataGraph(GraphPlotEngine& engine, int32_t graph);
// Every data-point record in order, a function-table plot's functions
// first; the first error stops it.
uint32_t PlotAllDataGraphs(GraphPlotEngine& engine);
uint32_t PlotTwoValuedGraph(GraphPlotEngine& engine, int32_t graph);
