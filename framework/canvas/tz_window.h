// Folder framework/canvas: the drawing canvas — the light frame window, the
// canvas TZWindow with its events and primitives, and its interaction
// modes. It calls the GUI kit, the framework's geometry and the calculator
// string; the plot framework and the applications draw on it.
//
// The drawing canvas of the framework: a frame window that turns the kit's
// pointer, key and signal messages into uniform event records for one
// dispatch operation, and offers the primitives the applications and the 2D
// math objects draw with, in client coordinates, in a line width and raster
// operation of its own and in the colour of its graph function.
#pragma once

#include <cstdint>

#include "framework/canvas/qv_frame_window.h"
#include "framework/qv_geometry.h"
#include "storage/objects/qv_string.h"

struct PegColor;
struct PegFont;

// Event kinds.
enum : int32_t {
  kTZPointerDown = 1,
  kTZPointerUp = 2,
  kTZPointerMove = 3,
  kTZPointerEnter = 4,
  kTZPointerLeave = 5,
  kTZCommand = 6,
  kTZChar = 7,
  kTZKey = 8,
};

struct TZEvent {
  int32_t kind = 0;
  // Command: the signalling child's id; character and key: the key code.
  int32_t data = 0;
  // Pointer events: the point in client coordinates.
  QVPoint point;
};

// Colour sources.
enum : uint16_t {
  kTZColourDefault = 0,       // the default colour of the function index
  kTZColourPyVariable = 0xFFFE,
  kTZColourOwnEntry = 0xFFFF,  // the window's colour entry 2
};

// The default colour of graph function `index`: index mod 5 (keeping the
// index's sign) picks 0x0000, 0x633F, 0xF986, 0x0660, 0xF99B.
uint16_t GetDefaultFunctionColor(int32_t index);

// Looks the colour of function `index` up in the graph-function variables
// ("py<index>" for source 0xFFFE, else the first of y, x, r, 0xEDB9, xt, yt
// followed by the index); true with the colour when one holds it. Installed
// by the graph applications; the default finds none, so the canvas draws in
// the default colour.
using TZFunctionColourLookup = bool (*)(uint32_t index, uint16_t source, uint16_t& colour);
void TZSetFunctionColourLookup(TZFunctionColourLookup lookup);  // null: the default

// The width of the whole text and the text height in the font (kit font 18
// when null); zeros without a screen.
void MeasureText(const QVString& text, int32_t* width, int32_t* height, const PegFont* font);

class TZWindow : public QVFrameWindow {
 public:
  TZWindow(const PegRect& rect, uint32_t functionIndex, uint16_t colourSource, uint16_t style);
  // Rectangle (0, 0, 20, 20).
  TZWindow(uint16_t style, uint32_t functionIndex, uint16_t colourSource);
  ~TZWindow() override = default;

  // A child's signal 8 becomes a command event; when OnCommand declines it,
  // and for every other message, the frame window's routing.
  int32_t HandleMessage(const PegMessage& message) override;
  void OnPointerDown(QVPoint point) override;
  void OnPointerUp(QVPoint point) override;
  void OnPointerMove(QVPoint point) override;
  // Code 8 and codes above 255 are key events, the rest characters.
  int32_t OnKey(const PegMessage& message) override;

  // Pointer, character and key events answer 1, commands OnCommand's result.
  virtual int32_t HandleEvent(TZEvent* event);
  virtual int32_t OnCommand(TZEvent* event);
  virtual void OnPointerDownEvent(TZEvent* event);
  virtual void OnPointerUpEvent(TZEvent* event);
  virtual void OnPointerMoveEvent(TZEvent* event);
  virtual int32_t OnCharEvent(TZEvent* event);
  virtual int32_t OnKeyEvent(TZEvent* event);

  // The colour the canvas draws in (see the colour sources).
  uint16_t GetFunctionColor();

  // Whether drawing with the primitives below inside area (in the canvas's
  // client coordinates) could change what the canvas shows; a false answer
  // lets a drawing skip what would come to nothing. The base canvas always
  // answers true (a derived canvas may see its primitives' calls).
  virtual bool MayShow(const QVRect& area) const;

