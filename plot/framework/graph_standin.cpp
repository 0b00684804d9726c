// Stands in for the Graph base class's own ranges and kind test until the
// graph classes (ranges from the world window, parameter ranges of the
// curve kinds) are built: every range is the default [0, 1] and a graph
// counts as a function of x.
#include "plot/framework/graph.h"

OBCDRange Graph::GetYRange() { return OBCDRange(); }
OBCDRange Graph::GetXRange() { return OBCDRange(); }
OBCDRange Graph::GetParameterRange() { return OBCDRange(); }
bool Graph::IsFunctionOfX() { return true; }
