// The lists a statistics graph preparation works with: per graph the work
// lists of "@APLWORK" (copies of the source lists, alive only while graphs
// are prepared) and the result lists of "system" the window draws from.
#pragma once

#include <cstdint>

#include "statistics/app/stat_graph_setting.h"
#include "statistics/app/stat_records.h"

// Names work entry k's three lists "@APLWORK"/"sta_WKXk", "sta_WKYk",
// "sta_WKFk" (k 0 to 9; other k change nothing).
void StatWorkListNames(int32_t k, StatSysEntry* work);
// Sets the record's first and second list to graph k's result lists:
// "sta_HX0"/"sta_HY0" for graph 0, Sres<k>1/Sres<k>2 for graph k.
void StatResultListNames(int32_t k, StatGraphSetting* record);
void DeleteStatWorkLists();
// The work lists and both result lists of every graph.
void DeleteStatGraphLists();
// The 18 result variables Sres11 to Sres92.
void DeleteStatGraphResultVars();
// Switches the graph of the last regression off and deletes the result
// variables.
void ClearPreviousRegGraph();

// Validates entry's lists for its graph type and names in work the lists
// the data is read from (the source, or its converted copy); Scatter and
// xyLine always get copies. 0 or an error code.
int32_t PrepareWorkLists(const StatSysEntry& entry, StatSysEntry* work);
