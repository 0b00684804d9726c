/*
 * Keeps a stack of child rows joined up and scrollable while holding no list of them: order is
 * worked out from the children's top edges on each call. Messages drive it. A size report moves
 * what lies below its source, runs Resize to clamp the scroll bar, then brings a focused math
 * window into view, last because that needs the settled positions. What the switch does not handle
 * goes to QVWindow.
 */
#include "matheditor/rows/positioning_window.h"

#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/lists/scroll_bars.h"
#include "matheditor/math_window.h"
#include "matheditor/rows/field_focus.h"

namespace rows {

namespace {

bool IsRow(const PegThing* child) {
  return (child->status & kStatusAcceptsFocus) != 0 && (child->status & kStatusNonClient) == 0;
}

// The row with the smallest top edge greater than top (the first in child
// order on a tie).
PegThing* RowStartingBelow(const PegThing* window, int16_t top) {
  PegThing* best = nullptr;
  for (PegThing* c = window->first_child; c != nullptr; c = c->next) {
    if (!IsRow(c) || c->outer.top <= top) continue;
    if (best == nullptr || c->outer.top < best->outer.top) best = c;
  }
  return best;
}

}  // namespace

void PositioningWindow::Resize(const PegRect& rect) {
  PegWindow::Resize(rect);
  if (VScrollBar() != nullptr) PegScrollClampCurrent(VScrollBar());
}

void PositioningWindow::MoveRowsBelow(PegThing* changed) {
  if (changed == nullptr) return;
  const int16_t top = changed->outer.top;
  PegThing* next = RowStartingBelow(this, top);
  if (next == nullptr) return;
  // The next row's top lands on the changed row's bottom edge itself, so the two share one pixel
  // line. A row at 100 to 139 that grows to 151, with the next at 140, gives 151 - 140 = 11.
  const auto delta = static_cast<int16_t>(changed->outer.bottom - next->outer.top);
  if (delta == 0) return;
  for (PegThing* c = first_child; c != nullptr; c = c->next) {
    // Children below that are not rows move too. The comparison uses the saved top, so the changed
    // row and others level with it stay put.
    if (c->type_code == kTypeVScroll || c->outer.top <= top) continue;
    PegRect r = c->outer;
    r.top = static_cast<int16_t>(r.top + delta);
    r.bottom = static_cast<int16_t>(r.bottom + delta);
    c->Resize(r);
  }
  CheckAutoScroll();
  InvalidateClientArea(client);
  PostRedraw();
}

int32_t PositioningWindow::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    case kMsgShowRectangle:
      // Only for this window or a shown descendant of it.
      if (message.source != nullptr && (message.source == this || IsAncestorOf(message.source)) &&
          message.source->IsVisible())
        ScrollIntoView(message.Rect());
      return 0;
    case kMsgKey:
      return HandleFieldNavigationKey(this, message);
    case kMsgValidate:
      for (PegThing* c = first_child; c != nullptr; c = c->next) {
        // Children with id 0 are not asked, and the first nonzero answer ends the query.
        if (c->id == 0) continue;
        if (const uint32_t answer = ValidateWindow(c); answer != 0) return static_cast<int32_t>(answer);
      }
      return 0;
    case kMsgMathSizeChanged: {
      MoveRowsBelow(message.source);
      Resize(outer);
      PegPresentationManager* manager = PegGetPresentationManager();
      PegThing* focus = manager != nullptr ? manager->GetFocus() : nullptr;
      if (focus != nullptr && focus->type_code == kTypeMathWindow) ScrollIntoView(focus->outer);
      PostRedraw();
      return 0;
    }
    default:
      return QVWindow::HandleMessage(message);
  }
}

}  // namespace rows
