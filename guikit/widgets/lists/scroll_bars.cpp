#include "guikit/widgets/lists/scroll_bars.h"

#include <initializer_list>

#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/artwork/widget_artwork.h"

namespace {


constexpr int kEnd = 25;                     // arrow room at each end of a bar
constexpr uint16_t kArrowStyle = 0x801A;     // enabled, signal on press, auto-repeat, inset edges

}  // namespace

// ---- arrow buttons ------------------------------------------------------------------------

PegScrollArrowButton::PegScrollArrowButton(const PegRect& rect, uint16_t id_value)
    : PegBitmapButton(rect, ScrollArrowGlyph(id_value), id_value, kArrowStyle, kTypeScrollArrow, true) {
  status |= kStatusNonClient;
  status &= static_cast<uint16_t>(~kStatusAcceptsFocus);
  switch (id_value) {
    case kArrowUpId:
      client.top = I16(client.top + 1);
      client.right = I16(client.right - 1);
      break;
    case kArrowDownId: client.right = I16(client.right - 1); break;
    case kArrowLeftId:
      client.left = I16(client.left + 1);
      client.bottom = I16(client.bottom - 1);
      break;
    default: client.bottom = I16(client.bottom - 1); break;
  }
}

void PegScrollArrowButton::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || !IsVisible()) return;
  screen->BeginDraw(this);
  if (IsLatched()) style |= kButtonPressed;
  screen->Rectangle(this, outer, PegColor{0xFFFF, 0xFFFF, kColorFill}, 0);
  const bool pressed = (style & (kButtonPressed | kButtonShownPressed)) != 0;
  Bitmap(PegPoint{client.left, client.top}, ScrollArrowFaceImage(pressed), false, kRopCopy);
  const PegRect saved = clip;
  clip.Intersect(client);
  if (bitmap_ != nullptr) {
    bitmap_->transparent = 0xFFFF;
    const int x = client.left + ((client.Width() - bitmap_->width) >> 1);
    const int y = client.top + ((client.Height() - bitmap_->height) >> 1);
    Bitmap(PegPoint{I16(x), I16(y)}, bitmap_, false, kRopCopy);
  }
  clip = saved;
  DrawChildren();
  screen->EndDraw();
}

// ---- the thumb ----------------------------------------------------------------------------

PegScrollButton::PegScrollButton(bool vertical) : PegThing(0, kFrameRaised), vertical_(vertical ? 1 : 0) {
  colors[0] = 0xFFFF;
  colors[1] = 0xFFFF;
  status &= static_cast<uint16_t>(~kStatusAcceptsFocus);
}

void PegScrollButton::SendDragReport() {
  if (parent == nullptr) return;
  PegMessage report(vertical_ != 0 ? kMsgScrollV : kMsgScrollH);
  report.iData = static_cast<uint16_t>(vertical_ != 0 ? outer.Height() : outer.Width());
  report.SetWord(0, static_cast<uint32_t>(static_cast<int32_t>(vertical_ != 0 ? outer.top : outer.left)));
  parent->HandleMessage(report);
}

int32_t PegScrollButton::HandleMessage(const PegMessage& message) {
  const PegPoint p = PegUnpackPoint(message.Point());
  const int16_t coordinate = vertical_ != 0 ? p.y : p.x;
  switch (message.type) {
    case kMsgPointerDown:
      if (!IsVisible() || parent == nullptr || !parent->IsVisible()) return 0;
      CapturePointer();
      dragging_ = 1;
      start_rect_ = outer;
      start_ = last_ = coordinate;
      return 0;
    case kMsgPointerMove:
      if (dragging_ == 0) return PegThing::HandleMessage(message);
      if (coordinate == last_) return 0;
      last_ = coordinate;
      if (DragTo(coordinate) && parent != nullptr && parent->parent != nullptr &&
          (parent->parent->status & kStatusContinuousScroll) != 0)
        SendDragReport();
      return 0;
    case kMsgPointerUp:
      if (dragging_ == 0) return PegThing::HandleMessage(message);
      dragging_ = 0;
      ReleasePointer();
      SendDragReport();
      return 0;
    default: return PegThing::HandleMessage(message);
  }
}

