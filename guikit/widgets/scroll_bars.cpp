/*
 * Places a window's scroll bar beside its parent's client area and paints it from the stored
 * range. Show and parent-resize messages both lead to Place, and Draw derives the thumb anew from
 * the stored info each time.
 */
#include "guikit/widgets/scroll_bars.h"

#include <algorithm>

#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"

PegScrollBarStandIn::PegScrollBarStandIn(bool vertical) : PegThing(0, kFramePlain), vertical_(vertical) {
  type_code = vertical ? kTypeVScroll : kTypeHScroll;
  status = static_cast<uint16_t>((status | kStatusNonClient | kStatusSizeable) & ~kStatusAcceptsFocus);
}

void PegScrollBarStandIn::Place() {
  if (parent == nullptr) return;
  const PegRect& c = parent->client;
  PegRect r = vertical_ ? PegRect::Make(c.right + 1, c.top, c.right + kScrollBarWidth, c.bottom)
                        : PegRect::Make(c.left, c.bottom + 1, c.right, c.bottom + kScrollBarWidth);
  // An unchanged rectangle causes no resize. The client is then made the whole bar.
  if (r.NotEquals(outer)) Resize(r);
  client = outer;
}

int32_t PegScrollBarStandIn::HandleMessage(const PegMessage& message) {
  if (message.type == kMsgShow) {
    PegThing::HandleMessage(message);
    Place();
    return 0;
  }
  if (message.type == kMsgParentResized) {
    Place();
    return 0;
  }
  return PegThing::HandleMessage(message);
}

void PegScrollBarStandIn::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || !IsVisible()) return;
  screen->BeginDraw(this);
  screen->Rectangle(this, outer, PegColor{0x8410, 0xE71C, kColorFill}, 1);
  const int range = info_.maximum - info_.minimum;
  const int length = vertical_ ? outer.Height() - 2 : outer.Width() - 2;
  if (range > 0 && info_.visible < range && length > 4) {
    // With length 100, range 200, visible 50 and current 100 above the minimum, size is 25 and
    // start is 75 x 100 / 150 = 50. At the last position, 150, start is 75 and the thumb ends with
    // the track.
    const int size = std::max(4, length * info_.visible / range);
    const int start = (length - size) * (info_.current - info_.minimum) / std::max(1, range - info_.visible);
    const PegRect thumb =
        vertical_ ? PegRect::Make(outer.left + 2, outer.top + 1 + start, outer.right - 2, outer.top + start + size)
                  : PegRect::Make(outer.left + 1 + start, outer.top + 2, outer.left + start + size, outer.bottom - 2);
    screen->Rectangle(this, thumb, PegColor{0x4208, 0xC618, kColorFill}, 1);
  }
  screen->EndDraw();
}
