// Drawing the statistics graphs of "STATSYS" in the statistics graph
// window (the DrawStat command): the window (3002) found or made beside the
// running application, its function left and its draw run
// (sketch/graph_program_drawing.cpp).
#pragma once

#include <cstdint>

// 0; 134 when no statistics graph is set; 135 when the window was drawn
// again for changed settings (setup byte 24 = 1) and nothing more happened.
uint32_t DrawStatGraphs();
