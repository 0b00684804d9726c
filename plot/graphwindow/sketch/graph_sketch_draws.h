// The graph window's sketches from world values: points, vertical and
// horizontal lines, segments, circles and distances drawn into layer 0, and
// the figure's equation shown in the text line (setup byte 26 = 1) or the
// figure kept as a sketch point with its name in the extra field (2).
// Each returns 0, or 16 for a point outside the view when reportOutside is
// set (the distance always reports it).
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

class GraphWindow;

constexpr uint32_t kSketchOutside = 16;

uint32_t PlotSketchDot(int32_t column, int32_t row, GraphWindow& window, uint16_t colour, bool reportOutside,
                       bool erase);
uint32_t PlotSketchDotAt(const OBCD& x, const OBCD& y, GraphWindow& window, uint16_t colour, bool reportOutside,
                         bool erase);
uint32_t SketchVerticalAt(const OBCD& x, GraphWindow& window, uint16_t colour, bool reportOutside);
uint32_t SketchHorizontalAt(const OBCD& y, GraphWindow& window, uint16_t colour, bool reportOutside);
uint32_t SketchLineAt(const OBCD& x1, const OBCD& y1, const OBCD& x2, const OBCD& y2, GraphWindow& window,
                      uint16_t colour, bool reportOutside, bool thinX, bool thinY);
uint32_t SketchCircleAt(const OBCD& cx, const OBCD& cy, const OBCD& r, GraphWindow& window, uint16_t colour,
                        bool reportOutside);
uint32_t SketchDistanceAt(const OBCD& x1, const OBCD& y1, const OBCD& x2, const OBCD& y2, GraphWindow& window);

// The equation texts, shown in the window's text line.
void ShowLineEquation(const OBCD& x1, const OBCD& y1, const OBCD& x2, const OBCD& y2, GraphWindow& window);
void ShowCircleEquation(const OBCD& cx, const OBCD& cy, const OBCD& r, GraphWindow& window);
void ShowDistance(const OBCD& x1, const OBCD& y1, const OBCD& x2, const OBCD& y2, GraphWindow& window);
void ShowVerticalEquation(const OBCD& x, GraphWindow& window);
void ShowHorizontalEquation(const OBCD& y, GraphWindow& window);

// The Program's Plot: the dot drawn, xc and yc written, a current point made
// at (x, y) with the cursor on it, state 36; 0 (nothing drawn outside).
uint32_t ProgramPlot(const OBCD& x, const OBCD& y, uint16_t colour, GraphWindow& window);
