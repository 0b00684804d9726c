// The kit objects laid over the graph bitmap window while a graph is traced,
// analysed, sketched or panned: the blinking cross cursor, the leading
// cursor that follows a curve being drawn, the dotted auxiliary lines to the
// axes, the invisible pan handle and the tappable area symbol. Each is a
// child of the bitmap window held in a slot of the graph window
// (GraphWindow::Overlay); the plot engine shows and removes them.
#pragma once

#include <cstdint>

#include <string>

#include "guikit/core/peg_thing.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "numbers/engine/bcd_records.h"

class GraphPlotEngine;
class GraphWindow;

// The size of both cursors.
constexpr int16_t kGraphCursorWidth = 19, kGraphCursorHeight = 19;
constexpr uint16_t kGraphCursorTimer = 2500;
constexpr uint32_t kGraphCursorBlinkTicks = 9;

// The base of the overlays: id 0, style 1, window-kind byte 12, kept in
// front and never taking the focus.
class GraphOverlay : public PegThing {
 public:
  explicit GraphOverlay(const PegRect& rect);
  // Nothing is drawn for a rectangle placed at (0, 0) (a hidden point).
  bool IsParked() const { return outer.left == 0 && outer.top == 0; }
};

// The cross cursor: pattern A (with the centre mark) when drawn; with a
// blink timer it alternates with pattern B (without it) every 9 ticks while
// its parent is shown.
class GraphCursor : public GraphOverlay {
 public:
  GraphCursor(int16_t x, int16_t y, bool noBlink, uint16_t colour);
  ~GraphCursor() override;
  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  uint16_t Colour() const { return colour_; }
  // Whether the next blink draws pattern A.
  bool Phase() const { return phase_; }
  bool Blinks() const { return blinks_; }

 private:
  void DrawPattern(bool withCentre);
  uint16_t colour_;
  bool phase_ = true;
  bool blinks_;
};

// The cursor that follows a curve while it is drawn: pattern A, never
// blinking.
class LeadingCursor : public GraphOverlay {
 public:
  LeadingCursor(int16_t x, int16_t y, uint16_t colour);
  void Draw() override;
  uint16_t Colour() const { return colour_; }

 private:
  uint16_t colour_;
};

// A dotted line one pixel thick: a dot on every third column (H) or row
// (V) of its rectangle, black.
class GraphAuxiliaryLine : public GraphOverlay {
 public:
  GraphAuxiliaryLine(const PegRect& rect, bool vertical);
  void Draw() override;

 private:
  bool vertical_;
};

// The invisible 28 × 28 pan handle: a press goes to its parent first.
class GraphPanCursor : public GraphOverlay {
 public:
  GraphPanCursor(int16_t x, int16_t y);
  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override {}
};

// The 24 × 18 area symbol of the integral display; a tap shows
// "Area=" and the area value in the graph window's text line.
class GraphAreaBitmap : public GraphOverlay {
 public:
  GraphAreaBitmap(int16_t x, int16_t y, GraphPlotEngine* engine, const OBCD& area);
  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  const OBCD& Area() const { return area_; }

 private:
  GraphPlotEngine* engine_;
  OBCD area_;
};

// The coordinate label of a point: "(x,y)" in font 32 at its top-left
// corner, from its own copy of the point.
class GraphIntersectionVariable : public GraphOverlay {
 public:
  GraphIntersectionVariable(const PegRect& rect, const GraphPointState& point);
  void Draw() override;
  void SetPoint(const GraphPointState& point) { point_ = point; }
  const GraphPointState& Point() const { return point_; }
  void SetHidden(bool hidden) { hidden_ = hidden ? 1 : 0; }

 private:
  GraphPointState point_;
  uint8_t usesBitmap_ = 0, drawsText_ = 1, hidden_ = 0;
};
// The coordinate text of a point and its width in font 32.
std::string PointCoordinateText(const GraphPointState& point);
int16_t PointCoordinateWidth(const GraphPointState& point);

// A selected graph blinking: its curve drawn in the complement of its colour
// into layer 5 when made; every 9 ticks while the parent is shown the blink
// layer is filled from layer 5 or made white in turn.
constexpr uint16_t kGraphBlinkTimer = 2501;
struct GraphBlinkSelection {
  int32_t graph = -1;  // index into the graph table; -1 none
  int32_t curve = 1;   // the curve of a list-defined graph, from 1
};
class GraphBlink : public GraphOverlay {
 public:
  GraphBlink(const PegRect& rect, GraphWindow* window, GraphPlotEngine* engine, const GraphBlinkSelection& first,
             const GraphBlinkSelection& second);
  ~GraphBlink() override;
  // Makes the blink layer white and lets go of the window and the engine
  // (the blink is being removed; its deletion may come later).
  void Detach();
  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override {}
  bool Phase() const { return phase_; }
  uint16_t BlinkColour() const { return colour_; }

 private:
  void FillBlinkLayer(bool fromLayer5);
  GraphWindow* window_;
  GraphPlotEngine* engine_;
  bool phase_ = true;
  uint16_t colour_ = 0;
};
// The colour a curve blinks in: yellow for black and blue, else the
// bitwise complement.
uint16_t BlinkColourOf(uint16_t colour);

// Draws one of the overlays' artworks ("cursorA", "cursorB", "area") with
// its top-left corner at (x, y) on the screen, '#' in colour.
void DrawOverlayArtwork(PegThing* caller, const char* name, int16_t x, int16_t y, uint16_t colour);
// The pixel of an artwork at (column, row): '#', 'o', 'g' or '.'.
char OverlayArtworkPixel(const char* name, int column, int row);
