#include "guikit/core/peg_thing.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "guikit/core/destroy_processing.h"
#include "guikit/core/kit_clipboard.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/core/shell_hooks.h"
#include "guikit/screen/peg_screen.h"

namespace {


void InvalidateRect(const PegRect& rect) {
  if (PegScreen* screen = PegGetScreen()) screen->Invalidate(rect);
}

}  // namespace

PegThing::PegThing(const PegRect& rect, uint16_t id_value, uint16_t style_value)
    : outer(rect), client(rect), clip(rect), style(style_value), id(id_value) {}

PegThing::PegThing(uint16_t id_value, uint16_t style_value) : style(style_value), id(id_value) {}

PegThing::~PegThing() {
  while (first_child != nullptr) delete first_child;  // each child unlinks itself
  PegScreen* screen = PegGetScreen();
  if (viewports != nullptr && screen != nullptr) screen->ReleaseViewports(this);
  if (parent != nullptr) {
    // The ancestors forget it as they forget a removed child (a remembered
    // focus field, an inner window).
    PegThing* was_parent = parent;
    was_parent->Unlink(this);
    was_parent->OnDescendantRemoved(this);
  }
  // Nothing may keep naming a deleted object: queued records, timers, copies
  // held outside the queue, the manager's references, parked destroys.
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->ForgetDeleted(this);
  PegPresentationManager* manager = PegGetPresentationManager();
  if (manager != nullptr && manager != this) manager->ForgetDeleted(this);
  PegForgetDeletedHandlerObject(this);
}

int PegThing::FrameInset(uint16_t style_value) {
  switch (style_value & kFrameMask) {
    case kFrameThin:
    case kFrameRaised:
    case kFrameRecessed: return 1;
    case kFrameThick: return 5;
    default: return 0;
  }
}

void PegThing::UpdateClientRect() {
  const int16_t n = I16(FrameInset(style));
  client = PegRect::Make(outer.left + n, outer.top + n, outer.right - n, outer.bottom - n);
}

void PegThing::RecomputeClip() {
  clip = outer;
  if (parent == nullptr) return;
  clip.Intersect(parent->clip);
  if ((status & kStatusNonClient) == 0) clip.Intersect(parent->client);
}

void PegThing::UpdateChildClipRects() {
  for (PegThing* child = first_child; child != nullptr; child = child->next) {
    child->clip = child->outer & clip;
    if (kit_shell::PreviousApplicationWasMenu() && child->clip.left > child->clip.right)
      child->clip.right = child->clip.left;
    if ((child->status & kStatusNonClient) == 0) child->clip.Intersect(client);
    if (child->first_child != nullptr) child->UpdateChildClipRects();
  }
}

// ---- tree ---------------------------------------------------------------

void PegThing::LinkAfter(PegThing* child, PegThing* after) {
  child->parent = this;
  if (after == nullptr) {
    child->prev = nullptr;
    child->next = first_child;
    if (first_child != nullptr) first_child->prev = child;
    first_child = child;
    return;
  }
  child->prev = after;
  child->next = after->next;
  if (after->next != nullptr) after->next->prev = child;
  after->next = child;
}

void PegThing::Unlink(PegThing* child) {
  if (child->prev != nullptr) {
    child->prev->next = child->next;
  } else if (first_child == child) {
    first_child = child->next;
  }
  if (child->next != nullptr) child->next->prev = child->prev;
  child->parent = nullptr;
  child->next = nullptr;
  child->prev = nullptr;
}

void PegThing::ShowAdded(PegThing* child, bool redraw, bool all_children) {
  if (!IsVisible()) return;
  if (!child->IsVisible()) {
    child->clip.right = I16(child->clip.left - 1);
    {
      // A window that draws as it is shown can run a program (a graph
      // function that calls one) whose window replaces it: its destroy
      // waits until this handler has returned.
      PegActiveHandlerScope showing(child);
      child->HandleMessage(PegMessage(kMsgShow, child));
    }
    if (all_children) {
      UpdateChildClipRects();
    } else {
      child->RecomputeClip();
      child->UpdateChildClipRects();
    }
  }
  PegScreen* screen = PegGetScreen();
  if ((child->status & kStatusViewportOwner) != 0 && screen != nullptr) screen->GenerateViewportList(this);
  if (redraw) {
    InvalidateRect(child->clip);
    child->Draw();
  }
}

