// Stands in for the statistics graph window's DrawStatGraphs, built with the
// statistics graphs (their setups prepared, scatter, histogram, box plots,
// NPPlot, NDist and regression curves drawn). Until then nothing is drawn
// and the draw answers 2 ("Invalid Syntax"), so a program's DrawStat stops
// with an error instead of passing for a drawing.
#include "plot/graphwindow/stat_graph_draw.h"

uint32_t DrawStatGraphs() { return 2; }