PegRect PegScrollButton::DragTarget(int16_t coordinate) const {
  if (parent == nullptr) return outer;
  const PegRect& track = parent->client;
  const int delta = coordinate - start_;
  PegRect r = start_rect_;
  // Keeps [lo, hi] of the given size inside [first, last].
  auto keep_in = [](int16_t& lo, int16_t& hi, int16_t first, int16_t last, int size) {
    if (hi > last) {
      hi = last;
      lo = I16(hi - (size - 1));
    }
    if (lo < first) {
      lo = first;
      hi = I16(lo + (size - 1));
    }
  };
  if (vertical_ != 0) {
    r.Shift(0, I16(delta));
    keep_in(r.top, r.bottom, track.top, track.bottom, start_rect_.Height());
  } else {
    r.Shift(I16(delta), 0);
    keep_in(r.left, r.right, track.left, track.right, start_rect_.Width());
  }
  return r;
}

bool PegScrollButton::DragTo(int16_t coordinate) {
  if (parent == nullptr) return false;
  const PegRect& track = parent->client;
  const PegRect r = DragTarget(coordinate);
  if (r == outer) return false;
  Resize(r);
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return true;
  const PegRect saved = clip;
  clip = parent->clip & track;
  screen->BeginDraw(this);
  screen->Rectangle(this, track, PegColor{0xFFFF, 0xFFFF, kColorFill}, 0);
  clip = saved;
  Draw();
  screen->EndDraw();
  return true;
}

void PegScrollButton::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || !IsVisible()) return;
  screen->BeginDraw(this);
  PegRect r = outer;
  if (vertical_ != 0) {
    r.right = I16(r.left + 24);
  } else {
    r.bottom = I16(r.top + 24);
  }
  r.Shrink(1);
  DrawThumb(r);
  screen->EndDraw();
}

void PegScrollButton::DrawThumb(const PegRect& rect) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  PegRect r = rect;
  if (vertical_ != 0) {
    r.right = I16(r.right - 1);
  } else {
    r.bottom = I16(r.bottom - 1);
  }
  screen->Rectangle(this, r, PegColor{0xAD55, 0xAD55, kColorFill}, 0);
  const int L = r.left, T = r.top, R = r.right, B = r.bottom;
  for (int x : {L, R}) {
    for (int y : {T, B}) screen->PutPixel(this, I16(x), I16(y), 0xFFFF);
  }
  for (int y : {T, B}) {
    screen->PutPixel(this, I16(L + 1), I16(y), 0xD69A);
    screen->PutPixel(this, I16(R - 1), I16(y), 0xD69A);
  }
  for (int x : {L, R}) {
    screen->PutPixel(this, I16(x), I16(T + 1), 0xD69A);
    screen->PutPixel(this, I16(x), I16(B - 1), 0xD69A);
  }
}

// ---- the bars -----------------------------------------------------------------------------

PegScrollBar::PegScrollBar(bool vertical) : PegThing(0, kFramePlain), vertical_(vertical) {
  type_code = vertical ? kTypeVScroll : kTypeHScroll;
  status |= kStatusNonClient | kStatusSizeable;
  status &= static_cast<uint16_t>(~kStatusAcceptsFocus);
  const PegRect provisional = vertical ? PegRect::Make(0, 0, 25, 24) : PegRect::Make(0, 0, 24, 25);
  Build(provisional, provisional);
}

PegScrollBar::PegScrollBar(bool vertical, const PegRect& rect, const PegScrollInfo& info, uint16_t id_value)
    : PegThing(rect, id_value, kFramePlain), vertical_(vertical), info_(info) {
  type_code = vertical ? kTypeVScroll : kTypeHScroll;
  status |= kStatusSizeable;
  status &= static_cast<uint16_t>(~kStatusAcceptsFocus);
  const int L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
  if (vertical) {
    Build(PegRect::Make(L, T, L + 25, T + 24), PegRect::Make(L, B - 24, L + 25, B));
  } else {
    Build(PegRect::Make(L, T, L + 24, T + 25), PegRect::Make(R - 24, T, R, T + 25));
  }
}

