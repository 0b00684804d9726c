/*
 * Draws a horizontal scroll bar from pictures computed at first use, and moves its thumb. The
 * panel holds a bar two pixels inside its edge, and the bar holds two arrows and a thumb. Arrows
 * and thumb share one bevelled face, while the track is put together from two end pieces and a
 * repeated column. When the thumb is dragged it moves itself, then has its parent bar repaint the
 * uncovered track through the thumb's own clip. A Draw without a screen does nothing.
 */
#include "guikit/widgets/sliders/toolbar_scroll.h"

#include <algorithm>

#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/artwork/widget_artwork.h"

namespace {


// Channel-wise blend of two RGB565 colours, t out of n.
uint16_t Blend(uint16_t a, uint16_t b, int t, int n) {
  // Works in int, so a falling channel gives a negative difference without wrapping. n must not be
  // 0. Half way (6 of 12) from 0x3A29 to 0x7CB3, red goes 7 to 11, green 17 to 27 and blue 9 to
  // 14.
  auto mix = [&](int shift, int mask) {
    const int ca = (a >> shift) & mask, cb = (b >> shift) & mask;
    return ((ca + (cb - ca) * t / n) & mask) << shift;
  };
  return static_cast<uint16_t>(mix(11, 31) | mix(5, 63) | mix(0, 31));
}

// Darkens a colour to (6 + d) tenths for the d = 0..3 columns nearest an end.
uint16_t Rounded(uint16_t c, int d) {
  if (d >= 4) return c;
  const int k = 6 + d;
  // Multiplying before dividing keeps the fraction: a red of 15 at d = 0 gives 15 * 6 / 10 = 9.
  const int r = ((c >> 11) & 31) * k / 10, g = ((c >> 5) & 63) * k / 10, b = (c & 31) * k / 10;
  return static_cast<uint16_t>(r << 11 | g << 5 | b);
}

constexpr int kTrackHeight = 28;
constexpr int kEndWidth = 10;

// Groove row colour: darkest on top, lighter row by row, even from row 12 down.
uint16_t TrackRow(int row) { return row >= 12 ? 0x7CB3 : Blend(0x3A29, 0x7CB3, row, 12); }

// The bitmaps point into the arrays of the same object, so it must stay where it was built; a
// copy's bitmaps would still point at the original's pixels.
struct TrackArt {
  uint16_t left[kTrackHeight * kEndWidth];
  uint16_t middle[kTrackHeight];
  uint16_t right[kTrackHeight * kEndWidth];
  PegBitmap left_bitmap, middle_bitmap, right_bitmap;
  TrackArt() {
    for (int y = 0; y < kTrackHeight; ++y) {
      middle[y] = TrackRow(y);
      for (int x = 0; x < kEndWidth; ++x) {
        left[y * kEndWidth + x] = Rounded(TrackRow(y), x);
        // Mirrors the left end: the outermost column x = 9 gets distance 0 and is darkest.
        right[y * kEndWidth + x] = Rounded(TrackRow(y), kEndWidth - 1 - x);
      }
    }
    auto make = [](PegBitmap& b, uint16_t* pixels, int width) {
      b.bits_per_pixel = 16;
      b.width = static_cast<uint16_t>(width);
      b.height = kTrackHeight;
      b.data = reinterpret_cast<uint8_t*>(pixels);
    };
    make(left_bitmap, left, kEndWidth);
    make(middle_bitmap, middle, 1);
    make(right_bitmap, right, kEndWidth);
  }
};

// Built on the first call and kept until the program ends, so the bitmap pointers handed out stay
// valid.
const TrackArt& Track() {
  static const TrackArt art;
  return art;
}

struct SliderArt {
  static constexpr int kWidth = 97, kHeight = 16;
  uint16_t pixels[kWidth * kHeight];
  PegBitmap bitmap;
  SliderArt() {
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        uint16_t c = 0x8410;
        // Rows 1 to 14 blend with t = 0 to 13 out of 13, so both end colours are reached exactly.
        // The smaller distance to either side darkens four columns at each end, and rows 0 and 15
        // keep the grey.
        if (y > 0 && y < kHeight - 1) c = Rounded(Blend(0x3A29, 0x7452, y - 1, kHeight - 3), std::min(x, kWidth - 1 - x));
        pixels[y * kWidth + x] = c;
      }
    }
    bitmap.bits_per_pixel = 16;
    bitmap.width = kWidth;
    bitmap.height = kHeight;
    bitmap.data = reinterpret_cast<uint8_t*>(pixels);
  }
};

}  // namespace

const PegBitmap* ToolbarTrackLeftImage() { return &Track().left_bitmap; }
const PegBitmap* ToolbarTrackMiddleImage() { return &Track().middle_bitmap; }
const PegBitmap* ToolbarTrackRightImage() { return &Track().right_bitmap; }

const PegBitmap* SliderTrackImage() {
  static const SliderArt art;
  return &art.bitmap;
}