  // Feedback drawing. A bracketed operation invalidates what it covers and
  // draws inside its own draw bracket unless immediate is set.
  // Feedback line in black, raster operation 3 (2 with feedbackInvert):
  // drawn twice it restores the pixels.
  void DrawLine(const QVSegment& segment, bool immediate);
  void DrawCrossMark(const QVPoint& p);
  void InvertRect(const QVRect* rect, bool immediate);
  // Black outline circle in the line width, operation 3: drawn twice it
  // restores the pixels.
  void DrawCircleMark(const QVPoint& centre, int32_t radius, bool immediate);
  // Inverts the filled square centre ± halfSize, in screen coordinates.
  void DrawSquareMark(const QVPoint& centre, int32_t halfSize, bool immediate);
  // InvertRect with the colour as the fill record's line colour.
  void InvertRectInColor(const QVRect* rect, uint16_t colour, bool immediate);
  // A rectangle 25 or more pixels high is narrowed to top + 3 .. bottom - 5.
  void FillBar(const QVRect* rect, const PegColor& colour, bool immediate, uint8_t operation);

  // The polygon closed, in screen coordinates, through the screen's polygon
  // operation with the record {colour, white, fill}: filled white and outlined
  // in the colour in LineWidth; fewer than 3 points fill nothing.
  void FillPolygon(const QVPoint* points, int16_t count, uint16_t colour);

  // The primitives the 2D math objects draw with, in the function colour or
  // a given RGB565 colour.
  // Text with its top-left corner one pixel right of p; count characters
  // (-1: all); a null font is kit font 18. The shadow goes to the text-shadow
  // switch (shadow mode 1); shadowColour is not used.
  virtual void DrawTextAt(const QVPoint& p, const QVString& text, const PegFont* font, int16_t count, uint8_t shadow,
                          uint16_t shadowColour);
  virtual void DrawTextAtColoured(const QVPoint& p, const QVString& text, const PegFont* font, int16_t count,
                                  uint8_t shadow, uint16_t shadowColour, uint16_t colour);
  // The whole text one pixel right of p in the colour (null font: kit font 18).
  virtual void DrawLabelText(const QVPoint& p, const QVString& text, uint16_t colour, const PegFont* font);
  // The whole text one pixel right of p on a white box, keeping the current
  // text-shadow switch.
  void DrawOpaqueTextKeepShadow(const QVPoint& p, const QVString& text, uint16_t colour, const PegFont* font);
  // The whole text in white on the colour, shadowed.
  void DrawInverseShadowedText(const QVPoint& p, const QVString& text, uint16_t colour, const PegFont* font);
  // The whole text one pixel right of p in screen coordinates, through the
  // kit's text drawing (which adds the shadow when it is switched on): on a
  // white box, transparent, and white on the colour.
  void DrawOpaqueText(const QVPoint& p, const QVString& text, uint16_t colour, const PegFont* font);
  void DrawTransparentText(const QVPoint& p, const QVString& text, uint16_t colour, const PegFont* font);
  void DrawInverseText(const QVPoint& p, const QVString& text, uint16_t colour, const PegFont* font);
  // Outline one pixel wide, operation 0.
  virtual void FrameRect(const QVRect& rect);
  virtual void FrameRectColoured(const QVRect& rect, uint16_t colour);
  virtual void PlotPoint(int16_t x, int16_t y);
  virtual void PlotPointColoured(int16_t x, int16_t y, uint16_t colour);
  // With LineWidth and lineOperation.
  virtual void DrawSegment(const QVPoint& from, const QVPoint& to);
  virtual void DrawSegmentColoured(const QVPoint& from, const QVPoint& to, uint16_t colour);

  // Feedback lines invert (operation 2) instead of exchanging with white.
  uint8_t feedbackInvert = 0;
  // Pen width of the outline primitives that name none (1 normally).
  uint8_t LineWidth = 1;
  // Raster operation of the segment primitives.
  uint8_t lineOperation = 0;
  uint32_t functionIndex = 0;
  uint16_t colourSource = kTZColourDefault;

 private:
  // The draw bracket of the feedback operations (client coordinates).
  void OpenBracket(const PegRect& clientArea, bool immediate);
  void CloseBracket(bool immediate);
  // Text at (x + 1, y) in client or screen coordinates with the record.
  void TextAt(const QVPoint& p, bool inClient, const QVString& text, const PegColor& colour, const PegFont* font,
              int16_t bytes);
};
