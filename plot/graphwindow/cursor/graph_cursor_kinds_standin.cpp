// Stand-in for the cursor placements and key handlers of the parametric,
// polar, x = f(y) and data graphs and of the region graphs of the core:
// until they are built each answers 2, so a cursor mode on such a graph
// starts nothing and leaves at once.
#include "plot/graphwindow/cursor/graph_cursor_modes.h"

uint32_t PlaceParamCursor(GraphPlotEngine&) { return 2; }
uint32_t PlaceXofYCursor(GraphPlotEngine&) { return 2; }
uint32_t PlaceDataCursor(GraphPlotEngine&) { return 2; }
uint32_t PlaceRegionCursor(GraphPlotEngine&) { return 2; }
uint32_t ParamCursorKey(GraphPlotEngine&, const PegMessage&) { return 2; }
uint32_t XofYCursorKey(GraphPlotEngine&, const PegMessage&) { return 2; }
uint32_t DataCursorKey(GraphPlotEngine&, const PegMessage&) { return 2; }
uint32_t RegionCursorKey(GraphPlotEngine&, const PegMessage&) { return 2; }