void QVDrawButtonFace(PegThing* thing, const PegRect& r, bool pressed) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  if (pressed) {
    screen->DrawHighlightBar(thing, r);
    return;
  }
  static constexpr uint16_t kRings[] = {0x8410, 0xC618, 0xDEDB, 0xEF5D, 0xF79E};
  PegRect ring = r;
  // The rings go from outside to inside because each is filled: a later one covers all but a
  // one-pixel border of the one before. Shrink accumulates, so ring i lies i pixels inside r.
  for (int i = 0; i < 5; ++i) {
    if (i > 0) ring.Shrink(1);
    screen->Rectangle(thing, ring, PegColor{kRings[i], 0xFFDF, kColorFill}, 1);
    // The lighter top edges go over the rectangle just drawn. The fourth ring's line survives the
    // fifth ring, which starts one row lower.
    if (i == 3) {
      screen->Line(thing, I16(ring.left + 1), ring.top, I16(ring.right - 1), ring.top, PegColor{0xFFFF, 0xFFFF, 0}, 1);
    } else if (i == 4) {
      screen->Line(thing, ring.left, ring.top, ring.right, ring.top, PegColor{0xF7BE, 0xF7BE, 0}, 1);
    }
  }
}

// ---- arrow button -----------------------------------------------------------

QVSliderArrowButton::QVSliderArrowButton(const PegRect& rect, PegBitmap* glyph, uint16_t id_value,
                                         uint16_t style_value, uint8_t type, bool flag)
    : PegBitmapButton(rect, glyph, id_value, style_value, type, flag) {}

void QVSliderArrowButton::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  const bool pressed = (style & (kButtonPressed | kButtonShownPressed)) != 0;
  screen->BeginDraw(this);
  if (IsLatched()) style |= kButtonPressed;
  QVDrawButtonFace(this, outer, pressed);
  if (bitmap_ != nullptr) {
    // The glyph is limited to the client area; the old clip returns before the children are drawn.
    const PegRect saved = clip;
    clip.Intersect(client);
    // The colour is stored in the bitmap itself, so it is set before each drawing; otherwise the
    // glyph would keep the one from the other state.
    bitmap_->transparent = pressed ? 0x0000 : 0x5ACB;
    // Centres an area of 8 by 8 pixels: a client 22 wide puts the glyph 7 pixels in.
    Bitmap(PegPoint{I16(client.left + (client.Width() - 8) / 2), I16(client.top + (client.Height() - 8) / 2)},
           bitmap_, false, kRopCopy);
    clip = saved;
  }
  DrawChildren();
  screen->EndDraw();
}

// ---- thumb ------------------------------------------------------------------

QVToolbarScrollButton::QVToolbarScrollButton() : PegScrollButton(false) {
  PegThing::Resize(PegRect::Make(0, 0, 23, 27));
}

void QVToolbarScrollButton::DrawThumb(const PegRect& rect) { QVDrawButtonFace(this, rect, false); }

void QVToolbarScrollButton::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(this);
  DrawThumb(outer);
  screen->EndDraw();
}

// Returns whether the thumb moved. With no screen it still returns true, since the new position
// has been taken even though nothing is painted.
bool QVToolbarScrollButton::DragTo(int16_t coordinate) {
  if (parent == nullptr) return false;
  const PegRect r = DragTarget(coordinate);
  if (r == outer) return false;
  // The strip is the track on the side the thumb leaves, and must be worked out before Resize
  // while outer is still the old place. If the new left edge is 50 after a move to the right, the
  // strip ends at 49.
  PegRect strip = parent->client;
  if (r.left > outer.left) {
    strip.right = I16(r.left - 1);
  } else {
    strip.left = I16(r.right + 1);
  }
  Resize(r);
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return true;
  // DrawTrack paints with the thumb as caller, so the thumb's clip is lent to the strip and put
  // back before the thumb draws itself.
  const PegRect saved = clip;
  clip = parent->clip & strip;
  screen->BeginDraw(this);
  // The cast rests on type_code alone: a parent with this code must be a QVToolbarHScroll.
  if (parent->type_code == kTypeHScroll) static_cast<QVToolbarHScroll*>(parent)->DrawTrack(this);
  clip = saved;
  Draw();
  screen->EndDraw();
  return true;
}

// ---- bar --------------------------------------------------------------------

