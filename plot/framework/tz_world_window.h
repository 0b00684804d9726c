// Folder plot/framework: the plot framework — the world window with its
// drawing and the drawing window GeomWindow with its modes and View Window
// dialog; its rooms hold the functions and their numerics (functions/) and
// the graphs (graphs/). It draws through the GUI kit's screen onto a
// framework canvas (TZWindow) and computes with the geometry's decimal
// value records (geometry/math, nothing else of geometry/), the plot math
// helpers and the shell's busy state.
//
// TZWorldWindow maps world coordinates (decimals, y upwards) onto the
// absolute 16-bit pixels of one canvas (y downwards) and back, and draws
// segments, lines, rays, circles, arcs, marks, filled polygons and labels
// given in world coordinates, clipped in decimals before any pixel
// conversion. A world point (x, y) lies at the decimal pixel position
// ((x − ox)·sx, −(y − oy)·sy) for the origin (ox, oy) and the scales sx, sy.
#pragma once

#include <cstdint>

#include "framework/qv_geometry.h"
#include "geometry/math/obcd_rect.h"
#include "geometry/math/obcd_segment.h"
#include "storage/objects/qv_string.h"

class TZWindow;
struct PegCapture;

// Where a label's text goes beside its anchor pixel.
enum LabelPosition : int32_t {
  kLabelAbove = 0,
  kLabelRight = 1,
  kLabelBelow = 2,
  kLabelLeft = 3,
  kLabelAboveLeft = 4,
  kLabelAboveRight = 5,
  kLabelBelowLeft = 6,
  kLabelBelowRight = 7,
  kLabelAutomatic = 8,
};

// The colour value that fills nothing.
inline constexpr uint16_t kNoFillColour = 254;

class TZWorldWindow {
 public:
  TZWorldWindow(TZWindow* canvas, const OBCDRect& world, bool equalScales);
  virtual ~TZWorldWindow() = default;
  TZWorldWindow(const TZWorldWindow&) = delete;
  TZWorldWindow& operator=(const TZWorldWindow&) = delete;

  // ---- mapping ----
  // Recomputes scales and origin from the stored world rectangle for the
  // canvas's current client rectangle, then OnMappingChanged. The first
  // argument is not read.
  virtual void UpdateMapping(uint32_t ignored, bool equalScales);
  virtual void OnMappingChanged() {}
  virtual QVSegment WorldSegmentToScreen(const OBCDSegment& s);
  // The corners (xmin, ymax) and (xmax, ymin), edges put in order.
  virtual QVRect WorldRectToScreen(const OBCDRect& r);
  // Adds 0.4090909090909 and truncates; a coordinate that does not fit 16
  // bits (or is no finite number) saturates at 32767 / −32768 and sets
  // overflowed, as does an exact 32767 or −32768.
  virtual QVPoint WorldToScreen(const OBCDPoint& p);
  virtual OBCDSegment ScreenSegmentToWorld(const QVSegment& s);
  // The pixels (left, bottom) and (right, top); sorted, valid 1.
  virtual OBCDRect ScreenRectToWorld(const QVRect& r);
  virtual OBCDPoint ScreenToWorld(const QVPoint& p);
  virtual void Reserved9() {}
  virtual void Reserved10() {}
  virtual void Reserved11() {}

  void SetWorldRect(const OBCDRect& rect, bool equalScales);
  // Each axis its own scale: the rectangle fills the client rectangle; the
  // stored rectangle is normalised.
  void SetWorldRectStretched(const OBCDRect& r);
  // One scale, from the x range; the y range follows from the client
  // height, centred on the rectangle's centre. A rectangle the window
  // already shows at equal scales (or keepScale) only shifts the view.
  void SetWorldRectEqualScales(const OBCDRect& r, uint8_t keepScale);
  // The world point lands on the pixel.
  void AnchorAtPixel(const OBCDPoint& world, const QVPoint& pixel);
  void AnchorAtDecimalPixel(const OBCDPoint& world, const OBCDPoint& pixel);
  // The inverse mapping of a decimal pixel position, without rounding.
  OBCDPoint DecimalPixelToWorld(const OBCDPoint& pixel) const;
  // Decimal pixel positions in OBCDRect layout: the corners (first, fourth)
  // and (second, third) numbers.
  OBCDRect DecimalPixelRectToWorld(const OBCDRect& pixels) const;
  // Shows the part of the world that a picture of the size's pixels covers,
  // centred in the current view.
  void CentreToPixelSize(const QVRect& size);

