#include "guikit/core/peg_window.h"

#include <algorithm>

#include "guikit/core/destroy_processing.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/core/shell_hooks.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/text/input_cursor.h"
#include "guikit/widgets/lists/scroll_bars.h"

namespace {

// Scrolls a window's content along one axis from one bar position to
// another, as its bar's move would.
void ScrollContent(PegWindow* window, uint16_t type, int32_t from, int32_t to) {
  PegMessage scroll(type, window);
  scroll.iData = static_cast<uint16_t>(from);
  scroll.SetWord(0, static_cast<uint16_t>(to));
  window->HandleMessage(scroll);
}

}  // namespace

bool IsClosingButtonSignal(uint16_t type) {
  static const uint16_t kIds[] = {1000, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009,
                                  1020, 1021, 1022, 1023, 1024, 1025, 1042, 1043};
  for (uint16_t id : kIds) {
    if (type == PegSignalType(id, kSignalClicked)) return true;
  }
  return false;
}

PegWindow::PegWindow(const PegRect& rect, uint16_t style_value) : PegThing(rect, 0, style_value) {
  type_code = kTypeWindow;
  colors[0] = 0xFFFF;
  status |= kStatusViewportOwner | kStatusWindowMark;
  if (style_value & kFrameThick) status |= kStatusSizeable | kStatusMovable;
  PegWindow::UpdateClientRect();
}

PegWindow::PegWindow(uint16_t style_value) : PegWindow(PegRect{0, 0, 20, 20}, style_value) {}

PegWindow::~PegWindow() {
  // A window deleted while its modal loop runs no longer filters presses.
  PegPresentationManager* manager = PegGetPresentationManager();
  if (manager != nullptr && manager != this && manager->RunningModal() == this) manager->SetRunningModal(nullptr);
}

void PegWindow::NotifyBar(PegThing* bar) {
  if (bar != nullptr && IsVisible()) bar->HandleMessage(PegMessage(kMsgParentResized, bar));
}

void PegWindow::UpdateClientRect() {
  PegThing::UpdateClientRect();
  if (vscroll_ != nullptr) client.right = I16(client.right - kScrollBarWidth);
  if (hscroll_ != nullptr) client.bottom = I16(client.bottom - kScrollBarWidth);
  NotifyBar(vscroll_);
  NotifyBar(hscroll_);
}

// ---- scroll ranges and bars ------------------------------------------------

void PegWindow::GetVScrollInfo(PegScrollInfo& info) {
  info.visible = I16(client.Height());
  info.current = client.top;
  info.minimum = client.top;
  info.maximum = 0;
  for (PegThing* c = first_child; c != nullptr; c = c->next) {
    if (c->status & kStatusNonClient) continue;
    info.minimum = std::min(info.minimum, c->outer.top);
    if (c->outer.bottom >= info.maximum) info.maximum = I16(c->outer.bottom + 1);
  }
  info.step = I16(info.visible / 10);
}

void PegWindow::GetHScrollInfo(PegScrollInfo& info) {
  info.visible = I16(client.Width());
  info.current = client.left;
  info.minimum = client.left;
  info.maximum = 0;
  for (PegThing* c = first_child; c != nullptr; c = c->next) {
    if (c->status & kStatusNonClient) continue;
    info.minimum = std::min(info.minimum, c->outer.left);
    if (c->outer.right >= info.maximum) info.maximum = I16(c->outer.right + 1);
  }
  info.step = I16(info.visible / 10);
}

void PegWindow::RemoveHBar(bool redraw) {
  PegThing* bar = hscroll_;
  if (bar == nullptr) return;
  hscroll_ = nullptr;
  client.bottom = I16(client.bottom + kScrollBarWidth);
  Destroy(bar, redraw);
}

void PegWindow::RemoveVBar(bool redraw) {
  PegThing* bar = vscroll_;
  if (bar == nullptr) return;
  vscroll_ = nullptr;
  client.right = I16(client.right + kScrollBarWidth);
  Destroy(bar, redraw);
}

