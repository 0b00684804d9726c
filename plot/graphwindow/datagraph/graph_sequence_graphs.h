// The sequence graphs of the graph window: the selected sequences of the
// Sequence application drawn from the recursion table's result "SqResult"
// as points or connected, and the web (cobweb) graph with its y = x line.
#pragma once

#include <cstdint>

class GraphPlotEngine;
class GraphWindow;

// Fills the graph list with the selected sequences of the current kind and
// draws them: axisMode is the records' axis mode (1 or 2, raised by the
// sequence type), entry 1 draws the sums, connect joins the points and web
// draws the web graph with the line y = x. 0 when drawn; otherwise its error
// (16 without "SqResult" unless web, 52 with no sequence selected) was
// shown and the code is returned.
uint32_t DrawSequenceGraphs(GraphPlotEngine& engine, uint8_t axisMode, uint8_t entry, bool connect, bool web);
// The sequence draw commands 3111, 3112, 3135, 3183, 3184, 3185 and 3189
// of the Sequence application and its table: the axis mode and draw type
// chosen, the graphs drawn, the last draw command set (3111 and 3112 by
// the draw type) and, after the web graph, Trace posted. 0 when drawn.
uint32_t RunSequenceGraphCommand(GraphWindow& window, uint16_t command);
// Whether the command is one of them.
bool IsSequenceGraphCommand(uint16_t command);
