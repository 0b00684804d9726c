// Stand-in for the cursor of the region graphs (flag 0x80000), which the
// graph window core places and moves: until it is built both answer 2, so a
// cursor mode on a region graph starts nothing and leaves at once.
#include "plot/graphwindow/cursor/graph_cursor_modes.h"

uint32_t PlaceRegionCursor(GraphPlotEngine&) { return 2; }
uint32_t RegionCursorKey(GraphPlotEngine&, const PegMessage&) { return 2; }
