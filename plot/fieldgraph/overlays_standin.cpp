// Stand-in for adding, finding and drawing the function graphs over the
// field (function, polar and parametric graphs of the geometry objects).
// The graph keeps and stores their list; until the graph-object editor
// lands nothing is added through the graph, found or drawn.
#include "plot/fieldgraph/field_graph.h"

bool VFieldGraph::AddGraphObject(gobject*) { return false; }

bool VFieldGraph::HasDrawableGraphObject() { return false; }

bool VFieldGraph::NearestGraphObject(OBCDPoint&, int32_t&, int32_t&) { return false; }
