/*
 * Implements the drawing canvas: kit input becomes TZEvent records, and drawing calls in client
 * coordinates become screen calls. Pointer and key messages pass from the frame window's routing
 * through HandleEvent to one handler per kind, while child signals go straight to OnCommand.
 * Feedback operations open their own draw bracket unless told to draw immediately; the math
 * primitives open none and rely on the caller's. Colours not given by the caller come from
 * GetFunctionColor, which consults a lookup shared by all canvases.
 */
#include "framework/canvas/tz_window.h"

#include <new>

#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"

namespace {

const PegFont* FontOr18(const PegFont* font) { return font != nullptr ? font : PegGetFont(18); }

bool NoFunctionColour(uint32_t, uint16_t, uint16_t&) { return false; }

// Never null, because the setter replaces null with the default; GetFunctionColor calls it without
// a check.
TZFunctionColourLookup g_colourLookup = NoFunctionColour;

// The ordered bounding rectangle of a segment.
PegRect SegmentBounds(const QVPoint& a, const QVPoint& b) {
  return PegRect::Make(a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.x < b.x ? b.x : a.x, a.y < b.y ? b.y : a.y);
}

}  // namespace

// Either result pointer may be null when the caller wants only one of the two sizes.
void MeasureText(const QVString& text, int32_t* width, int32_t* height, const PegFont* font) {
  PegScreen* screen = PegGetScreen();
  const PegFont* f = FontOr18(font);
  const int32_t w = screen != nullptr ? screen->TextWidth(text.Text(), f, -1) : 0;
  const int32_t h = screen != nullptr ? screen->TextHeight(text.Text(), f) : 0;
  if (width != nullptr) *width = w;
  if (height != nullptr) *height = h;
}

uint16_t GetDefaultFunctionColor(int32_t index) {
  static constexpr uint16_t kColours[5] = {0x0000, 0x633F, 0xF986, 0x0660, 0xF99B};
  const int32_t r = index % 5;
  // The remainder keeps the sign of the index: 7 gives 2 and so 0xF986, while -3 stays -3 and must
  // not reach the table, so it yields black.
  return r < 0 ? 0x0000 : kColours[r];
}

void TZSetFunctionColourLookup(TZFunctionColourLookup lookup) {
  g_colourLookup = lookup != nullptr ? lookup : NoFunctionColour;
}

TZWindow::TZWindow(const PegRect& rect, uint32_t index, uint16_t source, uint16_t style)
    : QVFrameWindow(rect, style), functionIndex(index), colourSource(source) {}

TZWindow::TZWindow(uint16_t style, uint32_t index, uint16_t source)
    : QVFrameWindow(style), functionIndex(index), colourSource(source) {}

// ---- messages and events -------------------------------------------------

int32_t TZWindow::HandleMessage(const PegMessage& message) {
  // Signals are numbered in steps of 16 per child id, with the signal in the low four bits. The
  // lowest type that passes is 136, which gives id 0; 152 gives 1 and 168 gives 2, so the id is
  // never negative.
  if (message.type > 127 && (message.type & 0x0F) == 8) {
    TZEvent event{kTZCommand, (static_cast<int32_t>(message.type) - 136) / 16, QVPoint()};
    // Calls OnCommand directly, so an override of HandleEvent does not see these commands. An
    // answer of 0 lets the message go on to the frame window.
    if (OnCommand(&event) != 0) return 0;
  }
  return QVFrameWindow::HandleMessage(message);
}

void TZWindow::OnPointerDown(QVPoint point) {
  // The record lives on the stack for the time of the call, so a handler that needs it later has
  // to copy it.
  TZEvent event{kTZPointerDown, 0, point};
  HandleEvent(&event);
}

void TZWindow::OnPointerUp(QVPoint point) {
  TZEvent event{kTZPointerUp, 0, point};
  HandleEvent(&event);
}

void TZWindow::OnPointerMove(QVPoint point) {
  TZEvent event{kTZPointerMove, 0, point};
  HandleEvent(&event);
}

int32_t TZWindow::OnKey(const PegMessage& message) {
  const uint16_t code = message.iData;
  // Code 65 is sent as a character, 8 and 300 as keys. Both kinds carry the code in data, and
  // their point stays at its default.
  TZEvent event{code == 8 || code > 255 ? kTZKey : kTZChar, code, QVPoint()};
  return HandleEvent(&event);
}

