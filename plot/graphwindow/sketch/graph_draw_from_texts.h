// One graph drawn from its token texts on top of what the window shows (the
// graphs already drawn stay): the Program's graph drawing and the
// temporary graphs of the graph services. The record is added to the
// engine's graph table, plotted alone in its kind's sweep, and removed
// again when the plot fails (or, with limitCount, when more than 30 graphs
// are then drawn).
#pragma once

#include <cstdint>

class GraphWindow;

// text2 is the y-text of a parametric pair (flags 0x400 and 0x1); null
// texts count as empty. 0, or the View Window's or the plot's code.
uint32_t DrawGraphFromTexts(const uint8_t* text1, const uint8_t* text2, uint32_t typeFlags, uint32_t number,
                            GraphWindow& window, uint16_t colour, uint8_t drawByte, bool limitCount);