QVToolbarHScroll::QVToolbarHScroll(const PegRect& rect, const PegScrollInfo& info, uint16_t id_value)
    : PegHScroll(rect, info, id_value) {
  type_code = kTypeHScroll;
  status |= kStatusSizeable;
  status &= static_cast<uint16_t>(~kStatusAcceptsFocus);
  auto* thumb = new QVToolbarScrollButton();
  ReplaceParts(thumb);
  left_ = new QVSliderArrowButton(PegRect::Make(outer.left, outer.top, outer.left + 23, outer.top + 27),
                                  ScrollArrowGlyph(kArrowLeftId), kArrowLeftId, 0x801A, kTypeScrollArrow, true);
  right_ = new QVSliderArrowButton(PegRect::Make(outer.right - 23, outer.top, outer.right, outer.bottom),
                                   ScrollArrowGlyph(kArrowRightId), kArrowRightId, 0x801A, kTypeScrollArrow, true);
  for (QVSliderArrowButton* arrow : {left_, right_}) {
    arrow->status |= kStatusNonClient;
    arrow->status &= static_cast<uint16_t>(~kStatusAcceptsFocus);
  }
  AddChild(left_, false);
  AddChild(right_, false);
  AddChild(thumb, false);
  // Edges are inclusive: an outer of 0 to 199 has arrows at 0 to 23 and 176 to 199, leaving 24 to
  // 175 for the track.
  client = PegRect::Make(outer.left + 24, outer.top, outer.right - 24, outer.bottom);
  SetScrollInfo(info);
}

int32_t QVToolbarHScroll::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    case kMsgShow:
    case kMsgParentResized: {
      const int32_t r = PegThing::HandleMessage(message);
      // A bar that is a non-client part docks itself under its parent's client area, after
      // fetching the current range if the parent is a window. Elsewhere it keeps its place and
      // just sets the thumb anew.
      if ((status & kStatusNonClient) != 0 && parent != nullptr) {
        if (parent->IsWindow()) {
          PegScrollInfo info = ScrollInfo();
          static_cast<PegWindow*>(parent)->GetHScrollInfo(info);
          SetScrollInfo(info);
        }
        const PegRect& c = parent->client;
        // A client bottom of 100 gives rows 101 to 128, the 28 rows of the track pictures.
        SendResizeMessage(PegRect::Make(c.left, c.bottom + 1, c.right, c.bottom + 28));
      } else {
        PositionThumb();
      }
      return r;
    }
    default: return PegHScroll::HandleMessage(message);
  }
}

void QVToolbarHScroll::Resize(const PegRect& rect) {
  PegThing::Resize(rect);
  // The arrow is tied to the right edge, so a new width must place it again; right_ is null until
  // the constructor has made it.
  if (right_ != nullptr) right_->Resize(PegRect::Make(outer.right - 23, outer.top, outer.right, outer.bottom));
  PositionThumb();
}

void QVToolbarHScroll::DrawTrack(PegThing* caller) {
  const int x = client.left, y = client.top;
  caller->Bitmap(PegPoint{I16(x), I16(y)}, ToolbarTrackLeftImage(), false, kRopCopy);
  // A client 152 wide gets 132 middle columns, with the right end at x + 142. Below 20 pixels
  // there are none, and the clip has to cut the ends.
  const int middle = std::max(0, client.Width() - 2 * kEndWidth);
  for (int i = 0; i < middle; ++i) {
    caller->Bitmap(PegPoint{I16(x + kEndWidth + i), I16(y)}, ToolbarTrackMiddleImage(), false, kRopCopy);
  }
  caller->Bitmap(PegPoint{I16(x + kEndWidth + middle), I16(y)}, ToolbarTrackRightImage(), false, kRopCopy);
}

void QVToolbarHScroll::Draw() {
  if (!IsVisible()) return;
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(this);
  // The track goes first, since the thumb is a child drawn on top of it.
  DrawTrack(this);
  DrawChildren();
  screen->EndDraw();
}

// ---- panel ------------------------------------------------------------------

QVToolbarScroll::QVToolbarScroll(const PegRect& rect, const PegScrollInfo& info, uint16_t id_value)
    : PegThing(0, kFramePlain) {
  PegThing::Resize(rect);
  PegRect inner = rect;
  inner.Shrink(2);
  bar_ = new QVToolbarHScroll(inner, info, id_value);
  AddChild(bar_, false);
  // A tool bar's scroll bar only scrolls: a press on it, its arrows or its
  // thumb leaves the keys with the window that had them.
  status &= static_cast<uint16_t>(~kStatusAcceptsFocus);
  AddStatus(kStatusPressKeepsFocus);
  bar_->AddStatus(kStatusPressKeepsFocus);
  // The bar's constructor has already added arrows and thumb, so the loop reaches them; a part
  // added later would not get this status.
  for (PegThing* part = bar_->first_child; part != nullptr; part = part->next) part->AddStatus(kStatusPressKeepsFocus);
}

void QVToolbarScroll::Resize(const PegRect& rect) {
  PegThing::Resize(rect);
  // Without a bar, just the panel's own rectangle changes.
  if (bar_ == nullptr) return;
  PegRect inner = rect;
  inner.Shrink(2);
  bar_->Resize(inner);
}

void QVToolbarScroll::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(this);
  screen->Rectangle(this, outer, PegColor{0x8410, 0xFFDF, kColorFill}, 1);
  DrawChildren();
  screen->EndDraw();
}
