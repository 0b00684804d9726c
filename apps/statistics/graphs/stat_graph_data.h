// The data of one switched-on statistics graph, by type: scatter points
// without zero-frequency points, normal-probability scores, histogram bins,
// box-plot values and outliers, the normal density curve or a regression
// curve, left in the graph's record and its result lists.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"
#include "statistics/app/stat_graph_setting.h"
#include "statistics/app/stat_records.h"

// The most bins a histogram is given.
inline constexpr int32_t kMaxHistogramBins = 155;

// Prepares graph k (0 the graph of the last regression) of entry from the
// lists named by work into record. binCount (optional) receives the number
// of histogram bins; commonMaximum (optional) extends every histogram to it.
int32_t PrepareStatGraph(int32_t k, const StatSysEntry& entry, StatGraphSetting* record, const StatSysEntry& work,
                         int32_t* binCount, const OBCD* commonMaximum);

int32_t BuildFilteredXYLists(const StatSysEntry& work, StatGraphSetting* record);
int32_t BuildNormalProbabilityLists(const StatSysEntry& work, StatGraphSetting* record);
int32_t BuildHistogramBins(const StatSysEntry& work, StatGraphSetting* record, int32_t* binCount,
                           const OBCD* commonMaximum);
int32_t WriteBoxPlotList(StatGraphSetting* record);
int32_t CollectOutliers(const StatSysEntry& work, StatGraphSetting* record);
// Inserts value into the ascending list unless it is there; counter counts
// the insertions.
int32_t InsertSortedDistinct(const char* folder, const char* name, const OBCD& value, int32_t* counter);
// The coefficients a to e of the last calculation when it was of calcType
// (3 and 14 count as one).
bool ReadRegressionCoefficients(OBCD coefficients[5], uint32_t calcType);
