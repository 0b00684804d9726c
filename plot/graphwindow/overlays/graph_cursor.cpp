// The two cross cursors of the graph window and the drawing of the
// overlays' artwork (the patterns kept in data/overlay_artwork.tsv).
#include <cstring>

#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/screen/peg_screen.h"
#include "plot/graphwindow/graph_window_tables.h"
#include "plot/graphwindow/overlays/graph_overlays.h"

namespace {

// Paints the overlays' small character patterns pixel by pixel and runs the two cross cursors on
// top of that. A pattern is looked up by name in the artwork table, and its characters choose
// between the caller's colour, green, white and nothing. GraphCursor switches between two patterns
// on a timer, while LeadingCursor draws the same one each time.
constexpr uint16_t kOverlayWhite = 0xFFFF, kOverlayGreen = 0x0660;
constexpr uint8_t kOverlayWindowKind = 12;

// The first row of an artwork, and its row count.
const OverlayArtworkRow* ArtworkRows(const char* name, int* count) {
  // The result is used as an array of count rows, so the rows of one artwork must stand together
  // in the table, from top to bottom.
  const OverlayArtworkRow* first = nullptr;
  *count = 0;
  for (const OverlayArtworkRow& row : kOverlayArtwork) {
    if (std::strcmp(row.name, name) != 0) continue;
    if (first == nullptr) first = &row;
    ++*count;
  }
  return first;
}

// Edges are inclusive: x = 10 gives a right edge of 28 for the 19 columns.
PegRect CursorRect(int16_t x, int16_t y) {
  return PegRect::Make(x, y, x + kGraphCursorWidth - 1, y + kGraphCursorHeight - 1);
}

}  // namespace

GraphOverlay::GraphOverlay(const PegRect& rect) : PegThing(rect, 0, 1) {
  type_code = kOverlayWindowKind;
  AddStatus(kStatusStaysInFront);
  RemoveStatus(kStatusAcceptsFocus);
  UpdateClientRect();
}

char OverlayArtworkPixel(const char* name, int column, int row) {
  int count = 0;
  const OverlayArtworkRow* rows = ArtworkRows(name, &count);
  // Positions outside the pattern read as '.', the transparent character; the row is tested before
  // its length is taken.
  if (rows == nullptr || row < 0 || row >= count || column < 0 ||
      column >= static_cast<int>(std::strlen(rows[row].pattern)))
    return '.';
  return rows[row].pattern[column];
}

void DrawOverlayArtwork(PegThing* caller, const char* name, int16_t x, int16_t y, uint16_t colour) {
  PegScreen* screen = PegGetScreen();
  int count = 0;
  const OverlayArtworkRow* rows = ArtworkRows(name, &count);
  if (screen == nullptr || rows == nullptr) return;
  screen->BeginDraw(caller);
  // Keeps the artwork within the caller's rectangle, whatever the pattern's size.
  const PegRect saved = caller->clip;
  caller->clip = caller->clip & caller->outer;
  for (int r = 0; r < count; ++r)
    for (int c = 0; rows[r].pattern[c] != 0; ++c) {
      const char p = rows[r].pattern[c];
      if (p == '.') continue;
      // Characters other than '#' and 'g' come out white, as '.' has been skipped already.
      const uint16_t ink = p == '#' ? colour : p == 'g' ? kOverlayGreen : kOverlayWhite;
      screen->PutPixel(caller, static_cast<int16_t>(x + c), static_cast<int16_t>(y + r), ink, kRopCopy);
    }
  caller->clip = saved;
  screen->EndDraw();
}

GraphCursor::GraphCursor(int16_t x, int16_t y, bool noBlink, uint16_t colour)
    : GraphOverlay(CursorRect(x, y)), colour_(colour), blinks_(!noBlink) {
  // A cursor that does not blink gets no timer and keeps the pattern with the centre mark.
  if (blinks_)
    if (PegMessageQueue* queue = PegGetMessageQueue())
      queue->SetTimer(this, kGraphCursorTimer, kGraphCursorBlinkTicks, static_cast<int32_t>(kGraphCursorBlinkTicks));
}

GraphCursor::~GraphCursor() {
  // The timer has this object as its target, so it must end with it.
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->KillTimer(this, kGraphCursorTimer);
}

void GraphCursor::DrawPattern(bool withCentre) {
  if (IsParked()) return;
  DrawOverlayArtwork(this, withCentre ? "cursorA" : "cursorB", outer.left, outer.top, colour_);
}

// A full redraw shows the centre mark whatever the phase, and leaves the phase alone.
void GraphCursor::Draw() { DrawPattern(true); }

int32_t GraphCursor::HandleMessage(const PegMessage& message) {
  if (message.type != kMsgTimer) return PegThing::HandleMessage(message);
  if (message.iData == kGraphCursorTimer && parent != nullptr && parent->IsVisible()) {
    if (PegScreen* screen = PegGetScreen()) screen->Invalidate(outer);
    // The phase starts true, so the first tick draws the centre mark and the second leaves it out.
    DrawPattern(phase_);
    phase_ = !phase_;
  }
  return 0;
}

LeadingCursor::LeadingCursor(int16_t x, int16_t y, uint16_t colour) : GraphOverlay(CursorRect(x, y)), colour_(colour) {}

void LeadingCursor::Draw() {
  if (!IsParked()) DrawOverlayArtwork(this, "cursorA", outer.left, outer.top, colour_);
}
