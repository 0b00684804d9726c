// Stand-in for the plot engine's start of Modify (the last interactive
// function without one of its own; the sketches start in
// sketch/graph_sketch_input.cpp): until it is built it answers 2, so the
// window leaves the function at once, as it does when a start fails.
#include "plot/graphwindow/graph_interactive_starts.h"

uint32_t StartOtherInteractiveFunction(GraphPlotEngine&, uint16_t) { return 2; }