bool PegWindow::AddHBar(bool redraw, bool leave_room_for_v) {
  PegHScroll* bar = new (std::nothrow) PegHScroll;
  if (bar == nullptr) return false;
  client.bottom = I16(client.bottom - kScrollBarWidth);
  if (leave_room_for_v) client.right = I16(client.right - kScrollBarWidth);
  hscroll_ = bar;
  AddChild(bar, redraw);
  if (leave_room_for_v) client.right = I16(client.right + kScrollBarWidth);
  return true;
}

bool PegWindow::AddVBar(bool redraw) {
  PegVScroll* bar = new (std::nothrow) PegVScroll;
  if (bar == nullptr) return false;
  client.right = I16(client.right - kScrollBarWidth);
  vscroll_ = bar;
  AddChild(bar, redraw);
  return true;
}

void PegWindow::FillScrollCorner() {
  if (vscroll_ == nullptr || hscroll_ == nullptr) return;
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  const PegRect corner = PegRect::Make(hscroll_->outer.right + 1, vscroll_->outer.bottom + 1, vscroll_->outer.right,
                                       hscroll_->outer.bottom);
  screen->Rectangle(this, corner, PegColor{0xFFFF, 0xFFFF, kColorFill}, 0);
}

void PegWindow::SetScrollMode(uint8_t mode) {
  scroll_mode_ = mode;
  if (mode & kScrollContinuous) {
    status |= kStatusContinuousScroll;
  } else {
    status &= static_cast<uint16_t>(~kStatusContinuousScroll);
  }
  if ((mode & (kScrollVAuto | kScrollHAuto)) != 0 && IsVisible()) {
    CheckAutoScroll();
  } else {
    if ((mode & kScrollHAlways) == 0) {
      RemoveHBar(true);
    } else if (hscroll_ == nullptr) {
      if (!AddHBar(true, (mode & kScrollVAlways) != 0 && vscroll_ == nullptr)) return;
    }
    if ((mode & kScrollVAlways) == 0) {
      RemoveVBar(true);
    } else if (vscroll_ == nullptr) {
      if (!AddVBar(true)) return;
    }
  }
  if (!IsVisible()) return;
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->Invalidate(outer);
  if (vscroll_ != nullptr && hscroll_ != nullptr) {
    screen->BeginDraw(this);
    FillScrollCorner();
    screen->EndDraw();
  } else {
    Draw();
  }
}

void PegWindow::ShowFittingContentFromTop() {
  if ((scroll_mode_ & kScrollVAuto) == 0 || vscroll_ != nullptr) return;
  PegScrollInfo v;
  GetVScrollInfo(v);
  if (v.maximum - v.minimum > v.visible || v.current <= v.minimum) return;
  ScrollContent(this, kMsgScrollV, v.current, v.minimum);
}

int PegWindow::CheckAutoScroll() {
  bool changed = false;
  if (scroll_mode_ & kScrollHAuto) {
    PegScrollInfo h;
    GetHScrollInfo(h);
    if ((scroll_mode_ & kScrollVAuto) && vscroll_ != nullptr) {
      PegScrollInfo v;
      GetVScrollInfo(v);
      if (v.maximum - v.minimum <= v.visible + kScrollBarWidth) h.visible = I16(h.visible + kScrollBarWidth);
    }
    if (h.maximum - h.minimum <= h.visible) {
      if (hscroll_ != nullptr) {
        RemoveHBar(false);
        NotifyBar(vscroll_);
        ScrollContent(this, kMsgScrollH, h.current, h.minimum);
        changed = true;
      }
    } else if (hscroll_ != nullptr) {
      if (h.current + h.visible > h.maximum) {
        ScrollContent(this, kMsgScrollH, h.current, h.maximum - h.visible);
        h.current = I16(h.maximum - h.visible);
      }
      hscroll_->SetScrollInfo(h);
    } else {
      if (!AddHBar(false, false)) return 0;
      NotifyBar(vscroll_);
      changed = true;
    }
  }
  if (scroll_mode_ & kScrollVAuto) {
    PegScrollInfo v;
    GetVScrollInfo(v);
    if (v.maximum - v.minimum <= v.visible) {
      if (vscroll_ != nullptr) {
        RemoveVBar(false);
        NotifyBar(hscroll_);
        ScrollContent(this, kMsgScrollV, v.current, v.minimum);
        changed = true;
      }
    } else if (vscroll_ != nullptr) {
      if (v.current + v.visible > v.maximum) {
        ScrollContent(this, kMsgScrollV, v.current, v.maximum - v.visible);
        v.current = I16(v.maximum - v.visible);
      }
      vscroll_->SetScrollInfo(v);
    } else {
      if (!AddVBar(false)) return 0;
      GetVScrollInfo(v);
      vscroll_->SetScrollInfo(v);
      NotifyBar(hscroll_);
      changed = true;
    }
  }
  if (!changed) return 0;
  CheckAutoScroll();
  SendToChildren(PegMessage(kMsgParentResized));
  return 1;
}

