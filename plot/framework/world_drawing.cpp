// The world window's drawing of segments, lines, rays, circles, arcs, dots
// and marks: world segments are clipped in decimals against the world
// rectangle before they become pixels.
#include "framework/canvas/tz_window.h"
#include "geometry/math/geometry_constants.h"
#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"
#include "numbers/obcd_values.h"
#include "plot/framework/tz_world_window.h"

namespace {

// The part of s inside the rectangle; false when none is visible.
bool ClipWorldSegment(const OBCDSegment& s, const OBCDRect& rect, OBCDSegment* out) {
  uint32_t visible = 0;
  s.ClipToRect(out, rect, &visible);
  return visible != 0;
}

// How far an axis of the given width moves left (or up) to be centred.
int16_t AxisCentringShift(int32_t width) {
  // The widths 3, 5 and 7 give (width − 1) / 2; even widths and larger ones are not moved.
  switch (width) {
    case 3: return 1;
    case 5: return 2;
    case 7: return 3;
    default: return 0;
  }
}

int16_t ShiftedTowardZero(int16_t v, int16_t shift) {
  // The subtraction runs in 32 bits so it cannot wrap. The result stops at pixel 0: 1 shifted by 2
  // gives 0, and a negative position becomes 0 too.
  const int32_t moved = v - shift;
  return static_cast<int16_t>(moved < 0 ? 0 : moved);
}

}  // namespace

// Clipping must come before the conversion: at 10 pixels per unit an end at x = 10000 would
// saturate at 32767 while its y stayed exact, changing the slope.
bool TZWorldWindow::DrawWorldSegment(const OBCDSegment& s, uint16_t colour) {
  OBCDSegment piece;
  if (!ClipWorldSegment(s, worldRect, &piece)) return false;
  DrawThickScreenSegment(WorldSegmentToScreen(piece), colour);
  return true;
}

void TZWorldWindow::DrawClippedSegment(const OBCDSegment& s, uint16_t colour) {
  OBCDSegment piece;
  if (!ClipWorldSegment(s, worldRect, &piece)) return;
  const QVSegment screen = WorldSegmentToScreen(piece);
  const uint8_t width = canvas->LineWidth;
  // With width 1 DrawThickScreenSegment draws just the middle line, and the copies then use the
  // saved width. The field belongs to the canvas, so it must be restored before leaving.
  canvas->LineWidth = 1;
  DrawThickScreenSegment(screen, colour);
  // The offset copies of the saved width, also for width 2.
  DrawOffsetCopies(screen, colour, width);
  canvas->LineWidth = width;
}

void TZWorldWindow::DrawAxisSegment(const OBCDSegment& s, uint16_t colour) {
  OBCDSegment piece;
  if (!ClipWorldSegment(s, worldRect, &piece)) return;
  QVPoint a = WorldToScreen(piece.start);
  QVPoint b = WorldToScreen(piece.end);
  const int32_t width = canvas->LineWidth;
  if (width > 1) {
    // The shift is perpendicular to the axis, judged by equal pixels rather than world values: at
    // width 5 a vertical axis at x = 100 moves to 98. A slanted segment stays put.
    const int16_t shift = AxisCentringShift(width);
    if (a.x == b.x) {
      a.x = ShiftedTowardZero(a.x, shift);
      b.x = ShiftedTowardZero(b.x, shift);
    } else if (a.y == b.y) {
      a.y = ShiftedTowardZero(a.y, shift);
      b.y = ShiftedTowardZero(b.y, shift);
    }
  }
  LineOnScreen(a.x, a.y, b.x, b.y, colour, static_cast<int16_t>(width), kRopCopy);
}

// Nothing is clipped here, so both ends must convert to pixels within 16 bits; a saturated end
// would tilt the line.
void TZWorldWindow::DrawSegment(const OBCDPoint& a, const OBCDPoint& b, uint16_t colour) {
  DrawThickScreenSegment(WorldSegmentToScreen(OBCDSegment(a, b)), colour);
}

