// The automatic statistics View Window: x fitted to the data with a tenth
// of its width on either side, y to the graphs' values with a fifth of
// their height, and the dot sizes of the current screen.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"
#include "statistics/app/stat_graph_setting.h"

int32_t AutoStatViewWindow(const OBCD& xmin, const OBCD& xmax, StatGraphSetting* const* records, int32_t count);
// Writes low and high to "xmin"/"xmax" (or "ymin"/"ymax") and the dot size.
int32_t SetStatViewRange(const OBCD& low, const OBCD& high, bool xAxis);
