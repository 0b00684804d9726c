// Stand-in for the graph window's table services — DrawTableGraphs (the
// table graphs of G-Connect and G-Plot), the link cursor of command 3009 and
// the table-point field that NotifyTableOfPoint fills: until the graph
// window builds them, nothing is drawn (1), the cursor is not started and no
// traced point is handed over.
#include "plot/graphwindow/graph_table_link.h"

uint32_t DrawTableGraphs(GraphPlotEngine&, int32_t, uint8_t) { return 1; }

void StartTableLinkCursor(GraphPlotEngine&) {}

bool GraphTablePointOf(const PegThing*, OBCD*) { return false; }
