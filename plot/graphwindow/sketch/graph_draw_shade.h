// Draw Shade: the shade text made from the four fields of its pop-up, the
// line-style previews the pop-up shows, and the region between a lower and
// an upper function filled column by column into the Draw Shade layer.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "numbers/engine/bcd_records.h"

class GraphPlotEngine;
struct PegBitmap;
class GraphWindow;

// "{lower,upper}|xmin<x<xmax" with the empty fields left out: no interval
// part without x min, no "<xmax" without x max; "" when nothing is given.
std::string BuildShadeText(const std::string& lower, const std::string& upper, const std::string& xMin,
                           const std::string& xMax);

// The 68 × 9 one-bit preview of a line style (1 thick, 2 broken, 5 dotted,
// 6 thin, any other normal): rows of 9 bytes, the most significant bit the
// leftmost pixel.
constexpr int kShadePreviewWidth = 68, kShadePreviewHeight = 9, kShadePreviewStride = 9;
using ShadePreview = std::array<uint8_t, kShadePreviewStride * kShadePreviewHeight>;
ShadePreview ShadeLineStylePreview(int32_t style);
bool ShadePreviewPixel(const ShadePreview& preview, int column, int row);
// The preview as the kit's one-bit bitmap (68 × 9) with its ink in the
// colour: what the shade dialog's style button shows. The bitmap is kept
// for the style (one a style kind) and its colour replaced on each call.
PegBitmap* SelectShadeLineStyle(int32_t style, uint16_t colour);

// The region between the two functions of x (calculator texts) over
// [xMin, xMax] (empty texts: the View Window's width) filled in the colour
// wherever the lower curve lies below the upper one: 0, or the tokeniser's
// or the kernel's code.
uint32_t DrawShadeForProgram(GraphWindow& window, const std::string& lower, const std::string& upper,
                             const std::string& xMin, const std::string& xMax, uint16_t colour);

// The same between two token texts, over [*xMin, *xMax] (a null end: the
// view's edge).
uint32_t DrawShadeBetween(GraphWindow& window, const std::string& lowTokens, const std::string& highTokens,
                          const OBCD* xMin, const OBCD* xMax, uint16_t colour);

// The column fill itself, in the engine's present mapping: layerMapping
// when the engine already plots in the layers (a redraw), else the rows are
// moved into the layers for the writing. Fill style 6 fills a column
// solidly, 19 only the pixels whose column and layer row add up to an odd
// number (a checkerboard). 0 or the evaluation's code.
constexpr int32_t kShadeFillSolid = 6, kShadeFillCheckerboard = 19;
uint32_t FillShadeColumns(GraphPlotEngine& engine, const std::string& lowTokens, const std::string& highTokens,
                          const OBCD* xMin, const OBCD* xMax, uint16_t colour, bool layerMapping,
                          int32_t fillStyle);

// The window's Draw Shade command: the pop-up opened until its texts are
// good or it is cancelled, the shade text stored as the first free function
// of the current sheet (149 shown when none is free up to 100) and the
// region drawn. 0 drawn; non-zero cancelled or failed (its error shown).
uint32_t RunDrawShadeCommand(GraphWindow& window);
