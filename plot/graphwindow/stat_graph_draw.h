// Drawing the statistics graphs of "STATSYS" in the statistics graph
// window (the DrawStat command). stat_graph_draw_standin.cpp stands in for
// it until the statistics graph window draws them.
#pragma once

#include <cstdint>

// 0, or the error code of the preparation or the window.
uint32_t DrawStatGraphs();
