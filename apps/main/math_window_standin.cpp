// Stand-in for the math editor's TabArrowMathWindowQV container (see
// math_window_standin.h); replaced when the line containers land.
#include "apps/main/math_window_standin.h"

#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/screen/peg_screen.h"

// The inner window takes its input limit as an int16_t, so the size is capped first: 40000 becomes
// 32767, where a bare cast would give a negative limit. The type code is set before the child is
// added.
TabArrowMathWindowQV::TabArrowMathWindowQV(const PegRect& rect, uint8_t tabArrowMode, uint16_t id,
                                           uint32_t inputSize)
    : PegThing(rect, id, 0), tabArrowMode_(tabArrowMode) {
  type_code = kTypeLineWindow;
  const int16_t limit = static_cast<int16_t>(inputSize > 0x7FFF ? 0x7FFF : inputSize);
  inner_ = new MathWindowQV(rect, 1, 0, 1, 0, limit, limit, 0);
  inner_->RemoveStatus(kStatusKeepsFocus);
  AddChild(inner_, false);
  PlaceInner();
}

// The mode decides which edge the content sits at, so the inner window is placed again after the
// switch.
void TabArrowMathWindowQV::SetResultMode(bool on) {
  resultMode_ = on;
  inner_->SetReadOnly(on);
  PlaceInner();
}

int32_t TabArrowMathWindowQV::HandleMessage(const PegMessage& message) {
  // The inner window's signals go on to the work area (its notifications
  // 3848 to 3917 are handled below).
  if (message.source == inner_ && message.type == PegSignalType(inner_->id, kSignalExecute)) {
    // The signal is queued, so the work area handles it after this call has returned. Only the
    // target changes: the source is still the inner window.
    if (parent != nullptr) {
      PegMessage up = message;
      up.target = parent;
      if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(up);
    }
    return 0;
  }
  switch (message.type) {
    case kMsgMathSizeChanged:
      // placing_ is true while PlaceInner moves the inner window. A size message arriving in that
      // time is dropped, as it would start a second layout inside the first.
      if (message.source == inner_ && !placing_) Relayout();
      return 0;
    case kMsgKey:
      // Keys the inner window hands up (Up and Down at its edge).
      if (message.source == inner_) {
        // Unlike the execute signal, a key is delivered at once, with this container as its
        // source, so the parent sees which line it came from.
        if (parent != nullptr) {
          PegMessage up = message;
          up.target = parent;
          up.source = this;
          parent->HandleMessage(up);
        }
        return 0;
      }
      break;
    case kMsgMathFocusGained:
    case kMsgMathFocusLost:
    case kMsgMathContentChanged:
    case kMsgMathCaretMoved:
    case kMsgMathSelectionMoved:
      // Of these notifications only the focus gain goes up to the parent; the others end here.
      if (message.type == kMsgMathFocusGained && parent != nullptr) {
        PegMessage up = message;
        up.target = parent;
        up.source = this;
        parent->HandleMessage(up);
      }
      return 0;
    case kMsgPointerDown:
    case kMsgPointerUp: {
      // A tap beside the content: the work area takes the line, the caret
      // goes to the nearest place of the content.
      if (message.type == kMsgPointerDown && parent != nullptr) parent->HandleMessage(message);
      if (message.type == kMsgPointerDown && !inner_->IsReadOnly()) {
        // The point is made relative to the inner window's client area: a tap at x 50 with that
        // area starting at 30 becomes 20.
        const PegPoint p = PegUnpackPoint(message.Point());
        inner_->SetCursorAtPoint(QVPoint(static_cast<int16_t>(p.x - inner_->client.left),
                                         static_cast<int16_t>(p.y - inner_->client.top)));
      }
      return 0;
    }
    default:
      break;
  }
  return PegThing::HandleMessage(message);
}

void TabArrowMathWindowQV::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(this);
  screen->Rectangle(this, outer, PegColor{0xFFFF, 0xFFFF, kColorFill}, 0);
  DrawChildren();
  screen->EndDraw();
}

void TabArrowMathWindowQV::Resize(const PegRect& rect) {
  PegThing::Resize(rect);
  PlaceInner();
}

// Keeps the inner window's size and moves it only. With a client area from 0 to 200 and a width of
// 50, a result line starts at 149 and an entry line at 1. A result 250 wide would start at -51 and
// is held at 0, so its beginning stays in view. Content taller than the room starts at the top.
void TabArrowMathWindowQV::PlaceInner() {
  if (inner_ == nullptr || placing_) return;
  placing_ = true;
  const int16_t width = static_cast<int16_t>(inner_->outer.right - inner_->outer.left);
  const int16_t height = static_cast<int16_t>(inner_->outer.bottom - inner_->outer.top);
  PegRect r;
  r.left = resultMode_ ? static_cast<int16_t>(client.right - 1 - width) : static_cast<int16_t>(client.left + 1);
  if (r.left < client.left) r.left = client.left;
  r.right = static_cast<int16_t>(r.left + width);
  const int16_t room = static_cast<int16_t>(client.bottom - client.top);
  r.top = static_cast<int16_t>(client.top + (room > height ? (room - height) / 2 : 0));
  r.bottom = static_cast<int16_t>(r.top + height);
  if (!(r == inner_->outer)) inner_->Resize(r);
  placing_ = false;
}

// Edges are inclusive: a 20 pixel line starting at 0 ends at 19. An inner window from 0 to 29
// gives 32, so the bottom becomes 31.
void TabArrowMathWindowQV::Relayout() {
  const int16_t contentHeight = static_cast<int16_t>(inner_->outer.bottom - inner_->outer.top + 3);
  const int16_t height = contentHeight > kMathLineHeight ? contentHeight : kMathLineHeight;
  PegRect r = outer;
  r.bottom = static_cast<int16_t>(r.top + height - 1);
  // True for any change of height, shrinking included, so the parent hears of both. Resize places
  // the inner window itself; the other branch does it when the height stays.
  const bool grew = r.bottom != outer.bottom;
  if (grew)
    Resize(r);
  else
    PlaceInner();
  if (grew && parent != nullptr) {
    PegMessage m(kMsgMathSizeChanged, parent, this);
    if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(m);
  }
}
