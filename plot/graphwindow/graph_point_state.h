// The current point of a running trace, analysis or sketch: the fields the
// coordinate operations read. Trace and analysis add theirs as they land.
#pragma once

#include <cstdint>

struct GraphPointState {
  int32_t outsideCode = -1;
  uint32_t command = 0;
  int32_t graph = 0;    // index into the engine's graph table
  int32_t element = 0;
  int32_t analysedGraph = 0;  // the graph an analysis runs on (table index)
  int32_t secondGraph = -1;   // Intersection's other graph; -1 none
};