void PegThing::AddChild(PegThing* child, bool redraw) {
  if (child == nullptr || child == this) return;
  if (child->parent == this) {
    if (first_child == child) return;
    Unlink(child);
  } else if (child->parent != nullptr) {
    // A child still linked elsewhere would corrupt both lists.
    child->parent->RemoveChild(child, false);
  }
  PegThing* after = nullptr;
  if (first_child != nullptr && (first_child->status & kStatusStaysInFront) != 0 &&
      (child->status & kStatusStaysInFront) == 0) {
    after = first_child;
    while (after->next != nullptr && (after->next->status & kStatusStaysInFront) != 0) after = after->next;
  } else if ((child->status & kStatusViewportOwner) != 0 || first_child == nullptr ||
             (first_child->status & kStatusViewportOwner) == 0) {
    after = nullptr;
  } else {
    after = first_child;
    while (after->next != nullptr && (after->next->status & kStatusViewportOwner) != 0) after = after->next;
  }
  LinkAfter(child, after);
  ShowAdded(child, redraw, false);
}

void PegThing::AddChildToEnd(PegThing* child, bool redraw) {
  if (child == nullptr || child == this || child->parent == this) return;
  if (child->parent != nullptr) child->parent->RemoveChild(child, false);
  PegThing* after = nullptr;
  if ((child->status & kStatusViewportOwner) == 0) {
    after = LastChild();
  } else {
    // Before the first child without the viewport-owner bit.
    PegThing* t = first_child;
    while (t != nullptr && (t->status & kStatusViewportOwner) != 0) {
      after = t;
      t = t->next;
    }
  }
  LinkAfter(child, after);
  ShowAdded(child, redraw, true);
}

void PegThing::OnDescendantRemoved(PegThing* thing) {
  if (parent != nullptr) parent->OnDescendantRemoved(thing);
}

PegThing* PegThing::RemoveChild(PegThing* child, bool redraw) {
  if (child == nullptr) return nullptr;
  if (child->parent != this) {
    if (child->parent != nullptr) return child->parent->RemoveChild(child, redraw);
    return nullptr;
  }
  Unlink(child);
  // Shown or hidden, the ancestors forget it (a hidden child may still be
  // remembered as a focus target).
  OnDescendantRemoved(child);
  if (child->IsVisible()) {
    if (PegPresentationManager* manager = PegGetPresentationManager()) manager->ForgetObject(child);
    child->status &= static_cast<uint16_t>(~kStatusVisible);
    PegScreen* screen = PegGetScreen();
    if ((child->status & kStatusViewportOwner) != 0 && screen != nullptr) {
      screen->ReleaseViewports(child);
      screen->GenerateViewportList(this);
    }
    child->HandleMessage(PegMessage(kMsgHide, child));
    InvalidateRect(child->clip);
    if (redraw) Draw();
  }
  return child;
}

void PegThing::Destroy(PegThing* thing) {
  if (thing == nullptr) return;
  if (PegPresentationManager* manager = PegGetPresentationManager()) manager->ForgetPointerObject(thing);
  Destroy(thing, true);
}

void PegThing::Destroy(PegThing* thing, bool redraw) {
  if (thing == nullptr) return;
  if (thing->parent != nullptr) RemoveChild(thing, redraw);
  PegMessageQueue* queue = PegGetMessageQueue();
  if (queue != nullptr) {
    queue->KillTimersBelow(thing);
    queue->PurgeObject(thing);
  }
  // Self-destruction always goes through the queue; so does the destruction
  // of another object while handlers run, so that no object is freed under a
  // handler of its own.
  if (queue != nullptr && (thing == this || PegHandlerRunning())) {
    PegMessage destroy(kMsgDestroy, PegGetPresentationManager(), thing);
    if (queue->Push(destroy) == nullptr) PegParkDestroy(thing);
    return;
  }
  delete thing;
}

