// Stand-in for the plot engine's starts of trace, the G-Solve analyses and
// the sketch commands (Modify starts before it, graph_modify.h): until they
// are built each answers 2, so the window leaves the function at once, as
// it does when a start fails.
#include "plot/graphwindow/graph_interactive_starts.h"

uint32_t StartInteractiveFunction(GraphPlotEngine&, uint16_t) { return 2; }