  // ---- world segments ----
  // Clipped to the world rectangle; whether any of it was visible.
  bool DrawWorldSegment(const OBCDSegment& s, uint16_t colour);
  void DrawClippedSegment(const OBCDSegment& s, uint16_t colour);
  void DrawAxisSegment(const OBCDSegment& s, uint16_t colour);
  void DrawSegment(const OBCDPoint& a, const OBCDPoint& b, uint16_t colour);
  void ToggleWorldSegment(const OBCDPoint& a, const OBCDPoint& b, uint16_t colour);
  void DrawSegmentImmediate(const OBCDSegment& s);

  // ---- full lines and rays A·x + B·y + C = 0 ----
  void DrawLineThrough(const OBCD& a, const OBCD& b, const OBCD& c, uint16_t colour);
  void DrawInfiniteLine(const OBCD& a, const OBCD& b, const OBCD& c, uint16_t colour);
  void DrawRay(const OBCDPoint& start, const OBCD& a, const OBCD& b, const OBCD& c, uint16_t colour);
  void DrawRayClipped(const OBCDPoint& start, const OBCD& a, const OBCD& b, const OBCD& c, uint16_t colour);
  // Where the ray from start in the direction (B, −A) leaves the world
  // rectangle; false when it starts beyond the edge it heads for.
  bool RayExitPoint(const OBCDPoint& start, const OBCD& a, const OBCD& b, const OBCD& c, OBCD* x, OBCD* y) const;

  // ---- circles, arcs, dots and marks ----
  void DrawCircle(const OBCDPoint& centre, const OBCD& r, uint16_t colour);
  // Angles in radians, counterclockwise.
  void DrawArc(const OBCDPoint& centre, const OBCD& r, const OBCD& a1, const OBCD& a2, uint16_t colour);
  void DrawDot(const OBCDPoint& p, int32_t radius, uint16_t colour);
  void DrawPointMark(const OBCDPoint& p, int32_t size, uint16_t colour);
  void DrawRingMark(const OBCDPoint& p, int32_t radius, uint16_t colour);
  void DrawPointStyle(const OBCDPoint& p, uint32_t immediate, uint32_t halfSize);
  void FillDisc(int16_t cx, int16_t cy, int16_t r, uint16_t colour);

  // ---- polygons (the last argument is passed on, never read) ----
  void FillWorldPolygon(const OBCDPoint* points, int32_t count, uint16_t colour, uint32_t extra);
  // The polygon of pixels FillWorldPolygon made from world points: filled
  // unless the mapping overflowed, the colour is no fill or it misses the
  // client rectangle.
  void FillConvertedPolygon(const uint32_t* pixels, int32_t count, uint16_t colour, uint32_t extra);
  void FillScreenPolygon(const uint32_t* points, int32_t count, uint16_t colour, uint32_t extra);
  void FillScreenPolygonClipped(const PegRect& clip, const uint32_t* points, int32_t count, uint16_t colour,
                                uint32_t extra);

