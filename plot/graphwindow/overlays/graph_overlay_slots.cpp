// The plot engine's operations on the graph window's overlay slots: the
// cursor, the auxiliary lines, the pan handle, the area symbol and the
// leading cursor shown over the bitmap window and removed again; and the
// title of the running analysis command.
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "numbers/obcd.h"
#include "platform/host_display.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/engine/graph_layer_pixels.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/graph_window_tables.h"
#include "plot/graphwindow/overlays/graph_overlays.h"
#include "system/messages.h"
#include "plot/graphwindow/cursor/graph_cursor_modes.h"

namespace {

// The commands whose cursor is magenta: trace, the analyses and the
// sketches that follow a graph.
bool HasMagentaCursor(uint32_t c) {
  // Both ends of each range are included: 3011 gives magenta, 3012 does not.
  return (c >= 3008 && c <= 3011) || (c >= 3060 && c <= 3086) || c == 3205 || c == 3206 ||
         (c >= 3213 && c <= 3218) || c == 3230 || c == 3231;
}

// 19 / 2 = 9, the distance from the cursor's centre pixel to each edge.
constexpr int16_t kHalfCursor = kGraphCursorWidth / 2;
}  // namespace

// Takes the object out of its slot and deletes it through its parent, or directly when it has
// none. An empty slot is fine, so callers need not test first.
void GraphPlotEngine::RemoveOverlay(int slot) {
  if (window_ == nullptr) return;
  PegThing* thing = window_->Overlay(slot);
  if (thing == nullptr) return;
  // The slot is emptied before the object is destroyed, so nothing can reach it through the slot
  // during or after its removal.
  window_->SetOverlay(slot, nullptr);
  if (thing->parent != nullptr) thing->parent->Destroy(thing);
  else delete thing;
}

// Creates the cursor on the first call and moves it on later ones.
void GraphPlotEngine::ShowGraphCursor(uint32_t noBlink) {
  GraphBitmapWindow* bitmap = window_ != nullptr ? window_->BitmapWindow() : nullptr;
  if (bitmap == nullptr) return;
  auto* cursor = static_cast<GraphCursor*>(window_->Overlay(GraphWindow::kOverlayCursor));
  // Colour and blinking are fixed when the cursor is made. While one is in the slot, a different
  // noBlink or command has no effect; RemoveCursor must come first for that.
  if (cursor == nullptr) {
    const uint16_t colour =
        point_ != nullptr && HasMagentaCursor(point_->command) ? uint16_t{kGraphMagenta} : GetGraphCursorColor();
    cursor = new GraphCursor(0, 0, noBlink != 0, colour);
    window_->SetOverlay(GraphWindow::kOverlayCursor, cursor);
    bitmap->AddChild(cursor, false);
  }
  // The default place has its corner at (0, 0), which the cursor treats as parked: for a missing
  // or outside point it stays in its slot but draws nothing.
  PegRect place = PegRect::Make(0, 0, kGraphCursorWidth - 1, kGraphCursorHeight - 1);
  if (point_ != nullptr && point_->outsideCode == 0) {
    // With the bitmap window at column 0, a point at column 100 gives a cursor from 91 to 109, its
    // centre on the point. The row is one further down, as for the auxiliary lines.
    const int left = point_->column - kHalfCursor + bitmap->outer.left;
    const int top = point_->row - kHalfCursor + bitmap->outer.top + 1;
    place = PegRect::Make(left, top, left + kGraphCursorWidth - 1, top + kGraphCursorHeight - 1);
  }
  cursor->Resize(place);
  bitmap->Draw();
}

void GraphPlotEngine::RemoveCursor(bool alsoValueFields) {
  RemoveOverlay(GraphWindow::kOverlayCursor);
  RemoveOverlay(GraphWindow::kOverlayPointer);
  if (alsoValueFields) RemoveValueFields();
}

void GraphPlotEngine::RemoveValueFields() {
  if (window_ != nullptr) window_->RemoveValueFields();
}

void GraphPlotEngine::RemoveTitleBoxes() {
  if (window_ != nullptr) window_->RemoveTitleBoxes();
}

void GraphPlotEngine::RemoveAuxiliaryLines() {
  RemoveOverlay(GraphWindow::kOverlayLineH);
  RemoveOverlay(GraphWindow::kOverlayLineV);
}

void GraphPlotEngine::RemovePanCursor() { RemoveOverlay(GraphWindow::kOverlayPan); }

