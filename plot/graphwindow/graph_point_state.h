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
  uint8_t dynamicStarted = 0;  // Dynamic Graph: the first right key has come
};
