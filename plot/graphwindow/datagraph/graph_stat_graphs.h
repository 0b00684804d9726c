// The statistics graphs of the statistics graph window (3091, and 3093 with
// the graph editor's functions): the switched-on settings the window holds
// become the graph list, box plots on the rows 14, 29, 44, ..., and the
// window is drawn.
#pragma once

#include <cstdint>

class GraphWindow;

// 0 drawn; 1 not drawn (the window is no statistics graph window, or the
// list stayed empty: "No Stat Graphs Selected", or with 3093 "No Item(s)
// Checked"), or the drawing's code.
uint32_t DrawStatGraphRecords(GraphWindow& window, uint16_t command);
