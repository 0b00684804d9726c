// The leading cursor that follows a curve while it is drawn (axis flag
// 0x200): placed on every newly drawn sample inside the plot area, removed
// by a sample outside and at the end of the plot.
#pragma once

#include <cstdint>

class GraphPlotEngine;

void PlaceLeadingCursor(GraphPlotEngine& engine, int32_t column, int32_t row);
void RemoveLeadingCursor(GraphPlotEngine& engine);
