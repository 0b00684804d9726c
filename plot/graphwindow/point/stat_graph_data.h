// What the box plot and the statistics points read from a statistics graph
// setting (the record a statistics graph keeps): the five-number summary,
// the outliers and the values of one plotted element. The Statistics
// application installs its accessors; until then the defaults answer that
// a setting has no data.
#pragma once

#include <cstdint>
#include <vector>

#include "numbers/engine/bcd_records.h"

struct StatGraphSummary {
  int32_t type = 0;   // the statistics graph type, 1 to 22 (6: box plot with outliers)
  OBCD values[5]{};   // minimum, first quartile, median, third quartile, maximum
  OBCD interval{};    // the histogram's bar width (the types 4 and 8)
  std::vector<OBCD> lowOutliers, highOutliers;
};

struct StatGraphDataServices {
  // The summary of a setting; false when it has no data.
  bool (*summary)(const void* setting, StatGraphSummary* out) = nullptr;
  // The x and y of element (from 1) of the setting's data: 0, or 4 when the
  // element is missing.
  uint32_t (*elementValues)(const void* setting, int32_t element, OBCD* x, OBCD* y) = nullptr;
};

// Installs the accessors (a null member keeps its default).
void SetStatGraphDataServices(const StatGraphDataServices& services);
void ResetStatGraphDataServices();
bool StatGraphSummaryOf(const void* setting, StatGraphSummary* out);
uint32_t StatGraphElementValues(const void* setting, int32_t element, OBCD* x, OBCD* y);
