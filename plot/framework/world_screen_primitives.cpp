// The world window's screen primitives: lines in pixels (thick ones built
// from one-pixel offset copies), toggled lines and rectangles, outlines and
// captures of the canvas. The caller has opened the screen's drawing
// bracket unless an operation says it opens its own.
#include "framework/canvas/tz_window.h"
#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"
#include "plot/framework/tz_world_window.h"

void TZWorldWindow::LineOnScreen(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t colour, int16_t width,
                                 uint8_t rop) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || canvas == nullptr) return;
  screen->Line(canvas, x1, y1, x2, y2, PegColor{colour, 0xFFFF, 0}, width, rop);
}

// Passes the canvas's pen width on in a single call, where DrawThickScreenSegment builds the width
// from shifted copies.
void TZWorldWindow::DrawScreenSegmentDirect(const QVSegment& s, uint16_t colour) {
  const QVPoint a = QVPoint::FromPacked(s.start), b = QVPoint::FromPacked(s.end);
  LineOnScreen(a.x, a.y, b.x, b.y, colour, canvas->LineWidth, kRopCopy);
}

void TZWorldWindow::DrawThickScreenSegment(const QVSegment& s, uint16_t colour) {
  const uint8_t width = canvas->LineWidth;
  const QVPoint a = QVPoint::FromPacked(s.start), b = QVPoint::FromPacked(s.end);
  // Width 2 has no symmetric set of copies around a middle line, so it is left to the screen's own
  // line.
  if (width == 2) {
    LineOnScreen(a.x, a.y, b.x, b.y, colour, 2, kRopCopy);
    return;
  }
  // The pen stays at one pixel while the middle line and its copies are drawn. Any new exit before
  // the last statement has to put the saved width back, or later drawing on this canvas would use
  // 1.
  canvas->LineWidth = 1;
  LineOnScreen(a.x, a.y, b.x, b.y, colour, 1, kRopCopy);
  DrawOffsetCopies(s, colour, width);
  canvas->LineWidth = width;
}

// Adds pairs of copies around a middle line that the caller has drawn. Width 3 uses offsets of 1,
// widths 4 and 5 add offsets of 2, and anything above 5 adds offsets of 3, so the line grows no
// thicker than 7 pixels across.
void TZWorldWindow::DrawOffsetCopies(const QVSegment& s, uint16_t colour, int32_t width) {
  if (width > 5) {
    DrawOffsetScreenSegment(s, colour, 3);
    DrawOffsetScreenSegment(s, colour, -3);
  }
  if (width > 3) {
    DrawOffsetScreenSegment(s, colour, 2);
    DrawOffsetScreenSegment(s, colour, -2);
  }
  if (width > 1) {
    DrawOffsetScreenSegment(s, colour, 1);
    DrawOffsetScreenSegment(s, colour, -1);
  }
}

// Shifts the line once in x and once in y, because a shift along the line's own direction adds no
// thickness: the x copy widens steep lines, the y copy flat ones.
void TZWorldWindow::DrawOffsetScreenSegment(const QVSegment& s, uint16_t colour, int16_t d) {
  const QVPoint a = QVPoint::FromPacked(s.start), b = QVPoint::FromPacked(s.end);
  // A copy is left out entirely when either end would become negative, while the upper side is
  // clamped to 16 bits. With d = -2, a horizontal line at y = 1 loses its y copy, since 1 - 2 is
  // below 0.
  if (a.x + d >= 0 && b.x + d >= 0)
    LineOnScreen(QVClamp16(a.x + d), a.y, QVClamp16(b.x + d), b.y, colour, 1, kRopCopy);
  if (a.y + d >= 0 && b.y + d >= 0)
    LineOnScreen(a.x, QVClamp16(a.y + d), b.x, QVClamp16(b.y + d), colour, 1, kRopCopy);
}

void TZWorldWindow::DrawScreenSegment(uint32_t a, uint32_t b, uint16_t colour) {
  DrawThickScreenSegment(QVSegment(a, b), colour);
}

void TZWorldWindow::DrawScreenSegmentPoints(const QVPoint& a, const QVPoint& b, uint16_t colour) {
  DrawThickScreenSegment(QVSegment(a.Packed(), b.Packed()), colour);
}

// The points are already pixels, merely held as decimals, so no world conversion takes place. The
// polygon and disc fillers send their spans through here, and those spans therefore use the
// canvas's pen width too.
void TZWorldWindow::DrawDecimalPixelLine(const OBCDPoint& a, const OBCDPoint& b, uint16_t colour) {
  LineOnScreen(SaturatedPixel(a.x), SaturatedPixel(a.y), SaturatedPixel(b.x), SaturatedPixel(b.y), colour,
               canvas->LineWidth, kRopCopy);
}

// Exclusive-or drawing: repeating the call with the same ends, colour and pen width restores the
// pixels. It stays a single line because overlapping offset copies would cancel one another.
void TZWorldWindow::ToggleScreenLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t colour) {
  LineOnScreen(x1, y1, x2, y2, colour, canvas->LineWidth, kRopXorWhite);
}

void TZWorldWindow::ToggleScreenSegment(const QVSegment& s, uint16_t colour) {
  const QVPoint a = QVPoint::FromPacked(s.start), b = QVPoint::FromPacked(s.end);
  ToggleScreenLine(a.x, a.y, b.x, b.y, colour);
}

void TZWorldWindow::ToggleFilledRect(uint32_t, const PegRect& rect, uint16_t colour, bool immediate) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  PegRect onScreen = rect;
  // The rectangle arrives relative to the client's corner. With the client at (5, 24), a left top
  // of (10, 20) becomes (15, 44).
  onScreen.ShiftClamped(canvas->client.left, canvas->client.top);
  // With immediate set, the caller's drawing bracket must already be open; otherwise the area is
  // invalidated and a bracket opened here, to be closed after the drawing.
  if (!immediate) {
    screen->Invalidate(onScreen);
    screen->BeginDraw(canvas);
  }
  screen->Rectangle(canvas, onScreen, PegColor{colour, colour, kColorFill}, 0, kRopXorWhite);
  if (!immediate) screen->EndDraw();
}

// Unlike ToggleFilledRect, this takes screen coordinates and shifts nothing.
void TZWorldWindow::DrawScreenRect(const QVRect* rect, uint16_t colour) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || rect == nullptr) return;
  screen->Rectangle(canvas, *rect, PegColor{colour, 0xFFFF, 0}, canvas->LineWidth, kRopCopy);
}

void TZWorldWindow::FillScreenRect(const QVRect* rect, uint16_t colour) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || rect == nullptr) return;
  screen->Rectangle(canvas, *rect, PegColor{colour, 0xFFFF, kColorFill}, canvas->LineWidth, kRopCopy);
}

void TZWorldWindow::DrawScreenRectWhite(uint32_t, const PegRect& rect, uint16_t colour) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  // The outline itself is 0xFFFF; the given colour only fills the background slot, and no fill
  // flag is set.
  screen->Rectangle(canvas, rect, PegColor{0xFFFF, colour, 0}, canvas->LineWidth, kRopCopy);
}

void TZWorldWindow::CaptureCanvas(PegCapture* capture) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || capture == nullptr) return;
  PegRect area = canvas->client;
  screen->CaptureRect(capture, area);
}

// No position is passed, only the capture, and any nonzero mode counts as true.
void TZWorldWindow::RestoreCanvas(const PegCapture* capture, int32_t mode) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || capture == nullptr) return;
  screen->DrawBitmapRecord(canvas, capture, mode != 0);
}
