// The starts of the graph window's interactive functions in the plot engine
// (trace and the table links, the G-Solve analyses, Tangent, Normal and
// Inverse; the sketches and Modify start before the dispatch): 0 with the
// function running, 2 to leave it at once — also for a command that starts
// none.
#pragma once

#include <cstdint>

class GraphPlotEngine;

uint32_t StartInteractiveFunction(GraphPlotEngine& engine, uint16_t command);
// Whether the command starts one of them.
bool IsInteractiveFunctionCommand(uint16_t command);