// The answers of OnCharEvent and OnKeyEvent are dropped: these events count as handled even when
// the handler returns 0. Enter and leave events have no case here and answer 0.
int32_t TZWindow::HandleEvent(TZEvent* event) {
  switch (event->kind) {
    case kTZPointerDown:
      OnPointerDownEvent(event);
      return 1;
    case kTZPointerUp:
      OnPointerUpEvent(event);
      return 1;
    case kTZPointerMove:
      OnPointerMoveEvent(event);
      return 1;
    case kTZChar:
      OnCharEvent(event);
      return 1;
    case kTZKey:
      OnKeyEvent(event);
      return 1;
    case kTZCommand:
      return OnCommand(event);
    default:
      return 0;
  }
}

int32_t TZWindow::OnCommand(TZEvent*) { return 0; }
void TZWindow::OnPointerDownEvent(TZEvent*) {}
void TZWindow::OnPointerUpEvent(TZEvent*) {}
void TZWindow::OnPointerMoveEvent(TZEvent*) {}
int32_t TZWindow::OnCharEvent(TZEvent*) { return 0; }
int32_t TZWindow::OnKeyEvent(TZEvent*) { return 0; }

// ---- colour --------------------------------------------------------------

uint16_t TZWindow::GetFunctionColor() {
  uint16_t colour = GetDefaultFunctionColor(static_cast<int32_t>(functionIndex));
  if (colourSource == kTZColourDefault) return colour;
  uint16_t found = 0;
  // The default colour stands unless the lookup reports success, so a lookup may leave found alone
  // when it fails.
  if (g_colourLookup(functionIndex, colourSource, found)) colour = found;
  // The window's own entry takes precedence over anything the lookup found.
  if (colourSource == kTZColourOwnEntry) return colors[2];
  return colour;
}

// ---- feedback ------------------------------------------------------------

void TZWindow::OpenBracket(const PegRect& clientArea, bool immediate) {
  // With immediate set both halves of the bracket do nothing, and the drawing belongs to whatever
  // bracket the caller has open. CloseBracket must get the same flag, or the begin and end calls
  // no longer pair up.
  if (immediate) return;
  InvalidateClientArea(clientArea);
  if (PegScreen* screen = PegGetScreen()) screen->BeginDraw(this);
}

void TZWindow::CloseBracket(bool immediate) {
  if (immediate) return;
  if (PegScreen* screen = PegGetScreen()) screen->EndDraw();
}

void TZWindow::DrawLine(const QVSegment& segment, bool immediate) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  const QVPoint a = QVPoint::FromPacked(segment.start);
  const QVPoint b = QVPoint::FromPacked(segment.end);
  // The bracket takes client coordinates, while the line below is moved by the client origin: with
  // client.left 10, a start x of 5 is drawn at 15. The ends may come in any order, as
  // SegmentBounds sorts them.
  OpenBracket(SegmentBounds(a, b), immediate);
  screen->Line(this, QVClamp16(client.left + a.x), QVClamp16(client.top + a.y), QVClamp16(client.left + b.x),
               QVClamp16(client.top + b.y), PegColor{0x0000, 0xFFFF, 0}, 1,
               feedbackInvert != 0 ? kRopInvert : kRopXorWhite);
  CloseBracket(immediate);
}

// For p = (10, 10) the lines run from 8 to 12 in each direction. Both pass through p, so the
// centre pixel is changed twice and keeps its old colour. A second call with the same point
// removes the mark.
void TZWindow::DrawCrossMark(const QVPoint& p) {
  DrawLine(QVSegment(PegPackPoint(QVClamp16(p.x - 2), p.y), PegPackPoint(QVClamp16(p.x + 2), p.y)), false);
  DrawLine(QVSegment(PegPackPoint(p.x, QVClamp16(p.y - 2)), PegPackPoint(p.x, QVClamp16(p.y + 2))), false);
}

void TZWindow::DrawCircleMark(const QVPoint& centre, int32_t radius, bool immediate) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  // Narrowed once, so that the invalidated area and the circle use the same radius.
  const int16_t r = QVClamp16(radius);
  OpenBracket(PegRect::Make(centre.x - r, centre.y - r, centre.x + r, centre.y + r), immediate);
  screen->Circle(this, QVClamp16(client.left + centre.x), QVClamp16(client.top + centre.y), r,
                 PegColor{0x0000, 0x0000, 0}, LineWidth, kRopXorWhite);
  CloseBracket(immediate);
}

