// Stands in for the drawing canvas TZWindow (its seven drawing primitives
// only), drawing through the kit's screen, until the canvas with events,
// interaction modes and colour settings is built.
#include "framework/tz_window.h"

#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"

namespace {

// Lets every text method accept a null font.
const PegFont* FontOr18(const PegFont* font) { return font != nullptr ? font : PegGetFont(18); }

}  // namespace

TZWindow::TZWindow(const PegRect& rect, uint16_t style) : PegWindow(rect, style) {}

// The base of DrawTextAt, which passes the current DrawColour; the frame, point and segment
// methods are paired in the same way. The shadow settings are made before the early return, so
// they change even when the text is empty, and they stay in force for later text.
void TZWindow::DrawTextAtColoured(const QVPoint& p, const QVString& text, const PegFont* font, int16_t count,
                                  uint8_t shadow, uint16_t /*shadowColour*/, uint16_t colour) {
  SetTextShadow(shadow);
  SetTextShadowMode(1);
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || text.IsEmpty()) return;
  // The count is in characters but the screen takes bytes, so it is converted; a negative count
  // passes -1, which stands for the whole text.
  const int16_t bytes =
      count < 0 ? static_cast<int16_t>(-1) : static_cast<int16_t>(PegBytesOfChars(text.Text(), count));
  // The sum is formed in 32 bits and then brought back to 16, so a large offset cannot wrap. With
  // client.left 100 and p.x 5, the text starts at 106.
  const int16_t x = QVClamp16(static_cast<int32_t>(client.left) + p.x + 1);
  const int16_t y = QVClamp16(static_cast<int32_t>(client.top) + p.y);
  screen->DrawText(this, PegPackPoint(x, y), text.Text(), PegColor{colour, 0xFFFF, 0}, FontOr18(font), bytes);
}

void TZWindow::DrawTextAt(const QVPoint& p, const QVString& text, const PegFont* font, int16_t count, uint8_t shadow,
                          uint16_t shadowColour) {
  DrawTextAtColoured(p, text, font, count, shadow, shadowColour, DrawColour);
}

// Unlike DrawTextAtColoured, this leaves the shadow switch and mode alone, so a label is drawn
// under whatever settings the window holds at that moment.
void TZWindow::DrawLabelText(const QVPoint& p, const QVString& text, uint16_t colour, const PegFont* font) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || text.IsEmpty()) return;
  const int16_t x = QVClamp16(static_cast<int32_t>(client.left) + p.x + 1);
  const int16_t y = QVClamp16(static_cast<int32_t>(client.top) + p.y);
  screen->DrawText(this, PegPackPoint(x, y), text.Text(), PegColor{colour, 0xFFFF, 0}, FontOr18(font), -1);
}

// The frame is one pixel wide whatever LineWidth says; that field affects segments alone.
void TZWindow::FrameRectColoured(const QVRect& rect, uint16_t colour) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  PegRect r = PegRect::Make(client.left + rect.left, client.top + rect.top, client.left + rect.right,
                            client.top + rect.bottom);
  screen->Rectangle(this, r, PegColor{colour, 0xFFFF, 0}, 1);
}

void TZWindow::FrameRect(const QVRect& rect) { FrameRectColoured(rect, DrawColour); }

void TZWindow::PlotPointColoured(int16_t x, int16_t y, uint16_t colour) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->PutPixel(this, QVClamp16(static_cast<int32_t>(client.left) + x), QVClamp16(static_cast<int32_t>(client.top) + y),
                   colour);
}

void TZWindow::PlotPoint(int16_t x, int16_t y) { PlotPointColoured(x, y, DrawColour); }

// Both ends are shifted by the client corner separately, each coordinate limited to 16 bits on its
// own. An end far outside the range may therefore change the line's slope.
void TZWindow::DrawSegmentColoured(const QVPoint& from, const QVPoint& to, uint16_t colour) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->Line(this, QVClamp16(static_cast<int32_t>(client.left) + from.x),
               QVClamp16(static_cast<int32_t>(client.top) + from.y), QVClamp16(static_cast<int32_t>(client.left) + to.x),
               QVClamp16(static_cast<int32_t>(client.top) + to.y), PegColor{colour, 0xFFFF, 0}, LineWidth);
}

void TZWindow::DrawSegment(const QVPoint& from, const QVPoint& to) { DrawSegmentColoured(from, to, DrawColour); }
