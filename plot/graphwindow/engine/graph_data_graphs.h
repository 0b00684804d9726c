// The graphs that have plotters of their own: the points of a table or
// sequence graph and the two curves of a Draw Shade graph with the filling
// between them.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

class GraphPlotEngine;

uint32_t PlotDataGraph(GraphPlotEngine& engine, int32_t graph);
// Every data-point record in order, a function-table plot's functions
// first; the first error stops it.
uint32_t PlotAllDataGraphs(GraphPlotEngine& engine);
// Point i (from 1) of a data graph: x and y written to xc and yc (the
// second y variable for the histogram types); 0, or 4 when it is missing.
uint32_t DataGraphPoint(GraphPlotEngine& engine, int32_t graph, int32_t i, OBCD* x, OBCD* y);
uint32_t PlotTwoValuedGraph(GraphPlotEngine& engine, int32_t graph);
