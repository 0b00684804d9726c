// Stand-in for the starts of the interactive functions that have none of
// their own yet (trace, the G-Solve analyses, Tangent, Normal and Inverse
// start in cursor/, the sketches in sketch/graph_sketch_input.cpp and
// Modify before the dispatch, graph_modify.h): each answers 2, so the window
// leaves the function at once, as it does when a start fails.
#include "plot/graphwindow/graph_interactive_starts.h"

uint32_t StartOtherInteractiveFunction(GraphPlotEngine&, uint16_t) { return 2; }
