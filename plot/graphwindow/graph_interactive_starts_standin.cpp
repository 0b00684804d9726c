// Stand-in for the plot engine's starts of Modify and the two-point
// sketches that their issue builds: until then each answers 2, so the window
// leaves the function at once, as it does when a start fails.
#include "plot/graphwindow/graph_interactive_starts.h"

uint32_t StartOtherInteractiveFunction(GraphPlotEngine&, uint16_t) { return 2; }
