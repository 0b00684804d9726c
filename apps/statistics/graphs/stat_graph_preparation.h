// Turning the entries of "STATSYS" into the ten records the statistics
// graph window draws: lists validated and copied into work lists, each
// graph's data computed, the histogram interval asked for, labels set and,
// with the automatic statistics View Window, the View Window fitted.
#pragma once

#include <cstdint>

#include "statistics/app/stat_graph_setting.h"
#include "statistics/app/stat_records.h"

// Makes and prepares the ten records: true with them, or false with
// records null. quiet returns the error through error instead of showing
// it; closeAborts goes to the interval dialog (a close then gives 134).
bool CreateAndPrepareStatGraphs(StatGraphRecords* records, bool quiet, int32_t* error, bool closeAborts);
// The pipeline over count (10) records; 0 or an error code.
int32_t PrepareStatGraphs(StatGraphSetting* const* records, bool automatic, int32_t count, bool* abandoned,
                          bool showErrors, bool noneAllowed, bool closeAborts);
// Prepares count caller-supplied entries (entry i for graph i + 1) without
// the interval dialog.
int32_t PrepareStatGraphsFromEntries(const StatSysEntry* entries, StatGraphSetting* const* records, int32_t count);
