// Small operations the function-graph applications share: the item name a
// graph function of a number is stored under, and telling the open editors
// and graph windows that a program or another application changed the graph
// functions.
#pragma once

#include <cstdint>

namespace graphtable {

// The first of y<n>, x<n>, r<n>, the shade name, xt<n> and yt<n> that exists
// in "system": its name into nameOut (kGraphNameSize bytes) and its family
// code (3123 y, 3126 x, 3125 r, 1 the shade name, 3124 xt or yt); 0 and an
// empty name when none exists.
uint32_t FindGraphFunctionName(char* nameOut, uint32_t number);

// After the graph functions or the current sheet changed: the Graph & Table
// and 3D Graph editors rebuild (rebuild nonzero, signal 8 of 3188) or
// refresh (signal 8 of 3121), the Sequence and Conics editors refresh, and
// the first graph, 3D graph, table or summary table window shown gets
// message 3881; when it does not take it (result 0) while the program
// loader is shown, it is closed. Nothing happens without a frame.
void RefreshGraphApplicationWindows(uint32_t rebuild);

}  // namespace graphtable
