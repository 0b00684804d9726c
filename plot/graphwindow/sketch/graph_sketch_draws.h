// The graph window's sketches from world values: points, vertical and
// horizontal lines, segments, circles and distances drawn into layer 0, and
// the figure's equation shown in the text line (setup byte 26 = 1) or the
// figure kept as a sketch point with its name in the extra field (2).
// Each returns 0, or 16 for a point outside the view when reportOutside is
// set (the distance always reports it).
#pragma once

#include <cstdint>
#include <string>

#include "guikit/core/peg_rect.h"
#include "numbers/engine/bcd_records.h"

class GraphWindow;

constexpr uint32_t kSketchOutside = 16;

// The sketches' names (messages) and the font of the sketch text.
constexpr int32_t kSketchMsgVertical = 703, kSketchMsgHorizontal = 695, kSketchMsgLine = 698,
                  kSketchMsgCircle = 704;
constexpr uint8_t kSketchTextFont = 18;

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

// One pixel, (column + 1, row + 1) of the plot, into the drawing targets 0
// to 6 (columns from left - 1 to right - 1): 0, or 16 outside with
// reportOutside.
uint32_t PlotSketchPixel(int32_t column, int32_t row, GraphWindow& window, uint16_t colour, bool reportOutside,
                         bool erase);

// The Program's PlotOn, PlotOff and PlotChg on a world point and PxlOn,
// PxlOff and PxlChg on a pixel (column, and the row counted from 1): a
// change plots white where the point is already drawn unless forceOn is
// set. 0 (nothing drawn outside the plot area).
uint32_t ProgramPlotOn(const OBCD& x, const OBCD& y, uint16_t colour, GraphWindow& window);
uint32_t ProgramPlotOff(const OBCD& x, const OBCD& y, GraphWindow& window);
uint32_t ProgramPlotChange(const OBCD& x, const OBCD& y, uint16_t colour, bool forceOn, GraphWindow& window);
uint32_t ProgramPixelOn(int32_t column, int32_t row, uint16_t colour, GraphWindow& window);
uint32_t ProgramPixelOff(int32_t column, int32_t row, GraphWindow& window);
uint32_t ProgramPixelChange(int32_t column, int32_t row, uint16_t colour, bool forceOn, GraphWindow& window);

// The pixel forms of the equations, from plot pixels (columns and rows as
// the pointer gives them within the bitmap window) turned into world values
// first; the circle's radius is a world value.
void ShowLineEquationAtPixels(int32_t c1, int32_t r1, int32_t c2, int32_t r2, GraphWindow& window);
void ShowCircleEquationAtPixel(int32_t column, int32_t row, const OBCD& r, GraphWindow& window);
void ShowDistanceAtPixels(int32_t c1, int32_t r1, int32_t c2, int32_t r2, GraphWindow& window);
void ShowVerticalEquationAtPixel(int32_t column, GraphWindow& window);
void ShowHorizontalEquationAtPixel(int32_t row, GraphWindow& window);

// The sketch marker (three width-3 magenta lines) at a layer pixel of the
// bitmap window's layer 0.
void DrawPointMarker(GraphWindow& window, const PegPoint& point);
// The pen's figures into layer 0 at layer pixels: the segment 3 pixels
// thick, the ellipse of half axes a and b 3 pixels wide, the vertical line
// one column left of the column and the horizontal one a row above the row
// over the whole layer, the text in font 18 from its top-left corner.
void DrawSketchSegmentPixels(GraphWindow& window, int32_t c1, int32_t r1, int32_t c2, int32_t r2, uint16_t colour);
void DrawSketchEllipsePixels(GraphWindow& window, int32_t column, int32_t row, int32_t a, int32_t b,
                             uint16_t colour);
void DrawSketchVerticalPixels(GraphWindow& window, int32_t column, uint16_t colour);
void DrawSketchHorizontalPixels(GraphWindow& window, int32_t row, uint16_t colour);
void DrawSketchTextPixels(GraphWindow& window, int32_t column, int32_t row, const char* text, uint16_t colour);

// The Program's Text: the text in font 18 with its top-left corner at plot
// pixel (column + 1, row + 1); 8 when the point lies outside (columns left
// - 1 to right - 1, rows top + 1 to bottom + 1), else 0.
constexpr uint32_t kSketchTextOutside = 8;
uint32_t ProgramText(int32_t column, int32_t row, const char* text, uint16_t colour, GraphWindow& window);

// The rows by which plot rows move into the layers (0 when full height).
int32_t SketchRowOffset(const GraphWindow& window);

// The display text of an expression evaluated with x and y kept symbolic
// (the sketches' equations in the text line); empty on an error.
std::string SketchEquationText(const std::string& text);