void PegScrollBar::Build(const PegRect& first, const PegRect& second) {
  first_ = new PegScrollArrowButton(first, vertical_ ? kArrowUpId : kArrowLeftId);
  second_ = new PegScrollArrowButton(second, vertical_ ? kArrowDownId : kArrowRightId);
  thumb_ = new PegScrollButton(vertical_);
  AddChild(first_, false);
  AddChild(second_, false);
  AddChild(thumb_, false);
  if (vertical_) {
    client.top = I16(client.top + kEnd);
    client.bottom = I16(client.bottom - kEnd);
  } else {
    client.left = I16(client.left + kEnd);
    client.right = I16(client.right - kEnd);
  }
}

void PegScrollClampCurrent(PegScrollBar* bar) {
  PegScrollInfo& i = bar->info_;
  if (i.current < i.minimum) i.current = i.minimum;
  if (i.current > I16(i.maximum - i.visible)) {
    i.current = I16(i.maximum - i.visible);
    if (i.current < i.minimum) i.current = i.minimum;
  }
}

bool PegScrollInfoEquals(const PegScrollInfo& a, const PegScrollInfo& b) {
  return a.minimum == b.minimum && a.maximum == b.maximum && a.current == b.current && a.step == b.step &&
         a.visible == b.visible;
}

void PegScrollBar::SetScrollInfo(const PegScrollInfo& info) {
  info_ = info;
  PositionThumb();
}

void PegScrollBar::GetParentInfo() {
  if (parent == nullptr || !parent->IsWindow()) return;
  PegWindow* window = static_cast<PegWindow*>(parent);
  if (vertical_) {
    window->GetVScrollInfo(info_);
  } else {
    window->GetHScrollInfo(info_);
  }
}

void PegScrollBar::Reset() {
  info_ = PegScrollInfo{0, 0, 0, 1, 0};
  GetParentInfo();
  PositionThumb();
}

void PegScrollBar::Notify(int16_t old_value) {
  if (parent == nullptr) return;
  uint16_t type;
  if (status & kStatusNonClient) {
    type = vertical_ ? kMsgScrollV : kMsgScrollH;
  } else {
    if (id == 0) return;
    type = PegSignalType(id, kSignalClicked);
  }
  PegMessage m(type, nullptr, this);
  m.iData = static_cast<uint16_t>(old_value);
  m.SetWord(0, static_cast<uint32_t>(static_cast<int32_t>(info_.current)));
  parent->HandleMessage(m);
}

void PegScrollBar::ClampAndNotify() {
  const int16_t old_value = info_.current;
  PegScrollClampCurrent(this);
  if (info_.current == old_value) return;
  Notify(old_value);
  PositionThumb();
  Invalidate();
  Draw();
}

void PegScrollBar::PositionThumb() {
  if (thumb_ == nullptr) return;
  const PegRect& track = client;
  const int range = info_.maximum - info_.minimum;
  PegRect r = track;
  if (info_.visible < range) {
    const int length = TrackLength();
    int size = length;
    if (range != 0) size = info_.visible * length / range;
    if (length < 50) {
      size = vertical_ && PegIsLandscape() ? 10 : 14;
    } else if (size < 25) {
      size = 24;
    }
    // A track shorter than the thumb (a bar squeezed below its arrows'
    // room) gets a thumb as long as the track: drawn past it, the thumb
    // lay over the arrows.
    if (size > length) size = length;
    const int start = (info_.current - info_.minimum) * (length - size) / (range - info_.visible) + TrackStart();
    int end = start + size - 1;
    if (vertical_) {
      if (length > 2 && end - start + 1 < 3) end = start + 2;
      int top = start;
      if (end > track.bottom) {
        top -= end - track.bottom;
        end = track.bottom;
      }
      r.top = I16(top);
      r.bottom = I16(end);
    } else {
      r.left = I16(start);
      r.right = I16(end > track.right ? track.right : end);
    }
  }
  thumb_->Resize(r);
  if (PegScreen* screen = PegGetScreen()) screen->Invalidate(track);
}

void PegScrollBar::Step(int direction) {
  const int16_t old_value = info_.current;
  info_.current = I16(info_.current + direction * info_.step);
  PegScrollClampCurrent(this);
  if (info_.current == old_value) return;
  Notify(old_value);
  PositionThumb();
  Invalidate();
  Draw();
}

