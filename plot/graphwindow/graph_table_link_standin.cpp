// Stand-in for the graph window's table link — the link cursor of command
// 3009 and the table-point field that NotifyTableOfPoint fills — built with
// Trace: until then the cursor is not started and no traced point is handed
// over.
#include "plot/graphwindow/graph_table_link.h"

void StartTableLinkCursor(GraphPlotEngine&) {}

bool GraphTablePointOf(const PegThing*, OBCD*) { return false; }