void PegThing::DetachChild(PegThing* thing) {
  if (thing == nullptr) return;
  RemoveChild(thing, false);
  if (PegMessageQueue* queue = PegGetMessageQueue()) {
    queue->KillTimersBelow(thing);
    queue->PurgeObject(thing);
  }
}

PegThing* PegThing::LastChild() const {
  PegThing* t = first_child;
  while (t != nullptr && t->next != nullptr) t = t->next;
  return t;
}

bool PegThing::IsAncestorOf(const PegThing* thing) const {
  if (thing == nullptr) return false;
  if (thing == this) return true;
  // The walk up stops at the manager: it is nobody's ancestor but its own.
  const PegThing* manager = PegGetPresentationManager();
  for (const PegThing* t = thing->parent; t != nullptr && t != manager; t = t->parent) {
    if (t == this) return true;
  }
  return false;
}

bool PegThing::ContainsThing(const PegThing* thing) const {
  if (thing == this) return true;
  for (const PegThing* c = first_child; c != nullptr; c = c->next) {
    if (c->ContainsThing(thing)) return true;
  }
  return false;
}

PegThing* PegThing::FindChildById(uint16_t wanted, bool recursive) {
  for (PegThing* c = first_child; c != nullptr; c = c->next) {
    if (c->id == wanted) return c;
    if (recursive) {
      if (PegThing* found = c->FindChildById(wanted, true)) return found;
    }
  }
  return nullptr;
}

PegThing* PegThing::FindSelfOrChildOfType(uint8_t code) {
  if (type_code == code) return this;
  for (PegThing* c = first_child; c != nullptr; c = c->next) {
    if (c->type_code == code) return c;
  }
  return nullptr;
}

PegThing* PegThing::FindNearbyOfType(uint8_t code) {
  for (PegThing* t = this; t != nullptr; t = t->parent) {
    if (PegThing* found = t->FindSelfOrChildOfType(code)) return found;
  }
  return nullptr;
}

bool PegThing::HasAncestorOfType(uint8_t code) const {
  for (const PegThing* t = this; t != nullptr; t = t->parent) {
    if (t->type_code == code) return true;
  }
  return false;
}

bool PegThing::IsCovered() const {
  for (const PegThing* level = this; level != nullptr; level = level->parent) {
    for (const PegThing* s = level->prev; s != nullptr; s = s->prev) {
      if (s->outer.Overlaps(outer)) return true;
    }
  }
  return false;
}

namespace {

bool Focusable(const PegThing* c) {
  return (c->status & kStatusAcceptsFocus) != 0 && (c->status & kStatusNonClient) == 0;
}

}  // namespace

PegThing* PegThing::FocusableChildBelow(int16_t y) const {
  PegThing* best = nullptr;
  for (PegThing* c = first_child; c != nullptr; c = c->next) {
    if (Focusable(c) && c->outer.top > y && (best == nullptr || c->outer.top < best->outer.top)) best = c;
  }
  return best;
}

PegThing* PegThing::FocusableChildEndingBelow(int16_t y) const {
  PegThing* best = nullptr;
  for (PegThing* c = first_child; c != nullptr; c = c->next) {
    if (Focusable(c) && c->outer.bottom > y && (best == nullptr || c->outer.bottom < best->outer.bottom)) best = c;
  }
  return best;
}

PegThing* PegThing::FocusableChildAbove(int16_t y) const {
  PegThing* best = nullptr;
  for (PegThing* c = first_child; c != nullptr; c = c->next) {
    if (Focusable(c) && c->outer.top < y && (best == nullptr || c->outer.top > best->outer.top)) best = c;
  }
  return best;
}

void PegThing::SendToChildren(const PegMessage& message) {
  PegThing* c = first_child;
  while (c != nullptr) {
    PegThing* following = c->next;
    c->HandleMessage(message);
    c = following;
  }
}