void TZWorldWindow::ToggleWorldSegment(const OBCDPoint& a, const OBCDPoint& b, uint16_t colour) {
  ToggleScreenSegment(WorldSegmentToScreen(OBCDSegment(a, b)), colour);
}

void TZWorldWindow::DrawSegmentImmediate(const OBCDSegment& s) {
  OBCDSegment piece;
  if (!ClipWorldSegment(s, worldRect, &piece)) return;
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  const QVSegment line = WorldSegmentToScreen(piece);
  const QVPoint a = QVPoint::FromPacked(line.start);
  const QVPoint b = QVPoint::FromPacked(line.end);
  QVRect covered;
  covered.FromPointsOrdered(line.start, line.end);
  screen->Invalidate(covered);
  // The early returns all come before BeginDraw, so it is always paired with EndDraw.
  screen->BeginDraw(canvas);
  LineOnScreen(a.x, a.y, b.x, b.y, 0x0000, canvas->LineWidth, kRopCopy);
  screen->EndDraw();
}

void TZWorldWindow::DrawLineThrough(const OBCD& a, const OBCD& b, const OBCD& c, uint16_t colour) {
  OBCDPoint p, q;
  if (!worldRect.ClipLine(a, b, c, &p, &q, false)) return;
  DrawWorldSegment(OBCDSegment(p, q), colour);
}

// Differs from DrawLineThrough in the last call, where width 2 also gets offset copies.
void TZWorldWindow::DrawInfiniteLine(const OBCD& a, const OBCD& b, const OBCD& c, uint16_t colour) {
  OBCDPoint p, q;
  if (!worldRect.ClipLine(a, b, c, &p, &q, false)) return;
  DrawClippedSegment(OBCDSegment(p, q), colour);
}

// The ray runs along (B, −A), so the larger coefficient picks the axis it crosses faster and its
// sign the edge it heads for; a tie goes to the x edges. That coefficient is also the divisor, so
// A and B must not both be zero. With A = 2, B = 1, C = 0 and a rectangle from −10 to 10, the ray
// heads for y = −10 and x = 10 / 2 = 5.
bool TZWorldWindow::RayExitPoint(const OBCDPoint& start, const OBCD& a, const OBCD& b, const OBCD& c, OBCD* x,
                                 OBCD* y) const {
  if (ObcdGreater(ObcdAbs(a), ObcdAbs(b))) {
    if (ObcdGreater(a, 0)) {
      // A start past this edge only moves further away; *x and *y stay unwritten.
      if (ObcdLess(start.y, worldRect.ymin)) return false;
      *y = worldRect.ymin;
    } else {
      if (ObcdGreater(start.y, worldRect.ymax)) return false;
      *y = worldRect.ymax;
    }
    *x = ObcdDivide(ObcdNegate(ObcdPlus(ObcdMultiply(b, *y), c)), a);
    return true;
  }
  if (ObcdGreater(b, 0)) {
    if (ObcdGreater(start.x, worldRect.xmax)) return false;
    *x = worldRect.xmax;
  } else {
    if (ObcdLess(start.x, worldRect.xmin)) return false;
    *x = worldRect.xmin;
  }
  *y = ObcdDivide(ObcdNegate(ObcdPlus(ObcdMultiply(a, *x), c)), b);
  return true;
}

void TZWorldWindow::DrawRayWith(const OBCDPoint& start, const OBCD& a, const OBCD& b, const OBCD& c,
                                uint16_t colour, bool offsetCopies) {
  OBCDPoint p, q;
  // ClipLine only tests whether the whole line meets the rectangle; p and q are not used. The exit
  // point may lie beyond the other pair of edges, so the drawing call clips the ray again.
  if (!worldRect.ClipLine(a, b, c, &p, &q, false)) return;
  OBCD x, y;
  if (!RayExitPoint(start, a, b, c, &x, &y)) return;
  const OBCDSegment ray(start, OBCDPoint(x, y));
  if (offsetCopies)
    DrawClippedSegment(ray, colour);
  else
    DrawWorldSegment(ray, colour);
}