// ---- scrolling ----------------------------------------------------------------

void PegWindow::Scroll(int16_t dx, int16_t dy, bool redraw) {
  // A caret inside the window is taken away, moved with the contents and
  // shown again.
  const bool caret = PegIsCursorInside(this);
  if (caret) PegSuspendCursor();
  ScrollContents(dx, dy, redraw);
  if (caret) {
    PegShiftSuspendedCursor(dx, dy);
    PegResumeCursor(false);
  }
}

void PegWindow::ScrollContents(int16_t dx, int16_t dy, bool redraw) {
  PegScreen* screen = PegGetScreen();
  if (IsVisible() && screen != nullptr) screen->Invalidate(client);
  for (PegThing* c = first_child; c != nullptr; c = c->next) {
    if (c->status & kStatusNonClient) continue;
    PegRect r = c->outer;
    r.Shift(dx, dy);
    c->Resize(r);
  }
  if (!redraw || screen == nullptr) return;
  if (!IsCurrent()) {
    Draw();
    return;
  }
  PegRect area = client;
  if (client.Overlaps(clip)) area = client & clip;
  PegRect moved = client;
  PegRect strip = area;
  int16_t mx = 0, my = 0;
  if (dx != 0) {
    mx = dx;
    if (dx > 0) {
      moved.right = I16(client.right - dx);
      strip.right = I16(area.left + dx - 1);
    } else {
      moved.left = I16(client.left - dx);
      strip.left = I16(area.right + dx + 1);
    }
  } else if (dy != 0) {
    my = dy;
    if (dy > 0) {
      moved.bottom = I16(client.bottom - dy);
      strip.bottom = I16(area.top + dy - 1);
    } else {
      moved.top = I16(client.top - dy);
      strip.top = I16(area.bottom + dy + 1);
    }
  } else {
    return;
  }
  screen->BeginDraw(this);
  if (!moved.IsEmpty()) screen->MoveRect(this, moved, mx, my);
  screen->EndDraw();
  screen->Invalidate(strip);
  const PegRect saved = clip;
  clip = strip & saved;
  Draw();
  clip = saved;
}

PegRect PegWindow::ChildrenBounds() const {
  PegRect bounds{outer.left, outer.top, outer.left, outer.top};
  for (PegThing* c = first_child; c != nullptr; c = c->next) bounds.Union(c->outer);
  return bounds;
}

void PegWindow::ScrollIntoView(const PegRect& rect) { ScrollRectIntoView(rect, 2); }

void PegScrollAreaToShow(PegThing* thing, const PegRect& rect) {
  for (PegThing* up = thing != nullptr ? thing->parent : nullptr; up != nullptr; up = up->parent) {
    auto* window = dynamic_cast<PegWindow*>(up);
    if (window == nullptr || window->GetScrollMode() == 0) continue;
    window->ScrollIntoView(rect);
    return;
  }
}