// ---- geometry -------------------------------------------------------------

void PegThing::Resize(const PegRect& rect) {
  const bool visible = IsVisible();
  if (visible) InvalidateRect(clip);
  const int16_t dx = I16(rect.left - outer.left);
  const int16_t dy = I16(rect.top - outer.top);
  outer.Shift(dx, dy);
  client.Shift(dx, dy);
  const int dw = rect.Width() - outer.Width();
  const int dh = rect.Height() - outer.Height();
  outer.right = I16(outer.right + dw);
  outer.bottom = I16(outer.bottom + dh);
  client.right = I16(client.right + dw);
  client.bottom = I16(client.bottom + dh);
  if (dx != 0 || dy != 0) {
    for (PegThing* c = first_child; c != nullptr; c = c->next) c->Shift(dx, dy);
  }
  if (!visible) return;
  RecomputeClip();
  UpdateChildClipRects();
  PegScreen* screen = PegGetScreen();
  if ((status & kStatusViewportOwner) != 0 && screen != nullptr) screen->GenerateViewportList(parent ? parent : this);
  InvalidateRect(clip);
}

int32_t PegThing::SendResizeMessage(const PegRect& rect) {
  PegMessage m(kMsgResize, this);
  m.SetRect(rect);
  return HandleMessage(m);
}

void PegThing::Shift(int16_t dx, int16_t dy) {
  outer.Shift(dx, dy);
  client.Shift(dx, dy);
  clip.Shift(dx, dy);
  for (PegThing* c = first_child; c != nullptr; c = c->next) c->Shift(dx, dy);
}

void PegThing::Relocate(int16_t dx, int16_t dy) {
  if (dx == 0 && dy == 0) return;
  PegRect r = outer;
  r.Shift(dx, dy);
  Resize(r);
}

void PegThing::CenterChild(PegThing* child) {
  if (child == nullptr) return;
  PegRect r = child->outer;
  const int w = child->outer.Width();
  const int h = child->outer.Height();
  r.MoveTo(I16(client.left + (client.Width() - w) / 2), I16(client.top + (client.Height() - h) / 2));
  child->Resize(r);
}

void PegThing::MoveCentreTo(PegPoint point, uint8_t axes, bool keep_in_parent) {
  PegRect r = outer;
  r.CenterOn(point, axes);
  if (keep_in_parent && parent != nullptr) {
    const PegRect& p = parent->outer;
    int16_t dx = 0;
    int16_t dy = 0;
    if (axes & 1) {
      if (r.right > p.right) dx = I16(p.right - r.right);
      if (r.left < p.left) dx = I16(p.left - r.left);
    }
    if (axes & 2) {
      if (r.bottom > p.bottom) dy = I16(p.bottom - r.bottom);
      if (r.top < p.top) dy = I16(p.top - r.top);
    }
    r.Shift(dx, dy);
  }
  Resize(r);
}

void PegThing::CentreOnRect(const PegRect& rect, uint8_t axes, bool keep_in_parent) {
  MoveCentreTo(rect.Center(), axes, keep_in_parent);
}

namespace {

// The offset along one axis that brings [first, last] into [lo, hi], limited
// so that the child [child_first, child_last] does not leave the client.
int AxisOffset(int first, int last, int lo, int hi, int child_first, int child_last, bool to_edge) {
  if (last - first >= hi - lo) return 0;  // area not strictly smaller
  int d = 0;
  const int centre = (lo + hi) / 2;
  if (first < lo) {
    d = to_edge ? lo - first : centre - first;
    d = std::min(d, std::max(0, lo - child_first));
  } else if (last > hi) {
    d = to_edge ? hi - last : centre - last;
    d = std::max(d, std::min(0, hi - child_last));
  }
  return d;
}

}  // namespace