void TZWorldWindow::DrawRay(const OBCDPoint& start, const OBCD& a, const OBCD& b, const OBCD& c, uint16_t colour) {
  DrawRayWith(start, a, b, c, colour, false);
}

void TZWorldWindow::DrawRayClipped(const OBCDPoint& start, const OBCD& a, const OBCD& b, const OBCD& c,
                                   uint16_t colour) {
  DrawRayWith(start, a, b, c, colour, true);
}

void TZWorldWindow::DrawCircle(const OBCDPoint& centre, const OBCD& r, uint16_t colour) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  const QVPoint c = WorldToScreen(centre);
  // The radius is clamped to 16 bits, and the circle reaches the screen without decimal clipping.
  screen->Circle(canvas, c.x, c.y, QVClamp16(RadiusToPixels(r)), PegColor{colour, 0xFFFF, 0}, canvas->LineWidth,
                 kRopCopy);
}

void TZWorldWindow::DrawArc(const OBCDPoint& centre, const OBCD& r, const OBCD& a1, const OBCD& a2,
                            uint16_t colour) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  const QVPoint c = WorldToScreen(centre);
  // The angle becomes a whole number of degrees before it turns into a float: 1 radian is 57.29…
  // and is passed as 57.
  const auto degrees = [](const OBCD& radians) {
    return static_cast<float>(
        ObcdToIntClamped(ObcdDivide(ObcdMultiply(radians, ObcdFromInt(180)), GeometryPi())));
  };
  screen->Arc(canvas, c.x, c.y, QVClamp16(RadiusToPixels(r)), degrees(a1), degrees(a2), PegColor{colour, 0xFFFF, 0},
              canvas->LineWidth, kRopCopy, 0);
}

void TZWorldWindow::DrawDot(const OBCDPoint& p, int32_t radius, uint16_t colour) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  const QVPoint c = WorldToScreen(p);
  // The colour fills the dot as well as outlining it. Unlike the marks below, a dot is not tested
  // against worldRect.
  screen->Circle(canvas, c.x, c.y, QVClamp16(radius), PegColor{colour, colour, kColorFill}, canvas->LineWidth,
                 kRopCopy);
}

void TZWorldWindow::DrawPointMark(const OBCDPoint& p, int32_t size, uint16_t colour) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || !worldRect.Contains(p)) return;
  // Points outside the rectangle have been dropped by now, so a far point leaves no mark at a
  // saturated pixel.
  const QVPoint c = WorldToScreen(p);
  // The size is both radius and line width; zero or less leaves a single pixel.
  if (size > 0)
    screen->Circle(canvas, c.x, c.y, QVClamp16(size), PegColor{colour, 0xFFFF, 0}, QVClamp16(size), kRopCopy);
  else
    screen->PutPixel(canvas, c.x, c.y, colour, kRopCopy);
}

void TZWorldWindow::DrawRingMark(const OBCDPoint& p, int32_t radius, uint16_t colour) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || !worldRect.Contains(p)) return;
  const QVPoint c = WorldToScreen(p);
  // The line width stays 1 here whatever the radius or the canvas's own width.
  if (radius > 0)
    screen->Circle(canvas, c.x, c.y, QVClamp16(radius), PegColor{colour, 0xFFFF, 0}, 1, kRopCopy);
  else
    screen->PutPixel(canvas, c.x, c.y, colour, kRopCopy);
}

void TZWorldWindow::DrawPointStyle(const OBCDPoint& p, uint32_t immediate, uint32_t halfSize) {
  if (!worldRect.Contains(p)) return;
  canvas->DrawSquareMark(WorldToScreen(p), static_cast<int32_t>(halfSize), immediate != 0);
}
