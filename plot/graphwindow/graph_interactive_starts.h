// The starts of the graph window's interactive functions (trace, the
// G-Solve analyses, the sketch commands and Modify) in the plot engine:
// 0 with the function running, 2 to leave it at once.
#pragma once

#include <cstdint>

class GraphPlotEngine;

uint32_t StartInteractiveFunction(GraphPlotEngine& engine, uint16_t command);
// The starts that are none of trace, the G-Solve commands and the derived
// sketches (Modify, the two-point sketches).
uint32_t StartOtherInteractiveFunction(GraphPlotEngine& engine, uint16_t command);
// Whether the command starts one of them.
bool IsInteractiveFunctionCommand(uint16_t command);
