// Stand-in for the function graphs drawn over the field (function, polar
// and parametric graphs of the geometry objects). Until the graph-object
// editor lands the graph holds none: nothing is added, found or drawn.
#include "plot/fieldgraph/field_graph.h"

bool VFieldGraph::AddGraphObject(gobject*) { return false; }

gobject* VFieldGraph::GraphObjectAt(int32_t) { return nullptr; }

bool VFieldGraph::HasDrawableGraphObject() { return false; }

bool VFieldGraph::NearestGraphObject(OBCDPoint&, int32_t&, int32_t&) { return false; }