int PegThing::ScrollChildIntoView(PegThing* child, const PegRect& area, bool to_edge) {
  if (child == nullptr) return 0;
  const int dx = AxisOffset(area.left, area.right, client.left, client.right, child->outer.left,
                            child->outer.right, to_edge);
  const int dy = AxisOffset(area.top, area.bottom, client.top, client.bottom, child->outer.top,
                            child->outer.bottom, to_edge);
  if (dx == 0 && dy == 0) return 0;
  PegRect r = child->outer;
  r.Shift(I16(dx), I16(dy));
  child->Resize(r);
  return 1;
}

void PegThing::ClientPointFromMessage(PegPoint& out, const PegMessage& message) const {
  const PegPoint p = PegUnpackPoint(message.Point());
  out = PegPoint{I16(p.x - client.left), I16(p.y - client.top)};
}

// ---- colours, signals, focus ---------------------------------------------

void PegThing::SetColor(uint8_t index, uint16_t colour) {
  if (index > 3) return;
  colors[index] = colour;
  InvalidateRect(outer);
}

uint16_t PegThing::GetColor(uint8_t index) const { return index > 3 ? 255 : colors[index]; }

PegMessage* PegThing::SendSignal(uint8_t signal) {
  PegMessageQueue* queue = PegGetMessageQueue();
  if (queue == nullptr) return nullptr;
  PegMessage m(PegSignalType(id, signal), parent, this);
  m.iData = id;
  return queue->Push(m);
}

int PegThing::CheckSendSignal(uint8_t signal) {
  if (parent == nullptr || id == 0 || signal >= 16 || ((signal_mask >> signal) & 1) == 0 || !parent->IsVisible())
    return 0;
  SendSignal(signal);
  return 1;
}

void PegThing::CapturePointer() {
  if (PegPresentationManager* m = PegGetPresentationManager()) m->CapturePointer(this);
}
void PegThing::ReleasePointer() {
  if (PegPresentationManager* m = PegGetPresentationManager()) m->ReleasePointer(this);
}
void PegThing::SetPointerOwner() {
  if (PegPresentationManager* m = PegGetPresentationManager()) m->SetPointerOwner(this);
}
bool PegThing::IsPointerOwner() const {
  PegPresentationManager* m = PegGetPresentationManager();
  return m != nullptr && m->GetPointerOwner() == this;
}

// ---- messages -------------------------------------------------------------

int32_t PegThing::HandleMessage(const PegMessage& message) {
  PegPresentationManager* manager = PegGetPresentationManager();
  switch (message.type) {
    case kMsgAdd:
      if (message.source != nullptr && message.target == this) AddChild(message.source, true);
      return 0;
    case kMsgRemove:
      if (message.source != nullptr && message.target == this) RemoveChild(message.source, true);
      return 0;
    case kMsgDestroy: {
      PegThing* victim = message.source;
      if (victim == nullptr) return 0;
      if (PegHandlerRunningAtOrBelow(victim)) {
        // A handler of the object (or of one below it) still runs: deleting
        // now would free it under that handler.
        PegParkDestroy(victim);
        return 0;
      }
      if (PegMessageQueue* queue = PegGetMessageQueue()) queue->PurgeObject(victim);
      delete victim;
      return 0;
    }
    case kMsgResize:
      Resize(message.Rect());
      CheckSendSignal(kSignalResized);
      return 0;
    case kMsgHide:
      if (IsCurrent() && manager != nullptr) manager->ForgetObject(this);
      status &= static_cast<uint16_t>(~(kStatusVisible | kStatusCurrent));
      SendToChildren(message);
      return 0;
    case kMsgShow:
      status |= kStatusVisible;
      SendToChildren(message);
      return 0;
    case kMsgPointerMove:
    case kMsgPointerEnter:
    case kMsgPointerLeave:
    case kMsgParentResized:
    case 61:
    case kMsgPointer2Move: return 0;
    case kMsgPointerDown:
      if (CheckSendSignal(kSignalClicked) == 0 && parent != nullptr) return parent->HandleMessage(message);
      return 0;
    case kMsgRedraw:
      InvalidateRect(outer);
      [[fallthrough]];
    case kMsgDrawOnly:
      if (PegScreen* screen = PegGetScreen()) {
        screen->BeginDraw(this);
        Draw();
        screen->EndDraw();
      }
      return 0;
    case kMsgGainFocus:
      if (!IsCurrent()) {
        status |= kStatusCurrent;
        if (parent != nullptr && !parent->IsCurrent()) parent->HandleMessage(message);
      }
      return 0;
    case kMsgLoseFocus:
      if (IsCurrent()) {
        status &= static_cast<uint16_t>(~kStatusCurrent);
        for (PegThing* c = first_child; c != nullptr; c = c->next) {
          if (c->IsCurrent()) {
            c->HandleMessage(message);
            break;
          }
        }
      }
      return 0;
    case kMsgOrientationA:
    case kMsgOrientationB:
      if (PegScreen* screen = PegGetScreen()) screen->ToggleOrientation();
      return 0;
    case PegSignalType(1026, kSignalClicked):
    case PegSignalType(1027, kSignalClicked):
    case PegSignalType(1028, kSignalClicked):
      if (parent != nullptr && parent != manager && manager != nullptr) {
        if (PegThing* focus = manager->GetFocus()) {
          if (message.type == PegSignalType(1028, kSignalClicked) && !KitTakeClipboardForPaste()) return 0;
          PegMessage copy = message;
          copy.type = PegMapStandardButtonSignal(message.type);
          return focus->HandleMessage(copy);
        }
      }
      return 0;
    default:
      if (parent != nullptr && parent != manager) return parent->HandleMessage(message);
      return 0;
  }
}

