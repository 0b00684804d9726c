// Stand-in for the cursor placements and key handlers of the graph kinds
// (functions of x with trace, sketch points and integral bounds; parametric,
// polar, x = f(y) and data graphs; the region graphs of the core), built
// with Trace: until then each answers 2, so Trace, Tangent and Normal and the
// integrals whose bounds are traced start nothing and leave at once.
#include "plot/graphwindow/cursor/graph_cursor_modes.h"

uint32_t PlaceFunctionCursor(GraphPlotEngine&, bool) { return 2; }
uint32_t PlaceParamCursor(GraphPlotEngine&) { return 2; }
uint32_t PlaceXofYCursor(GraphPlotEngine&) { return 2; }
uint32_t PlaceDataCursor(GraphPlotEngine&) { return 2; }
uint32_t PlaceRegionCursor(GraphPlotEngine&) { return 2; }
uint32_t FunctionCursorKey(GraphPlotEngine&, const PegMessage&, bool) { return 2; }
uint32_t ParamCursorKey(GraphPlotEngine&, const PegMessage&) { return 2; }
uint32_t XofYCursorKey(GraphPlotEngine&, const PegMessage&) { return 2; }
uint32_t DataCursorKey(GraphPlotEngine&, const PegMessage&) { return 2; }
uint32_t RegionCursorKey(GraphPlotEngine&, const PegMessage&) { return 2; }