void PegScrollBar::Page(const PegMessage& message) {
  const PegPoint p = PegUnpackPoint(message.Point());
  const int coordinate = vertical_ ? p.y : p.x;
  const int before = vertical_ ? thumb_->outer.top : thumb_->outer.left;
  const int after = vertical_ ? thumb_->outer.bottom : thumb_->outer.right;
  const int16_t old_value = info_.current;
  if (coordinate < before) {
    info_.current = I16(info_.current - info_.visible);
  } else if (coordinate > after) {
    info_.current = I16(info_.current + info_.visible);
  }
  PegScrollClampCurrent(this);
  Notify(old_value);
  PositionThumb();
  Invalidate();
  Draw();
}

void PegScrollBar::DragReport(const PegMessage& message) {
  const int position = static_cast<int32_t>(message.Word(0)) - TrackStart();
  const int length = TrackLength();
  const int thumb_length = message.iData;
  // A thumb as long as its track or longer (a bar squeezed below its
  // arrows' room) has no travel to map onto the range: the value stays.
  if (thumb_length >= length) return;
  const int product = (info_.maximum - info_.visible - info_.minimum) * position / (length - thumb_length);
  const int16_t updated = I16(info_.minimum + product);
  if (updated == info_.current) return;
  const int16_t old_value = info_.current;
  info_.current = updated;
  PegScrollClampCurrent(this);
  if (!vertical_ || info_.current != old_value) Notify(old_value);
}

void PegScrollBar::PlaceBesideParent() {
  if (parent == nullptr) return;
  GetParentInfo();
  const PegRect& c = parent->client;
  SendResizeMessage(vertical_ ? PegRect::Make(c.right + 1, c.top, c.right + kEnd, c.bottom)
                              : PegRect::Make(c.left, c.bottom + 1, c.right, c.bottom + kEnd));
}

void PegScrollBar::ReplaceParts(PegScrollButton* thumb) {
  Destroy(first_, false);
  Destroy(second_, false);
  Destroy(thumb_, false);
  first_ = nullptr;
  second_ = nullptr;
  thumb_ = thumb;
}

void PegScrollBar::Resize(const PegRect& rect) {
  PegThing::Resize(rect);
  if (second_ != nullptr) {
    second_->Resize(vertical_ ? PegRect::Make(outer.left, outer.bottom - 24, outer.right, outer.bottom)
                              : PegRect::Make(outer.right - 24, outer.top, outer.right, outer.bottom));
  }
  PositionThumb();
}

int32_t PegScrollBar::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    case kMsgShow:
    case kMsgParentResized:
      PegThing::HandleMessage(message);
      if (status & kStatusNonClient) {
        PlaceBesideParent();
      } else {
        PositionThumb();
      }
      return 0;
    case kMsgPointerDown: Page(message); return 0;
    case kMsgPointerUp: return 0;
    case kMsgScrollV:
      if (vertical_) {
        DragReport(message);
        return 0;
      }
      break;
    case kMsgScrollH:
      if (!vertical_) {
        DragReport(message);
        return 0;
      }
      break;
    case PegSignalType(kArrowUpId, kSignalClicked):
      if (vertical_) Step(-1);
      return 0;
    case PegSignalType(kArrowDownId, kSignalClicked):
      if (vertical_) Step(1);
      return 0;
    case PegSignalType(kArrowLeftId, kSignalClicked):
      if (!vertical_) Step(-1);
      return 0;
    case PegSignalType(kArrowRightId, kSignalClicked):
      if (!vertical_) Step(1);
      return 0;
    default: break;
  }
  PegThing::HandleMessage(message);
  return 0;
}

void PegScrollBar::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || !IsVisible()) return;
  screen->BeginDraw(this);
  PegRect track = outer;
  if (vertical_) {
    track.top = I16(track.top + kEnd);
    track.bottom = I16(track.bottom - kEnd);
  } else {
    track.left = I16(track.left + kEnd);
    track.right = I16(track.right - kEnd);
  }
  screen->Rectangle(this, track, PegColor{0xFFFF, 0xFFFF, kColorFill}, 0);
  DrawChildren();
  screen->EndDraw();
}
