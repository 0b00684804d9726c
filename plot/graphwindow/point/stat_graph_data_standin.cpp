// Stand-in for the Statistics application's accessors of its graph
// settings: until that application installs them, a setting has no summary
// and no elements (4).
#include "plot/graphwindow/point/stat_graph_data.h"

bool StatGraphSummaryNone(const void*, StatGraphSummary*) { return false; }

uint32_t StatGraphElementNone(const void*, int32_t, OBCD*, OBCD*) { return 4; }