void PegWindow::ScrollRectIntoView(const PegRect& rect, uint8_t axes) {
  if (!IsVisible()) return;
  bool scrolled = false;
  for (int axis = 0; axis < 2; ++axis) {
    const bool vertical = axis == 1;
    if ((axes & (vertical ? 2 : 1)) == 0) continue;
    PegScrollInfo info;
    if (vertical) {
      GetVScrollInfo(info);
    } else {
      GetHScrollInfo(info);
    }
    // The scroll range's ends are exclusive; a rectangle's last row or
    // column is its own, so it ends one past it.
    const int first = vertical ? rect.top : rect.left;
    const int last = (vertical ? rect.bottom : rect.right) + 1;
    int start = info.current;
    bool chosen = false;
    if (last - first <= info.visible) {
      if (first < info.current) start = first, chosen = true;
      if (last > info.current + info.visible) start = last - info.visible, chosen = true;
    } else {
      if (first > info.current) start = first, chosen = true;
      if (last < info.current + info.visible) start = last - info.visible, chosen = true;
    }
    if (!chosen) continue;
    start = std::min(start, info.maximum - info.visible);
    start = std::max<int>(start, info.minimum);
    PegMessage m(vertical ? kMsgScrollV : kMsgScrollH, this);
    m.iData = static_cast<uint16_t>(info.current);
    m.SetWord(0, static_cast<uint16_t>(start));
    HandleMessage(m);
    PegScrollInfo updated;
    if (vertical && vscroll_ != nullptr) {
      GetVScrollInfo(updated);
      vscroll_->SetScrollInfo(updated);
    } else if (!vertical && hscroll_ != nullptr) {
      GetHScrollInfo(updated);
      hscroll_->SetScrollInfo(updated);
    }
    scrolled = true;
  }
  if (!scrolled) return;
  if (PegScreen* screen = PegGetScreen()) screen->Invalidate(outer);
  PostRedraw();
}

void PegWindow::PostRedraw() { PegThing::PostRedraw(); }

// ---- geometry, drawing, focus ------------------------------------------------------

void PegWindow::Resize(const PegRect& rect) {
  PegThing::Resize(rect);
  if ((scroll_mode_ & (kScrollVAuto | kScrollHAuto)) != 0 && CheckAutoScroll() != 0) {
    UpdateChildClipRects();
    PegScreen* screen = PegGetScreen();
    if (IsVisible() && screen != nullptr) {
      screen->GenerateViewportList(this);
      screen->Invalidate(outer);
    }
  }
  SendToChildren(PegMessage(kMsgParentResized));
}

void PegWindow::DrawFrame(bool fill) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  const int L = outer.left, T = outer.top, R = outer.right, B = outer.bottom;
  const int cL = client.left, cT = client.top;
  const uint16_t frame = style & kFrameMask;
  if (fill) {
    uint16_t line = 0xC618;
    int16_t width = 0;
    if (frame == kFrameThin) line = 0x8410, width = 1;
    if (frame == kFrameThick) width = 5;
    screen->Rectangle(this, outer, PegColor{line, colors[0], kColorFill}, width);
  }
  auto line = [&](int x1, int y1, int x2, int y2, uint16_t c) {
    screen->Line(this, I16(x1), I16(y1), I16(x2), I16(y2), PegColor{c, c, 0}, 1);
  };
  if (frame & (kFrameRaised | kFrameThick)) {
    line(L + 1, T + 1, L + 1, B, 0xFFFF);
    line(L + 2, T + 1, R - 1, T + 1, 0xFFFF);
    line(R - 1, T + 1, R - 1, B - 1, 0x8410);
    line(L + 1, B - 1, R - 1, B - 1, 0x8410);
    line(R, T, R, B, 0x8410);
    line(L, B, R, B, 0x8410);
  }
  if (frame & kFrameRecessed) {
    line(L, B, R, B, 0xFFFF);
    line(R, T, R, B, 0xFFFF);
    line(L, T, R, T, 0x8410);
    line(L, T + 1, L, B, 0x8410);
    line(L + 1, T + 1, R - 2, T + 1, 0x8410);
    line(L + 1, T + 1, L + 1, B - 1, 0x8410);
    line(L + 1, B - 1, R - 1, B - 1, 0xFFFF);
    line(R - 1, T + 1, R - 1, B - 1, 0xFFFF);
  }
  if (frame & kFrameThick) {
    line(R - 3, T + 4, R - 3, B - 3, 0xFFFF);
    line(L + 4, B - 3, R - 3, B - 3, 0xFFFF);
    line(L + 4, cT - 1, R - 5, cT - 1, 0x8410);
    line(cL - 1, cT, cL - 1, B - 4, 0x8410);
  }
}

void PegWindow::Draw() {
  if (kit_shell::IsDrawingSuppressed() != 0) return;
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(this);
  DrawFrame(true);
  DrawChildren();
  FillScrollCorner();
  screen->EndDraw();
}