// ---- drawing -------------------------------------------------------------

void PegThing::Draw() {
  if (!IsVisible()) return;
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(this);
  DrawChildren();
  screen->EndDraw();
}

void PegThing::DrawChildren() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || screen->InvalidCount() <= 0) return;
  for (PegThing* c = LastChild(); c != nullptr; c = c->prev) {
    if (c->clip.Overlaps(screen->InvalidRect())) c->Draw();
  }
}

void PegThing::PostRedraw() {
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->PushReplacing(PegMessage(kMsgRedraw, this));
}

void PegThing::Invalidate() { InvalidateRect(clip); }

void PegThing::DrawText(uint32_t point, const char* text, const PegColor& colour, const PegFont* font,
                        int16_t count) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  if (text_shadow != 0) {
    const PegPoint p = PegUnpackPoint(point);
    const uint32_t shadow = text_shadow_mode == 2 ? PegPackPoint(I16(p.x + 1), I16(p.y + 1))
                                                  : PegPackPoint(p.x, I16(p.y + 2));
    screen->DrawText(this, shadow, text, PegColor{text_shadow_color, 0xFFFF, 0}, font, count);
  }
  screen->DrawText(this, point, text, colour, font, count);
}

void PegThing::DrawTextInClient(int16_t x, int16_t y, const char* text, const PegColor& colour, const PegFont* font,
                                int16_t count, int32_t shadow, int32_t shadow_mode) {
  SetTextShadow(shadow);
  SetTextShadowMode(shadow_mode);
  DrawText(PegPackPoint(I16(client.left + x), I16(client.top + y)), text, colour, font, count);
}

void PegThing::DrawRectInClient(PegRect rect, const PegColor& colour, int16_t width) {
  rect.Shift(client.left, client.top);
  if (PegScreen* screen = PegGetScreen()) screen->Rectangle(this, rect, colour, width);
}

void PegThing::DrawLineInClient(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const PegColor& colour,
                                int16_t width, uint8_t flags) {
  if (PegScreen* screen = PegGetScreen())
    screen->Line(this, I16(x1 + client.left), I16(y1 + client.top), I16(x2 + client.left), I16(y2 + client.top),
                 colour, width, flags);
}

void PegThing::DrawCircleInClient(int16_t x, int16_t y, int16_t radius, const PegColor& colour, int16_t width,
                                  uint8_t flags) {
  if (PegScreen* screen = PegGetScreen())
    screen->Circle(this, I16(x + client.left), I16(y + client.top), radius, colour, width, flags);
}

void PegThing::InvalidateClientArea(PegRect rect) {
  rect.Shift(client.left, client.top);
  InvalidateRect(rect);
}

