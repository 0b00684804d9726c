/*
 * Implements a window that draws its own frame and turns kit messages into calls of overridable
 * pointer and key operations. HandleMessage is the entry: it converts pointer positions to client
 * coordinates, consumes scroll requests and leaves unlisted messages to PegThing. Focus arriving
 * at the window itself is passed down to a descendant, and a child that becomes visible through
 * AddChild may take it as well. Draw paints the frame first and the children over it, inside one
 * draw bracket.
 */
#include "framework/canvas/qv_frame_window.h"

#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"

namespace {

bool AcceptsFocus(const PegThing* thing) {
  return (thing->status & kStatusAcceptsFocus) != 0 && (thing->status & kStatusNonClient) == 0;
}

}  // namespace

QVFrameWindow::QVFrameWindow(const PegRect& rect, uint16_t style) : PegThing(rect, 0, style) { Init(); }

QVFrameWindow::QVFrameWindow(uint16_t style) : PegThing(0, style) {
  outer = PegRect::Make(0, 0, 20, 20);
  client = outer;
  Init();
}

// Both constructors end here, with outer already set, because UpdateClientRect runs in it.
// colors[0] becomes the fill colour of the thick and plain frames.
void QVFrameWindow::Init() {
  type_code = kTypeWindow;
  colors[0] = 0xFFFF;
  AddStatus(kStatusViewportOwner | kStatusWindowMark);
  UpdateClientRect();
  topInset = 0;
}

int32_t QVFrameWindow::HandleMessage(const PegMessage& message) {
  PegPoint p{};
  switch (message.type) {
    case kMsgClose:
      // Nothing may touch the window's members after this call, so the answer is a constant.
      Destroy(this);
      return 1000;
    case kMsgPointerMove:
      ClientPointFromMessage(p, message);
      OnPointerMove(QVPoint{p.x, p.y});
      return 0;
    case kMsgPointerDown:
      ClientPointFromMessage(p, message);
      OnPointerDown(QVPoint{p.x, p.y});
      return 0;
    case kMsgPointerUp:
      ClientPointFromMessage(p, message);
      OnPointerUp(QVPoint{p.x, p.y});
      return 0;
    case kMsgGainFocus: {
      PegThing::HandleMessage(message);
      PegPresentationManager* manager = PegGetPresentationManager();
      // The kit's handling runs first and may already have moved the focus, so it is passed on
      // only while this window still holds it.
      if (manager != nullptr && manager->GetFocus() == this && (status & kStatusKeepsFocus) == 0) FocusDefaultChild();
      return 0;
    }
    case kMsgScrollV:
    case kMsgScrollH:
      return 0;
    case kMsgKey:
      // The result of OnKey is dropped: the sender gets 0 whatever an override answers.
      OnKey(message);
      return 0;
    default:
      return PegThing::HandleMessage(message);
  }
}

// Down the chain of first focus-accepting children; an object marked 0x80
// stops the descent at itself.
void QVFrameWindow::FocusDefaultChild() {
  PegThing* candidate = nullptr;
  PegThing* walk = first_child;
  while (walk != nullptr) {
    if (!AcceptsFocus(walk)) {
      walk = walk->next;
      continue;
    }
    // Remembers the deepest accepting object so far. If none of its children accepts, the walk
    // ends and this one gets the focus; the search doesn't go back to try its siblings.
    candidate = walk;
    if ((walk->status & kStatusKeepsFocus) != 0) break;
    walk = walk->first_child;
  }
  if (candidate != nullptr && !candidate->IsCurrent()) PegSetFocus(candidate);
}

void QVFrameWindow::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(this);
  DrawFrame(true);
  DrawChildren();
  screen->EndDraw();
}

void QVFrameWindow::DrawFrame(bool draw) {
  PegScreen* screen = PegGetScreen();
  if (!draw || screen == nullptr) return;
  const PegColor colour{0xC618, colors[0], 1};
  switch (style & kFrameMask) {
    case kFrameThin: {
      screen->Rectangle(this, outer, PegColor{0x8410, 0xFFFF, 1}, 1, kRopCopy);
      PegRect r = outer;
      r.ShrinkByOne();
      const uint16_t rows[3] = {0xEF3D, 0xEF7D, 0xF7BE};
      // The three shaded rows lie just inside the border, at r.top to r.top + 2. The left edge
      // line comes after them and so covers their first pixel.
      for (int i = 0; i < 3; ++i) {
        const int16_t y = QVClamp16(r.top + i);
        screen->Line(this, r.left, y, r.right, y, PegColor{rows[i], 0xFFFF, 0}, 1);
      }
      screen->Line(this, r.left, r.top, r.left, r.bottom, PegColor{0xDEFB, 0xFFFF, 0}, 1);
      return;
    }
    case kFrameThick:
      screen->Rectangle(this, outer, colour, 5, kRopCopy);
      return;
    default: {
      PegRect r = outer;
      // Only whether topInset is zero matters here; its amount does not change the 3-pixel shift.
      if (topInset != 0) r.top = QVClamp16(r.top + 3);
      screen->Rectangle(this, r, colour, 0, kRopCopy);
      return;
    }
  }
}

void QVFrameWindow::AddChild(PegThing* child, bool redraw) {
  if (child == nullptr || child == first_child) return;
  // Has to be read before the base call, which can make the child visible. A child that was
  // visible before does not take the focus.
  const bool wasVisible = child->IsVisible();
  PegThing::AddChild(child, redraw);
  if (!wasVisible && IsVisible() && IsCurrent() && AcceptsFocus(child)) PegSetFocus(child);
}

void QVFrameWindow::Resize(const PegRect& rect) {
  PegThing::Resize(rect);
  PegMessage notice(kMsgParentResized);
  for (PegThing* c = first_child; c != nullptr;) {
    // The next sibling is read before the child is notified, since its handler may unlink or
    // destroy it.
    PegThing* following = c->next;
    notice.target = c;
    c->HandleMessage(notice);
    c = following;
  }
}

void QVFrameWindow::OnPointerDown(QVPoint) {}
void QVFrameWindow::OnPointerUp(QVPoint) {}
void QVFrameWindow::OnPointerMove(QVPoint) {}

int32_t QVFrameWindow::OnKey(const PegMessage& message) { return PegThing::HandleMessage(message); }