void PegWindow::AddChild(PegThing* child, bool redraw) {
  if (child == nullptr || child == first_child) return;
  const bool was_hidden = !child->IsVisible();
  PegThing::AddChild(child, redraw);
  if (was_hidden && IsVisible() && IsCurrent() && (child->status & kStatusAcceptsFocus) != 0 &&
      (child->status & kStatusNonClient) == 0) {
    PegSetFocus(child);
  }
}

PegThing* PegWindow::GetFocusTarget() {
  PegThing* candidate = nullptr;
  PegThing* c = first_child;
  while (c != nullptr) {
    if ((c->status & kStatusAcceptsFocus) != 0 && (c->status & kStatusNonClient) == 0) {
      candidate = c;
      if (c->status & kStatusKeepsFocus) break;
      c = c->first_child;
    } else {
      c = c->next;
    }
  }
  if (candidate != nullptr && candidate->HasAncestorOfType(kTypeComboBox)) {
    PegThing* dialog = FindNearbyOfType(kTypeDialog);
    if (dialog != nullptr && dialog != this) return dialog->GetFocusTarget();
  }
  if (candidate == nullptr || candidate->IsCurrent()) return nullptr;
  return candidate;
}

void PegWindow::FocusDefaultChild() {
  PegThing* target = GetFocusTarget();
  if (target != nullptr && !target->IsCurrent()) PegSetFocus(target);
}

uint8_t PegWindow::GetResizeEdge(uint32_t point) {
  if ((status & kStatusSizeable) == 0) return 0;
  const PegPoint p = PegUnpackPoint(point);
  const bool near_top = p.y >= outer.top && p.y <= outer.top + 5;
  const bool near_bottom = p.y >= outer.bottom - 5 && p.y <= outer.bottom;
  if (p.x >= outer.left && p.x <= outer.left + 5) {
    if (near_top) return 5;
    if (near_bottom) return 6;
    return 4;
  }
  uint8_t edge = (p.x >= outer.right - 5 && p.x <= outer.right) ? 8 : 0;
  if (near_top) {
    edge |= 1;
  } else if (near_bottom) {
    edge |= 2;
  }
  return edge;
}

// ---- moving and resizing by pointer ---------------------------------------------

PegRect PegWindow::TrackingRect(uint32_t point) const {
  PegPoint p = PegUnpackPoint(point);
  if (parent != nullptr) {
    p.x = std::clamp(p.x, parent->client.left, parent->client.right);
    p.y = std::clamp(p.y, parent->client.top, parent->client.bottom);
  }
  const PegPoint s = PegUnpackPoint(start_point_);
  const int dx = p.x - s.x;
  const int dy = p.y - s.y;
  PegRect r = outer;
  if (pointer_mode_ == 128) {
    r.Shift(I16(dx), I16(dy));
    return r;
  }
  if (pointer_mode_ & 1) r.top = I16(r.top + dy);
  if (pointer_mode_ & 2) r.bottom = I16(r.bottom + dy);
  if (pointer_mode_ & 4) r.left = I16(r.left + dx);
  if (pointer_mode_ & 8) r.right = I16(r.right + dx);
  const int old_w = outer.right - outer.left;
  const int old_h = outer.bottom - outer.top;
  const int max_w_shrink = type_code == kTypeWindow ? client.right - client.left - 3 : outer.right - outer.left - 124;
  const int max_h_shrink = client.bottom - client.top + 1;
  if (old_w - (r.right - r.left) > max_w_shrink) {
    const int w = old_w - max_w_shrink;
    if (pointer_mode_ == 4 || pointer_mode_ == 5 || pointer_mode_ == 6) {
      r.left = I16(r.right - w);
    } else {
      r.right = I16(r.left + w);
    }
  }
  if (old_h - (r.bottom - r.top) > max_h_shrink) {
    const int h = old_h - max_h_shrink;
    if (pointer_mode_ == 1 || pointer_mode_ == 5 || pointer_mode_ == 9) {
      r.top = I16(r.bottom - h);
    } else {
      r.bottom = I16(r.top + h);
    }
  }
  return r;
}

void PegWindow::DrawTrackingFrame() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  const PegRect frame = TrackingRect(current_point_);
  const PegRect saved = clip;
  if (parent != nullptr) clip = parent->client;
  screen->Invalidate(frame);
  screen->BeginDraw(this);
  screen->InvertFrame(this, frame);
  screen->EndDraw();
  clip = saved;
  tracking_shown_ ^= 1;
}