void PegThing::Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const PegColor& colour, int16_t width,
                    uint8_t rop) {
  if (PegScreen* screen = PegGetScreen()) screen->Line(this, x1, y1, x2, y2, colour, width, rop);
}

void PegThing::Bitmap(PegPoint where, const PegBitmap* bitmap, bool on_top, uint8_t rop) {
  if (PegScreen* screen = PegGetScreen()) screen->Bitmap(this, where, bitmap, on_top, rop);
}

void PegThing::ClearClient() {
  if (PegScreen* screen = PegGetScreen()) screen->Rectangle(this, client, PegColor{colors[0], colors[0], kColorFill}, 1);
}

void PegThing::DrawStandardFrame(uint16_t fill_colour) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  const int16_t L = outer.left, T = outer.top, R = outer.right, B = outer.bottom;
  auto line = [&](int x1, int y1, int x2, int y2, uint16_t c) {
    screen->Line(this, I16(x1), I16(y1), I16(x2), I16(y2), PegColor{c, c, 0}, 1);
  };
  const PegColor fill{0xC618, fill_colour, kColorFill};
  PegRect inner = outer;
  inner.Shrink(2);
  switch (style & kFrameMask) {
    case kFramePlain: screen->Rectangle(this, outer, fill, 0); break;
    case kFrameThin: screen->Rectangle(this, outer, PegColor{0x8410, fill_colour, kColorFill}, 1); break;
    case kFrameRaised:
      screen->Rectangle(this, inner, fill, 0);
      line(L, T + 1, L, B, 0xC618);
      line(L, T, R, T, 0xC618);
      line(L + 1, T + 1, L + 1, B, 0xFFFF);
      line(L + 2, T + 1, R - 1, T + 1, 0xFFFF);
      line(R - 1, T + 1, R - 1, B - 1, 0x8410);
      line(L + 1, B - 1, R - 1, B - 1, 0x8410);
      line(R, T, R, B, 0x8410);
      line(L, B, R, B, 0x8410);
      break;
    case kFrameRecessed: {
      screen->Rectangle(this, inner, fill, 0);
      const bool on_white = IsVisible() && parent != nullptr && parent->colors[0] == 0xFFFF;
      if (on_white) {
        line(R, T + 1, R, B, 0xC618);
        line(L, B, R, B, 0xC618);
        line(L, B - 1, R, B - 1, 0xFFFF);
        line(R - 1, T, R - 1, B, 0xFFFF);
      } else {
        line(L, T + 1, L, B, 0xC618);
        line(L, T, R, T, 0xC618);
        line(L, B, R, B, 0xFFFF);
        line(R, T, R, B, 0xFFFF);
      }
      line(L, T, R, T, 0x8410);
      line(L, T + 1, L, B, 0x8410);
      line(L + 1, T + 1, R - 1, T + 1, 0x8410);
      line(L + 1, T + 1, L + 1, B - 1, 0x8410);
      if (on_white) {
        line(L, B, R, B, 0xFFFF);
        line(R, T, R, B - 1, 0xFFFF);
      } else {
        line(L + 1, B - 1, R - 1, B - 1, 0xFFFF);
        line(R - 1, T + 1, R - 1, B - 1, 0xFFFF);
      }
      break;
    }
    default: break;
  }
}

// ---- pasting and delivered text --------------------------------------------

void PegThing::PasteText(PegThing* target, const char* text) {
  if (target == nullptr || text == nullptr || text[0] == 0) return;
  PegPresentationManager* manager = PegGetPresentationManager();
  if (manager == nullptr) return;
  PegThing* frame = manager->GetApplicationFrame();
  if (frame != nullptr && frame != this) {
    frame->PasteText(target, text);
    return;
  }
  PegClipboard* previous = manager->SetClipboardTextTemporarily(text);
  target->HandleMessage(PegMessage(kMsgPaste, target, this));
  PegClipboard* temporary = manager->ExchangeClipboard(previous);
  delete temporary;
}

