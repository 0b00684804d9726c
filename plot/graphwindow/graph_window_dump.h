// The text form of a graph window for headless checks: its kind, state,
// layout, last draw command and graph count, the View Window as stored and
// the text line; and the value of one layer pixel.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

class PegThing;

// The graph window that holds the thing (the input focus), or null.
class GraphWindow;
GraphWindow* GraphWindowHolding(PegThing* thing);
void DumpGraphWindow(const GraphWindow& window, std::FILE* out);
// `pixel L C R 0xHHHH` for layer L (0-7, E or blink); false for a bad layer.
bool DumpGraphLayerPixel(const GraphWindow& window, const std::string& layer, int column, int row, std::FILE* out);
// The engine lines of a screen script on the focused graph window:
// "eval N X", "first N", "point N X", "curve N T" (a parametric or polar
// point), "slope N X" (a point made at X and its slope), "integral N A B"
// (the graph's integral from A to B), "area N M A B" (the integral and
// area between graphs N and M shown in the fields) and "mark X Y" (N the
// drawn graph from 1); the answer line written to out; false for a
// malformed line.
bool RunGraphEngineLine(GraphWindow& window, const std::vector<std::string>& args, std::FILE* out);
