// The graph window's commands whose drawing or dialogs are built with the
// applications and graph kinds that need them: the statistics, conics,
// table-point and sequence draws, the built-in graphs, Draw Shade and the
// picture commands. The window runs their common part
// (leaving the function, the states, the failure path) and hands the work
// to RunLaterGraphCommand.
#pragma once

#include <cstdint>

class GraphWindow;

// Whether the command is one of them.
bool IsLaterGraphCommand(uint16_t command);
// 0 when the command drew or ran; non-zero when nothing was drawn (its
// error shown) or its dialog was cancelled.
uint32_t RunLaterGraphCommand(GraphWindow& window, uint16_t command);
// The draws other applications supply (statistics, the Conics
// application's draw, table points, sequences, built-in graphs, Draw Shade
// and the Fade I/O slider).
uint32_t RunPendingGraphDraw(GraphWindow& window, uint16_t command);
// The Built-in graphs (3143 to 3153): the template's dialog, and on OK its
// function drawn (graph_dynamic_window.cpp); 1 when cancelled or none.
uint32_t RunBuiltinGraphCommand(GraphWindow& window, uint16_t command);
