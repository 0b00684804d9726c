// The tables the graph window carries, generated from data/ by
// tools/gen/gen_graph_window_tables.py: the View Window presets of the zoom
// commands, the t-theta presets, the type flags of the graph functions' type
// ids, the glyphs of the axis names, the overlays' artwork and the messages
// of the analysis commands' titles.
#pragma once

#include <cstdint>

struct ViewWindowPresetRow {
  uint16_t command;
  int8_t orientation;   // -1 any, 0 portrait, 1 landscape
  int8_t unit;          // -1 any, 0 degree, 1 radian, 2 grad
  const char* text[8];  // xmin, xmax, xscl, xdot, ymin, ymax, yscl, ydot
  bool recentreY;
};

struct TThetaPresetRow {
  uint8_t unit;
  const char* text[3];  // min, max, step
};

struct AxisNameGlyphRow {
  char name;            // 'x', 'y' or 'O'
  const char* pattern;  // one row, left to right
};

struct OverlayArtworkRow {
  const char* name;     // "cursorA", "cursorB", "area", "markSolid" or "markRing"
  const char* pattern;  // one row, left to right
};

struct CommandTitleRow {
  uint16_t command;
  uint16_t message;
};

struct FunctionTypeFlagsRow {
  uint16_t id;
  uint32_t flags;
};

#include "plot/graphwindow/generated/graph_window_tables.inc"
