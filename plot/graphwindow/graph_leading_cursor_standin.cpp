// Stand-in for the leading-cursor overlay of the graph overlays: the plots
// place and remove it already, the overlay that saves the screen under it
// and draws it is built with the graph overlays and draws nothing until then.
#include "plot/graphwindow/graph_leading_cursor.h"

void PlaceLeadingCursor(GraphPlotEngine&, int32_t, int32_t) {}

void RemoveLeadingCursor(GraphPlotEngine&) {}