void PegWindow::FinishMoveResize(uint32_t point) {
  if (tracking_shown_) DrawTrackingFrame();
  ReleasePointer();
  if (point == start_point_) {
    pointer_mode_ = 0;
    return;
  }
  current_point_ = point;
  const PegRect r = TrackingRect(point);
  const PegRect old = outer;
  PegMessage resize(kMsgResize, this);
  resize.SetRect(r);
  HandleMessage(resize);
  pointer_mode_ = 0;
  if (!IsVisible()) return;
  if (outer.ContainsRect(old) || parent == nullptr) {
    Draw();
  } else {
    parent->Draw();
  }
}

// ---- messages ------------------------------------------------------------------

int32_t PegWindow::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    case kMsgClose:
      Destroy(this);
      return kButtonClosed;
    case kMsgShow:
      PegThing::HandleMessage(message);
      if (scroll_mode_ & (kScrollVAuto | kScrollHAuto)) CheckAutoScroll();
      return 0;
    case kMsgPointerMove:
      if (pointer_mode_ != 0 && message.Point() != current_point_) {
        if (tracking_shown_) DrawTrackingFrame();
        current_point_ = message.Point();
        DrawTrackingFrame();
      }
      return 0;
    case kMsgPointerDown: return 0;
    case kMsgPointerUp:
      if (pointer_mode_ != 0) FinishMoveResize(message.Point());
      return 0;
    case kMsgGainFocus: {
      PegThing::HandleMessage(message);
      PegPresentationManager* manager = PegGetPresentationManager();
      if (manager != nullptr && manager->GetFocus() == this && (status & kStatusKeepsFocus) == 0) FocusDefaultChild();
      return 0;
    }
    case kMsgPointerLeave:
      PegThing::HandleMessage(message);
      return 0;
    case kMsgStartMoveResize:
      if (pointer_mode_ == 0 && (status & kStatusMovable) != 0) {
        pointer_mode_ = static_cast<uint8_t>(message.iData);
        tracking_shown_ = 0;
        CapturePointer();
        start_point_ = current_point_ = message.Point();
      }
      return 0;
    case kMsgScrollV:
      Scroll(0, I16(message.iData - static_cast<uint16_t>(message.Word(0) & 0xFFFF)), true);
      return 0;
    case kMsgScrollH:
      Scroll(I16(message.iData - static_cast<uint16_t>(message.Word(0) & 0xFFFF)), 0, true);
      return 0;
    case kMsgKey:
      if (parent != nullptr && parent == PegGetPresentationManager() && message.iData == kKeyCloseTop &&
          (message.KeyModifiers() & 4) != 0) {
        if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(PegMessage(kMsgClose, this));
        return 0;
      }
      return PegThing::HandleMessage(message);
    case kMsgRotationError:
      kit_shell::ShowRotationError(1);
      return 0;
    default:
      if (IsClosingButtonSignal(message.type)) {
        Destroy(this);
        return message.iData;
      }
      return PegThing::HandleMessage(message);
  }
}

// ---- modal execution -------------------------------------------------------------

namespace {

// Whether a close request closed the modal window that is ending.
bool& CloseRequestAfterModal() {
  static bool pending = false;
  return pending;
}

}  // namespace

uint16_t PegWindow::Execute() { return ExecuteModal(true, true); }

