// The graph cursors' blinking, drawing and saved background.
#include "plot/fieldgraph/graph_cursor.h"

#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/screen/peg_screen.h"
#include "system/picture_plot_windows.h"

namespace {

// Type code that the constructor gives to both kinds of cursor.
constexpr uint8_t kCursorTypeCode = 12;
constexpr uint16_t kOutline = 0xF99B;
constexpr uint16_t kWhite = 0xFFFF;

// In Picture Plot's graph windows only Show draws a cursor.
bool PicturePlotActive() { return shell::PicturePlotWindowActive(shell::PicturePlotWindow::kGraph); }

// A square whose top left corner is (0, 0) counts as not placed: Draw, Show and Hide leave the
// screen pixels alone for it.
bool AtOrigin(const PegRect& r) { return r.left == 0 && r.top == 0; }

}  // namespace

VGraphCursor::VGraphCursor(int16_t x, int16_t y)
    : PegThing(PegRect::Make(x - 9, y - 9, x + 9, y + 9), 0, 1) {
  type_code = kCursorTypeCode;
  AddStatus(kStatusStaysInFront);
  RemoveStatus(kStatusAcceptsFocus | kStatusSelectable);
  // DrawImage counts cells from the top left of client and Paint clips to it, so client has to
  // equal outer. Resize renews it after each move.
  client = outer;
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->SetTimer(this, kGraphCursorTimer, 9, 9);
}

VGraphCursor::~VGraphCursor() {
  // The timer goes first, so that no tick is left for a destroyed cursor.
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->KillTimer(this, kGraphCursorTimer);
  background.Release();
}

bool VGraphCursor::ParentHasFocus() const { return parent != nullptr && parent->IsCurrent(); }

int32_t VGraphCursor::HandleMessage(const PegMessage& message) {
  if (message.type == kMsgTimer) {
    // Without the focus a tick is swallowed and the cursor stays as it is, shown or hidden.
    if (message.iData == kGraphCursorTimer && ParentHasFocus()) {
      if (shown != 0)
        Hide();
      else
        Show();
    }
    return 0;
  }
  return PegThing::HandleMessage(message);
}

void VGraphCursor::Paint() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  PegRect area = outer;
  // The capture has to come before the image: taken later, it would hold the cursor itself and
  // Hide would put that back. For the same reason Paint may run only while shown is 0, which Draw
  // and Show check.
  screen->CaptureRect(&background, area);
  screen->BeginDraw(this);
  const PegRect savedClip = clip;
  clip = clip & client;
  DrawImage();
  clip = savedClip;
  shown = 1;
  screen->EndDraw();
}

void VGraphCursor::Draw() {
  if (shown != 0 || AtOrigin(outer) || parent == nullptr || !ParentHasFocus() || PicturePlotActive()) return;
  Paint();
}

void VGraphCursor::Show() {
  if (shown != 0) return;
  PegScreen* screen = PegGetScreen();
  if (screen != nullptr) screen->Invalidate(client);
  if (PicturePlotActive()) {
    // Here the focus is not asked for. Instead the whole square must lie inside the viewport, so a
    // cursor that would cross its edge is not drawn.
    if (parent == nullptr || parent->viewports == nullptr || !parent->viewports->rect.ContainsRect(outer)) return;
    if (!AtOrigin(outer)) Paint();
    return;
  }
  Draw();
}

void VGraphCursor::Hide() {
  // With shown at 0 the background may belong to an earlier place, so it must not be drawn.
  if (shown == 0 || AtOrigin(outer)) return;
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->Invalidate(client);
  screen->BeginDraw(this);
  const PegRect savedClip = clip;
  screen->DrawBitmapRecord(this, &background, false);
  clip = savedClip;
  shown = 0;
  screen->EndDraw();
}

void VGraphCursor::MoveTo(const QVPoint& pixel) {
  PegRect r = outer;
  r.CenterOn(PegPoint{pixel.x, pixel.y}, 3);
  Resize(r);
}

void VGraphCursor::Resize(const PegRect& rect) {
  const bool visible = IsVisible();
  // Hide needs the old outer, where the saved pixels belong, so it runs before the base class
  // moves the square.
  if (visible && shown != 0) Hide();
  PegThing::Resize(rect);
  client = outer;
  // A visible cursor that was in the dark half of its blink is shown too, if the guards in Show
  // allow it.
  if (visible) Show();
}

void VGraphCursor::DrawImage() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  for (int row = 0; row < kGraphCursorPatternRows; ++row)
    for (int col = 0; col < kGraphCursorPatternColumns; ++col) {
      const uint8_t v = kGraphCursorPattern[row][col];
      if (v == 0) continue;
      const PegColor c{v == 1 ? kOutline : kWhite, kWhite, 0};
      // Cell (9, 9) of the pattern falls on the centre: for x = 100, client.left is 91 and column
      // 9 gives 100.
      const auto x = static_cast<int16_t>(client.left + col), y = static_cast<int16_t>(client.top + row);
      screen->Line(this, x, y, x, y, c, 1);
    }
}

VPointCursor::VPointCursor(int16_t x, int16_t y) : VGraphCursor(x, y) {
  // The qualified call sets the smaller square without the Hide and Show of VGraphCursor::Resize.
  // For x = 100 it runs from 92 to 108.
  PegThing::Resize(PegRect::Make(x - 8, y - 8, x + 8, y + 8));
  client = outer;
  // The base constructor has started the blink timer; without this the ring would blink as well.
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->KillTimer(this, kGraphCursorTimer);
}

void VPointCursor::DrawImage() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || parent == nullptr) return;
  const PegPoint c = outer.Center();
  const PegColor ring{kOutline, kWhite, 1};
  const PegColor line{kOutline, kWhite, 0};
  screen->Circle(this, c.x, c.y, 8, ring, 2, kRopCopy);
  const auto at = [](int v) { return static_cast<int16_t>(v); };
  // Each arm is two pixels thick. For a centre of (100, 100) the horizontal one covers rows 100
  // and 101 from x = 96 to 104, the vertical one columns 100 and 101 over the same span.
  screen->Line(this, at(c.x - 4), c.y, at(c.x + 4), c.y, line, 1);
  screen->Line(this, c.x, at(c.y - 4), c.x, at(c.y + 4), line, 1);
  screen->Line(this, at(c.x - 4), at(c.y + 1), at(c.x + 4), at(c.y + 1), line, 1);
  screen->Line(this, at(c.x + 1), at(c.y - 4), at(c.x + 1), at(c.y + 4), line, 1);
}