  // ---- labels and text ----
  QVRect LabelRect(const OBCDPoint& anchor, const QVString& text, int32_t position, int32_t gap);
  void DrawLabel(const OBCDPoint& anchor, const QVString& text, int32_t position, int32_t gap, uint16_t colour,
                 uint32_t unused1, uint32_t unused2);
  void DrawLabelOpaque(const OBCDPoint& anchor, const QVString& text, int32_t position, int32_t gap,
                       uint16_t colour, uint32_t unused1, uint32_t unused2);
  void DrawPointLabel(const OBCDPoint& p, const QVString& text, int32_t gap, uint16_t colour);
  // Points the label inward (into the window).
  int32_t AutoLabelPosition(const OBCDPoint& p) const;
  // Points the label diagonally away from the window's centre.
  int32_t PointLabelPosition(const OBCDPoint& p) const;
  // The side a ray in the direction of the angle (radians) points to.
  static int32_t LabelPositionForAngle(const OBCD& angle);
  void DrawTextAt(const QVRect& rect, const QVString& text, uint16_t colour);
  void DrawTextOpaqueAt(const QVRect& rect, const QVString& text, uint16_t colour);
  void DrawTextInvertedAt(const QVRect& rect, const QVString& text, uint16_t colour);

  // ---- screen primitives (absolute pixels) ----
  void DrawScreenSegmentDirect(const QVSegment& s, uint16_t colour);
  // Width 2 one kit line; other widths a one-pixel line and its copies
  // offset by ±1 (width > 1), ±2 (> 3), ±3 (> 5).
  void DrawThickScreenSegment(const QVSegment& s, uint16_t colour);
  void DrawOffsetScreenSegment(const QVSegment& s, uint16_t colour, int16_t d);
  void DrawScreenSegment(uint32_t a, uint32_t b, uint16_t colour);
  void DrawScreenSegmentPoints(const QVPoint& a, const QVPoint& b, uint16_t colour);
  // Decimal pixel positions, saturated to 16 bits without the offset.
  void DrawDecimalPixelLine(const OBCDPoint& a, const OBCDPoint& b, uint16_t colour);
  void ToggleScreenLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t colour);
  void ToggleScreenSegment(const QVSegment& s, uint16_t colour);
  // The rectangle in client coordinates.
  void ToggleFilledRect(uint32_t ignored, const PegRect& rect, uint16_t colour, bool immediate);
  void DrawScreenRect(const QVRect* rect, uint16_t colour);
  void FillScreenRect(const QVRect* rect, uint16_t colour);
  void DrawScreenRectWhite(uint32_t ignored, const PegRect& rect, uint16_t colour);
  void CaptureCanvas(PegCapture* capture);
  void RestoreCanvas(const PegCapture* capture, int32_t mode);

  // The world radius in pixels: ⌈r · xPixelsPerUnit⌉, saturated.
  int32_t RadiusToPixels(const OBCD& r) const;

  TZWindow* canvas;
  OBCDRect worldRect;
  OBCD xPixelsPerUnit{};
  OBCD yPixelsPerUnit{};
  OBCDPoint origin;
  uint8_t overflowed = 0;
  uint8_t redrawRequested = 0;
  uint8_t fineSampling = 0;

 private:
  PegRect ClientRect() const;
  // The copies offset by ±1 (width > 1), ±2 (> 3) and ±3 (> 5).
  void DrawOffsetCopies(const QVSegment& s, uint16_t colour, int32_t width);
  void LineOnScreen(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t colour, int16_t width, uint8_t rop);
  void DrawRayWith(const OBCDPoint& start, const OBCD& a, const OBCD& b, const OBCD& c, uint16_t colour,
                   bool offsetCopies);
  void DrawLabelWith(const OBCDPoint& anchor, const QVString& text, int32_t position, int32_t gap, uint16_t colour,
                     bool opaque);
  void TextInRect(const QVRect& rect, const QVString& text, uint16_t fore, uint16_t back, uint8_t flags);
};

// A decimal pixel position to a 16-bit pixel: truncated toward zero; one
// that does not fit (or is no finite number) becomes 32767 when it is not
// less than 32767, else −32768.
int16_t SaturatedPixel(const OBCD& v);