uint16_t PegWindow::ExecuteModal(bool flush_first, bool destroy_when_done) {
  PegPresentationManager* manager = PegGetPresentationManager();
  PegMessageQueue* queue = PegGetMessageQueue();
  if (manager == nullptr || queue == nullptr) return 0;
  // This window's handlers run until the end: a destroy of it meanwhile is
  // parked and carried out afterwards.
  PegActiveHandlerScope running(this);
  modal_ = 1;
  if (PegThing* focus = manager->GetFocus()) focus->HandleMessage(PegMessage(kMsgModalAboutToRun, focus));
  if (flush_first) queue->DispatchPending(true);
  PegThing* previous = manager->GetFocus();
  if (previous != nullptr && previous == manager->CaptureTop() && (previous->status & kStatusAcceptsFocus) == 0)
    previous = nullptr;
  PegModalOwner* owner_slot = nullptr;
  if (previous != nullptr) {
    manager->PushModalFocus(previous);
    PegMessage start(kMsgModalStart, previous, this);
    start.SetPointer(&owner_slot);
    previous->HandleMessage(start);
    start.type = kMsgModalOwner;
    previous->HandleMessage(start);
  }
  // Run from inside a caller's drawing brackets, the window still shows and
  // answers as it draws.
  PegScreen* screen = PegGetScreen();
  const PegScreen::HeldBrackets held = screen != nullptr ? screen->HoldBrackets() : PegScreen::HeldBrackets{};
  if (!IsVisible()) manager->AddTopLevel(this, true);

  // The loop's window filters the presses the manager makes up (its
  // handlers keep this window alive until the loop ends).
  PegWindow* outer_loop = manager->RunningModal();
  manager->SetRunningModal(this);
  uint16_t result = 0;
  do {
    PegMessage message;
    queue->Pop(message);
    result = static_cast<uint16_t>(DispatchModalMessage(message));
  } while (result == 0);
  manager->SetRunningModal(outer_loop);

  PegDoNotDestroyVisitor drop(this);
  bool had_destroy = queue->PurgeMatching(drop);
  if (!had_destroy && queue->IsQuitSet()) {
    Destroy(this);
    PegDoNotDestroyVisitor drop_again(this);
    had_destroy = queue->PurgeMatching(drop_again);
  }
  if (previous != nullptr) {
    PegThing* restored = manager->PopModalFocus();
    if (restored != nullptr) {
      queue->PurgeType(kMsgReactivate);
      manager->SetFocus(restored);
      PegPurgeAfterRestore(&owner_slot);
      if (result == kButtonInput) PasteDeliverText(restored);
    }
  }
  modal_ = 0;
  if (screen != nullptr && PegGetScreen() == screen) screen->RestoreBrackets(held);
  if (destroy_when_done && had_destroy) queue->Push(PegMessage(kMsgDestroy, manager, this));
  if (CloseRequestAfterModal()) {
    CloseRequestAfterModal() = false;
    queue->Push(PegMessage(kMsgCloseRequest));
  }
  delete owner_slot;
  return result;
}

bool PegWindow::TakesModalPointerAt(uint32_t point) {
  if (outer.ContainsPoint(point)) return true;
  PegPresentationManager* manager = PegGetPresentationManager();
  return manager != nullptr && manager->CaptureCount() != 0;
}

int32_t PegWindow::DispatchModalMessage(const PegMessage& message) {
  PegPresentationManager* manager = PegGetPresentationManager();
  if (manager == nullptr) return 0;
  switch (message.type) {
    case kMsgPointerMove:
    case kMsgPointerDown:
    case kMsgPointer2Down:
      if (!TakesModalPointerAt(message.Point())) return 0;
      manager->DispatchInput(manager, message);
      return 0;
    case kMsgPointerUp:
    case kMsgPointer2Up:
      // A release outside the window still ends the press (the pen dragged
      // off a prompt): routed within this window it reaches nothing behind
      // it, and the keys that follow are not held back for a pen still down.
      manager->DispatchInput(TakesModalPointerAt(message.Point()) ? manager : this, message);
      return 0;
    case kMsgEndRun:
      if (PegMessageQueue* queue = PegGetMessageQueue()) {
        queue->Push(PegMessage(kMsgEndRun, manager));
        queue->Push(PegMessage(kMsgEndRun, manager));
      }
      return kMsgEndRun;
    case kMsgCloseRequest:
      // The program closed while a modal window runs: the window closes
      // first (closed as by its close button), and the request goes back to the
      // loop below it once the window's end is queued. Routed here, it
      // destroyed the application's windows while their handlers were still
      // running this one (use after free).
      CloseRequestAfterModal() = true;
      HandleMessage(PegMessage(kMsgClose, this));
      return kButtonClosed;
    case kMsgKey:
      if (message.iData == kKeyTab && (message.KeyModifiers() & 4) != 0) return 0;
      break;
    case 41:
      if (type_code == kTypeDialog || type_code == kTypeMessageWindow) return 0;
      break;
    default: break;
  }
  return static_cast<uint16_t>(manager->DispatchInput(this, message));
}