void TZWindow::DrawSquareMark(const QVPoint& centre, int32_t halfSize, bool immediate) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  const PegRect square = PegRect::Make(QVClamp16(centre.x - halfSize), QVClamp16(centre.y - halfSize),
                                       QVClamp16(centre.x + halfSize), QVClamp16(centre.y + halfSize));
  // OpenBracket is not used here because it expects client coordinates, and this square is already
  // in screen coordinates.
  if (!immediate) {
    screen->Invalidate(square);
    screen->BeginDraw(this);
  }
  screen->Rectangle(this, square, PegColor{0x0000, 0x0000, 1}, 1, kRopInvert);
  if (!immediate) screen->EndDraw();
}

void TZWindow::InvertRect(const QVRect* rect, bool immediate) {
  FillBar(rect, PegColor{0xFFFF, 0xFFFF, 1}, immediate, kRopInvert);
}

void TZWindow::InvertRectInColor(const QVRect* rect, uint16_t colour, bool immediate) {
  FillBar(rect, PegColor{colour, 0xFFFF, 1}, immediate, kRopInvert);
}

// Works on a copy, so the caller's rectangle is not changed. The null check here also covers
// InvertRect and InvertRectInColor, which pass their pointer through.
void TZWindow::FillBar(const QVRect* rect, const PegColor& colour, bool immediate, uint8_t operation) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || rect == nullptr) return;
  PegRect r = PegRect::Make(rect->left, rect->top, rect->right, rect->bottom);
  // The test is on bottom - top: 0 to 24 stays as it is, while 0 to 30 becomes 3 to 25. Trimming
  // comes before the bracket, so the invalidated area matches what is filled.
  if (r.bottom - r.top >= 25) {
    r.top = QVClamp16(r.top + 3);
    r.bottom = QVClamp16(r.bottom - 5);
  }
  OpenBracket(r, immediate);
  // Moved to screen coordinates only after OpenBracket, which needs the client-relative rectangle.
  r.Shift(client.left, client.top);
  screen->Rectangle(this, r, colour, 0, operation);
  CloseBracket(immediate);
}

void TZWindow::FillPolygon(const QVPoint* points, int16_t count, uint16_t colour) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || points == nullptr || count < 1) return;
  // The screen takes PegPoint records, so the points are copied one by one. If the allocation
  // fails, nothing is drawn; the caller's array is only read.
  PegPoint* list = new (std::nothrow) PegPoint[static_cast<size_t>(count)];
  if (list == nullptr) return;
  for (int16_t i = 0; i < count; ++i) list[i] = PegPoint{points[i].x, points[i].y};
  screen->DrawPolygon(this, list, count, PegColor{colour, 0xFFFF, 1}, LineWidth);
  delete[] list;
}

// ---- text ------------------------------------------------------------------

void TZWindow::TextAt(const QVPoint& p, bool inClient, const QVString& text, const PegColor& colour,
                      const PegFont* font, int16_t bytes) {
  // Callers using screen coordinates get an origin of 0, so p is used as it stands apart from the
  // one-pixel step to the right.
  const int32_t left = inClient ? client.left : 0;
  const int32_t top = inClient ? client.top : 0;
  PegThing::DrawText(PegPackPoint(QVClamp16(left + p.x + 1), QVClamp16(top + p.y)), text.Text(), colour,
                     FontOr18(font), bytes);
}

void TZWindow::DrawOpaqueTextKeepShadow(const QVPoint& p, const QVString& text, uint16_t colour,
                                        const PegFont* font) {
  // Sets only the shadow mode. Whether a shadow appears still depends on the switch an earlier
  // call left behind.
  SetTextShadowMode(1);
  TextAt(p, true, text, PegColor{colour, 0xFFFF, 1}, font, -1);
}

void TZWindow::DrawInverseShadowedText(const QVPoint& p, const QVString& text, uint16_t colour,
                                       const PegFont* font) {
  // The switch is not put back afterwards, so later text that depends on it has to set it itself.
  SetTextShadow(1);
  SetTextShadowMode(1);
  TextAt(p, true, text, PegColor{0xFFFF, colour, 1}, font, -1);
}

void TZWindow::DrawOpaqueText(const QVPoint& p, const QVString& text, uint16_t colour, const PegFont* font) {
  TextAt(p, false, text, PegColor{colour, 0xFFFF, 1}, font, -1);
}

