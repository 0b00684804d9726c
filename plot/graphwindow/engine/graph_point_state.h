// The current point of a running trace, analysis or sketch (one a graph
// window, owned by the plot engine while the function runs): its values,
// its pixel in the window's own layout and the graphs it belongs to.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

struct GraphPointState {
  OBCD slope{};   // dy/dx at the point
  OBCD rate1{};   // a search's last result; dx/dt or dr/dtheta
  OBCD rate2{};   // a search's position; dy/dt
  OBCD value{};   // r of a polar table point
  OBCD x{}, y{};
  OBCD t{};       // t or theta (the table variable for table points)
  OBCD dxdy{};    // the reciprocal slope
  uint32_t graphFlags = 0;  // the type flags of the point's graph
  uint16_t displayKind = 0;
  uint32_t derivativeShown = 0;
  int32_t graph = 0;    // index into the engine's graph table
  int32_t element = 0;  // 1-based element of a list-defined graph
  int32_t column = 0, row = 0;  // the pixel in the window's own layout
  int32_t outsideCode = -1;     // the outside codes of column and row; -1 not placed
  uint32_t chosen = 0;
  uint32_t command = 0;
  int32_t analysedGraph = 0;  // the graph an analysis runs on (table index)
  int32_t analysedElement = 0;
  int32_t secondGraph = -1;   // Intersection's other graph; -1 none
  int32_t secondElement = 0;
  // The G-Solve choice of the graph and the stepping after it: the phase
  // (kept apart from the command, whose ids name two phases), the graph
  // pair the selection blink shows, the first graph's pixel, the target of
  // the root search and the point the last step produced.
  uint32_t selectPhase = 0;   // kSelect* of plot/graphwindow/cursor/graph_select.h
  int32_t selection[4] = {0, 0, 0, 0};
  int32_t firstColumn = 0, firstRow = 0;
  uint32_t firstOutside = 0;
  OBCD target{};
  OBCD previousX{}, previousY{};
  // The bound phase of the integrals between roots or intersections: the
  // lower bound once fixed, the moves counted from it (-20 to 20) and the
  // sector list of the x values stepped through.
  uint32_t lowerFixed = 0;
  OBCD lowerBound{}, upperBound{};
  int32_t moveCount = 0;
  int32_t sectorCount = 0;
  OBCD sectors[21]{};
  // Sketch with setup byte 26 = 2 (StepDisp): 1 after the first EXE drew.
  uint32_t stepToggle = 0;
  uint8_t dynamicStarted = 0;  // Dynamic Graph: the first right key has come
};