void GraphPlotEngine::RemoveAreaBitmap() {
  // Leaves early when no symbol is shown, so that the activation below follows only a real
  // removal.
  if (window_ == nullptr || window_->Overlay(GraphWindow::kOverlayArea) == nullptr) return;
  RemoveOverlay(GraphWindow::kOverlayArea);
  QVMainFrame* frame = window_->Frame();
  PegPresentationManager* manager = PegGetPresentationManager();
  // The bitmap window is activated only if this graph window is the frame's active one; otherwise
  // the removal would pull activation away from another window.
  if (frame != nullptr && manager != nullptr && frame->ActiveWindow() == window_ && window_->BitmapWindow() != nullptr)
    manager->PostActivate(window_->BitmapWindow());
}

void GraphPlotEngine::RemoveLeadingCursor() { RemoveOverlay(GraphWindow::kOverlayLeading); }

void GraphPlotEngine::PlacePanCursor(PegPoint point) {
  GraphBitmapWindow* bitmap = window_ != nullptr ? window_->BitmapWindow() : nullptr;
  if (bitmap == nullptr) return;
  PegThing* handle = window_->Overlay(GraphWindow::kOverlayPan);
  if (handle == nullptr) {
    handle = new GraphPanCursor(0, 0);
    window_->SetOverlay(GraphWindow::kOverlayPan, handle);
    bitmap->AddChild(handle, false);
  }
  // The size is read from the handle itself and kept. A width of 28 around x = 100 gives 86 to
  // 113; with an even size the point lies just right of the middle.
  const int w = handle->outer.right - handle->outer.left + 1, h = handle->outer.bottom - handle->outer.top + 1;
  const int left = point.x - w / 2, top = point.y - h / 2;
  handle->Resize(PegRect::Make(left, top, left + w - 1, top + h - 1));
}

void GraphPlotEngine::PlaceAreaSymbol() {
  GraphBitmapWindow* bitmap = window_ != nullptr ? window_->BitmapWindow() : nullptr;
  if (bitmap == nullptr) return;
  PegThing* symbol = window_->Overlay(GraphWindow::kOverlayArea);
  if (symbol == nullptr) {
    // The symbol receives the area value when it is created; a later call finds it in the slot and
    // only places it again.
    symbol = new GraphAreaBitmap(0, 0, this, areaValue_);
    window_->SetOverlay(GraphWindow::kOverlayArea, symbol);
    bitmap->AddChild(symbol, false);
  }
  // Clearing the lowest bit and adding 1 makes the number odd before it is halved. A width of 320
  // gives 309, 308, 309 and then m = 154, so the symbol spans columns 171 to 194.
  const int m = (((platform::LcdWidth() - 11) & ~1) + 1) / 2;
  const int b = window_->outer.bottom;
  // Its own 24 x 18 from the corner (m + 17, b - 40).
  symbol->Resize(PegRect::Make(m + 17, b - 40, m + 17 + 23, b - 40 + 17));
}

void GraphPlotEngine::PlaceLeadingCursor(int32_t column, int32_t row, uint16_t colour) {
  GraphBitmapWindow* bitmap = window_ != nullptr ? window_->BitmapWindow() : nullptr;
  if (bitmap == nullptr) return;
  PegThing* cursor = window_->Overlay(GraphWindow::kOverlayLeading);
  if (cursor == nullptr) {
    // The colour counts only at creation; later calls move the cursor in the colour it has.
    cursor = new LeadingCursor(0, 0, colour);
    window_->SetOverlay(GraphWindow::kOverlayLeading, cursor);
    bitmap->AddChild(cursor, false);
  }
  // A layer pixel on the screen: the bitmap window's origin, one row down,
  // the half-height offset above it when the window shows the layers' middle.
  const int x = bitmap->outer.left + column;
  const int y = bitmap->outer.top + 1 + row - (WindowFullHeight() ? 0 : GraphLayerRowOffset());
  // The top-left corner is also kept in the engine, in screen coordinates, and changes with every
  // placement.
  leadingCursor_[0] = static_cast<uint32_t>(x - kHalfCursor);
  leadingCursor_[1] = static_cast<uint32_t>(y - kHalfCursor);
  // Nine pixels on each side of the centre make 19, the same size as the other cursor.
  cursor->Resize(PegRect::Make(x - kHalfCursor, y - kHalfCursor, x + kHalfCursor, y + kHalfCursor));
  // Only the cursor is drawn here, without the redraw of the whole bitmap window that
  // ShowGraphCursor ends with.
  cursor->Draw();
}

void GraphPlotEngine::ShowCommandTitle(uint32_t command) {
  if (window_ == nullptr) return;
  int32_t message = 0;
  // The search does not stop at a match, so the last row for a command decides. A command without
  // a row keeps message 0, which is still looked up and shown.
  for (const CommandTitleRow& row : kCommandTitles)
    if (row.command == command) message = row.message;
  const char* title = shell::MessageTextOr(message);
  // Inverse names itself above the value fields, every other command in
  // the wide fourth field.
  if (command == kCmdInverse) window_->ShowExtraFieldText(title);
  else window_->ShowWideValueText(title);
}
