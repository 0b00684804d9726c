// The drawing canvas on which the 2D math objects draw: text, labels,
// framed rectangles, single pixels and segments, in client coordinates, in
// the canvas's current drawing colour or a given RGB565 colour.
//
// Only the seven drawing primitives are here so far (tz_window_standin.cpp
// stands in for the full canvas with its events, interaction modes and
// colour settings, which a later step builds in this file's place).
#pragma once

#include <cstdint>

#include "framework/qv_geometry.h"
#include "guikit/core/peg_window.h"
#include "storage/objects/qv_string.h"

struct PegFont;

class TZWindow : public PegWindow {
 public:
  TZWindow(const PegRect& rect, uint16_t style);

  // Text with its top-left corner one pixel right of p; count characters
  // (-1: all); a null font is kit font 18. The shadow goes to the text-shadow
  // switch (shadow mode 1); shadowColour is not used.
  virtual void DrawTextAt(const QVPoint& p, const QVString& text, const PegFont* font, int16_t count, uint8_t shadow,
                          uint16_t shadowColour);
  virtual void DrawTextAtColoured(const QVPoint& p, const QVString& text, const PegFont* font, int16_t count,
                                  uint8_t shadow, uint16_t shadowColour, uint16_t colour);
  // The whole text one pixel right of p in the colour (null font: kit font 18).
  virtual void DrawLabelText(const QVPoint& p, const QVString& text, uint16_t colour, const PegFont* font);
  virtual void FrameRect(const QVRect& rect);
  virtual void FrameRectColoured(const QVRect& rect, uint16_t colour);
  virtual void PlotPoint(int16_t x, int16_t y);
  virtual void PlotPointColoured(int16_t x, int16_t y, uint16_t colour);
  // With the canvas's LineWidth.
  virtual void DrawSegment(const QVPoint& from, const QVPoint& to);
  virtual void DrawSegmentColoured(const QVPoint& from, const QVPoint& to, uint16_t colour);

  // Pen width of the segment primitives (1 normally).
  uint8_t LineWidth = 1;
  // The current drawing colour (RGB565).
  uint16_t DrawColour = 0x0000;
};