void TZWindow::DrawTransparentText(const QVPoint& p, const QVString& text, uint16_t colour, const PegFont* font) {
  TextAt(p, false, text, PegColor{colour, 0xFFFF, 0}, font, -1);
}

void TZWindow::DrawInverseText(const QVPoint& p, const QVString& text, uint16_t colour, const PegFont* font) {
  TextAt(p, false, text, PegColor{0xFFFF, colour, 1}, font, -1);
}

// ---- the math objects' primitives -----------------------------------------

void TZWindow::DrawTextAtColoured(const QVPoint& p, const QVString& text, const PegFont* font, int16_t count,
                                  uint8_t shadow, uint16_t /*shadowColour*/, uint16_t colour) {
  // Set before the checks below, so the shadow switch and mode change even when the text is empty
  // or there is no screen.
  SetTextShadow(shadow);
  SetTextShadowMode(1);
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || text.IsEmpty()) return;
  // count is in characters but the screen wants bytes, and a character can take more than one. A
  // negative count becomes -1, which stands for the whole text.
  const int16_t bytes =
      count < 0 ? static_cast<int16_t>(-1) : static_cast<int16_t>(PegBytesOfChars(text.Text(), count));
  const int16_t x = QVClamp16(static_cast<int32_t>(client.left) + p.x + 1);
  const int16_t y = QVClamp16(static_cast<int32_t>(client.top) + p.y);
  screen->DrawText(this, PegPackPoint(x, y), text.Text(), PegColor{colour, 0xFFFF, 0}, FontOr18(font), bytes);
}

// Goes through the virtual coloured form, so a derived canvas that overrides that one also
// receives this call. FrameRect, PlotPoint and DrawSegment work the same way.
void TZWindow::DrawTextAt(const QVPoint& p, const QVString& text, const PegFont* font, int16_t count, uint8_t shadow,
                          uint16_t shadowColour) {
  DrawTextAtColoured(p, text, font, count, shadow, shadowColour, GetFunctionColor());
}

// Unlike DrawTextAtColoured, leaves the shadow switch and mode as they are.
void TZWindow::DrawLabelText(const QVPoint& p, const QVString& text, uint16_t colour, const PegFont* font) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || text.IsEmpty()) return;
  const int16_t x = QVClamp16(static_cast<int32_t>(client.left) + p.x + 1);
  const int16_t y = QVClamp16(static_cast<int32_t>(client.top) + p.y);
  screen->DrawText(this, PegPackPoint(x, y), text.Text(), PegColor{colour, 0xFFFF, 0}, FontOr18(font), -1);
}

void TZWindow::FrameRectColoured(const QVRect& rect, uint16_t colour) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  PegRect r = PegRect::Make(client.left + rect.left, client.top + rect.top, client.left + rect.right,
                            client.top + rect.bottom);
  screen->Rectangle(this, r, PegColor{colour, 0xFFFF, 0}, 1);
}

void TZWindow::FrameRect(const QVRect& rect) { FrameRectColoured(rect, GetFunctionColor()); }

void TZWindow::PlotPointColoured(int16_t x, int16_t y, uint16_t colour) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  // The sum is formed in 32 bits and narrowed afterwards, so a far-off coordinate does not wrap
  // before QVClamp16 sees it.
  screen->PutPixel(this, QVClamp16(static_cast<int32_t>(client.left) + x), QVClamp16(static_cast<int32_t>(client.top) + y),
                   colour);
}

void TZWindow::PlotPoint(int16_t x, int16_t y) { PlotPointColoured(x, y, GetFunctionColor()); }

// Uses the canvas's LineWidth and lineOperation, where the feedback DrawLine has a fixed width and
// picks its own operation. A change to either field lasts for all later segments.
void TZWindow::DrawSegmentColoured(const QVPoint& from, const QVPoint& to, uint16_t colour) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->Line(this, QVClamp16(static_cast<int32_t>(client.left) + from.x),
               QVClamp16(static_cast<int32_t>(client.top) + from.y), QVClamp16(static_cast<int32_t>(client.left) + to.x),
               QVClamp16(static_cast<int32_t>(client.top) + to.y), PegColor{colour, 0xFFFF, 0}, LineWidth, lineOperation);
}

void TZWindow::DrawSegment(const QVPoint& from, const QVPoint& to) { DrawSegmentColoured(from, to, GetFunctionColor()); }

// True is the cautious answer: it costs some needless drawing, while a wrong false would lose
// output.
bool TZWindow::MayShow(const QVRect&) const { return true; }
