#include "guikit/screen/peg_screen.h"

#include <algorithm>
#include <cstring>
#include <new>

PegScreen::PegScreen(const PegRect& rect)
    : width_(static_cast<int16_t>(rect.right - rect.left + 1)),
      height_(static_cast<int16_t>(rect.bottom - rect.top + 1)),
      screen_rect_(PegRect::Make(0, 0, rect.right, rect.bottom)) {
  AllocateViewportBlock();
}

PegScreen::~PegScreen() {
  while (blocks_ != nullptr) {
    PegViewport* next = blocks_->next;
    delete[] blocks_;
    blocks_ = next;
  }
}

// ---- invalid area and clipping ---------------------------------------------

void PegScreen::Invalidate(const PegRect& rect) {
  if (rect.IsEmpty() || !rect.Overlaps(screen_rect_)) return;
  if (invalid_count_ == 0) {
    invalid_ = rect;
  } else {
    invalid_.Union(rect);
  }
  ++invalid_count_;
}

PegScreen::HeldBrackets PegScreen::HoldBrackets() {
  HeldBrackets held;
  if (draw_nesting_ == 0 || drawing_to_bitmap_ != 0) return held;
  held.nesting = draw_nesting_;
  held.invalid = invalid_;
  held.invalid_count = invalid_count_;
  // The outermost end presents what the brackets drew so far.
  draw_nesting_ = 1;
  EndDraw();
  return held;
}

void PegScreen::RestoreBrackets(const HeldBrackets& held) {
  if (held.nesting == 0) return;
  draw_nesting_ = held.nesting;
  invalid_ = held.invalid;
  invalid_count_ = held.invalid_count;
}

bool PegScreen::ClipToInvalidArea(PegRect& rect, const PegRect& caller_clip) const {
  if (drawing_to_bitmap_ != 0) {
    rect.Intersect(bitmap_rect_);
    return !rect.IsEmpty();
  }
  if (invalid_count_ <= 0 || draw_nesting_ == 0) return false;
  rect.Intersect(invalid_);
  rect.Intersect(caller_clip);
  return !rect.IsEmpty();
}

bool PegScreen::ClipToCaller(PegRect& rect, const PegRect& clip) const {
  rect.Intersect(drawing_to_bitmap_ != 0 ? bitmap_rect_ : clip);
  return !rect.IsEmpty();
}

// ---- viewports -------------------------------------------------------------

namespace {
constexpr int kViewportsPerBlock = 32;
}

bool PegScreen::AllocateViewportBlock() {
  // One header record followed by the block's records.
  PegViewport* block = new (std::nothrow) PegViewport[kViewportsPerBlock + 1];
  if (block == nullptr) return false;
  block[0].next = blocks_;
  blocks_ = block;
  for (int i = 1; i <= kViewportsPerBlock; ++i) {
    block[i].next = nullptr;
    if (free_tail_ != nullptr) {
      free_tail_->next = &block[i];
    } else {
      free_head_ = &block[i];
    }
    free_tail_ = &block[i];
  }
  viewport_count_ = static_cast<uint16_t>(viewport_count_ + kViewportsPerBlock);
  return true;
}

PegViewport* PegScreen::TakeViewport() {
  if (free_head_ == nullptr && !AllocateViewportBlock()) return nullptr;
  PegViewport* v = free_head_;
  free_head_ = v->next;
  if (free_head_ == nullptr) free_tail_ = nullptr;
  v->next = nullptr;
  return v;
}

size_t PegScreen::FreeViewportCount() const {
  size_t n = 0;
  for (const PegViewport* v = free_head_; v != nullptr; v = v->next) ++n;
  return n;
}

void PegScreen::ReleaseViewports(PegThing* owner) {
  if (owner == nullptr) return;
  if (owner->viewports != nullptr) {
    PegViewport* last = owner->viewports;
    while (last->next != nullptr) last = last->next;
    if (free_tail_ != nullptr) {
      free_tail_->next = owner->viewports;
    } else {
      free_head_ = owner->viewports;
    }
    free_tail_ = last;
    owner->viewports = nullptr;
  }
  for (PegThing* c = owner->first_child; c != nullptr; c = c->next) {
    if ((c->status & kStatusViewportOwner) != 0) ReleaseViewports(c);
  }
}

void PegScreen::GenerateViewportList(PegThing* thing) {
  PegThing* owner = thing;
  while (owner != nullptr && (owner->status & kStatusViewportOwner) == 0) owner = owner->parent;
  if (owner == nullptr) return;
  ReleaseViewports(owner);
  AddViewport(owner, owner->outer);
}

void PegScreen::AddViewport(PegThing* thing, const PegRect& rect) {
  if (rect.IsEmpty()) return;
  // Siblings in front of the object, at every level up to the root.
  for (PegThing* level = thing; level->parent != nullptr; level = level->parent) {
    for (PegThing* s = level->parent->first_child; s != nullptr && s != level; s = s->next) {
      if (!s->IsVisible() || !s->outer.Overlaps(rect)) continue;
      if ((s->status & kStatusViewportOwner) != 0 && s->outer.ContainsRect(rect)) return;
      SplitViewport(thing, s->outer, rect);
      return;
    }
  }
  // The object's own children with viewports take their parts.
  for (PegThing* c = thing->first_child; c != nullptr; c = c->next) {
    if ((c->status & kStatusViewportOwner) == 0 || !c->IsVisible() || !c->clip.Overlaps(rect)) continue;
    SplitViewport(thing, c->clip, rect);
    AddViewport(c, rect & c->clip);
    return;
  }
  PegViewport* v = TakeViewport();
  if (v == nullptr) return;
  v->rect = rect;
  v->next = thing->viewports;
  thing->viewports = v;
}

void PegScreen::SplitViewport(PegThing* thing, const PegRect& cover, const PegRect& rect) {
  auto i16 = [](int v) { return static_cast<int16_t>(v); };
  if (rect.top < cover.top) AddViewport(thing, PegRect{rect.left, rect.top, rect.right, i16(cover.top - 1)});
  if (rect.bottom > cover.bottom)
    AddViewport(thing, PegRect{rect.left, i16(cover.bottom + 1), rect.right, rect.bottom});
  const int16_t top = std::max(rect.top, cover.top);
  const int16_t bottom = std::min(rect.bottom, cover.bottom);
  if (rect.right > cover.right) AddViewport(thing, PegRect{i16(cover.right + 1), top, rect.right, bottom});
  if (rect.left < cover.left) AddViewport(thing, PegRect{rect.left, top, i16(cover.left - 1), bottom});
}

// ---- pixels, bitmaps, moves, text --------------------------------------------

namespace {

bool InSomeViewport(const PegThing* caller, int16_t x, int16_t y) {
  const PegThing* owner = caller;
  while (owner != nullptr && (owner->status & kStatusViewportOwner) == 0) owner = owner->parent;
  if (owner == nullptr) return false;
  for (const PegViewport* v = owner->viewports; v != nullptr; v = v->next) {
    if (v->rect.ContainsXY(x, y)) return true;
  }
  return false;
}

}  // namespace

void PegScreen::PutPixel(PegThing* caller, int16_t x, int16_t y, uint16_t colour, uint8_t rop) {
  if (!CallerMayDraw(caller)) return;
  if (!caller->clip.ContainsXY(x, y)) return;
  if (drawing_to_bitmap_ != 0) {
    if (!bitmap_rect_.ContainsXY(x, y)) return;
  } else {
    if (invalid_count_ <= 0 || draw_nesting_ == 0 || !invalid_.ContainsXY(x, y)) return;
    if (!InSomeViewport(caller, x, y)) return;
  }
  PutPixelRaw(x, y, colour, rop);
}

uint16_t PegScreen::GetPixel(PegThing* caller, int16_t x, int16_t y) {
  if (!CallerMayDraw(caller) || !caller->clip.ContainsXY(x, y)) return 0;
  if (drawing_to_bitmap_ != 0) {
    if (!bitmap_rect_.ContainsXY(x, y)) return 0;
  } else if (!InSomeViewport(caller, x, y)) {
    return 0;
  }
  return GetPixelRaw(x, y);
}

PegBitmap* PegScreen::CreateBitmap(uint16_t width, uint16_t height) {
  if (width == 0 || height == 0) return nullptr;
  PegBitmap* bitmap = new (std::nothrow) PegBitmap;
  if (bitmap == nullptr) return nullptr;
  const size_t bytes = static_cast<size_t>(width) * height;
  bitmap->data = new (std::nothrow) uint8_t[bytes];
  if (bitmap->data == nullptr) {
    delete bitmap;
    return nullptr;
  }
  std::memset(bitmap->data, 0x10, bytes);
  bitmap->flags = 0;
  bitmap->bits_per_pixel = 8;
  bitmap->width = width;
  bitmap->height = height;
  bitmap->transparent = kTransparentColor;
  return bitmap;
}

void PegScreen::DestroyBitmap(PegBitmap* bitmap) {
  if (bitmap == nullptr) return;
  if ((bitmap->flags & kBitmapNotOwned) == 0) delete[] bitmap->data;
  delete bitmap;
}

void PegScreen::Bitmap(PegThing* caller, PegPoint where, const PegBitmap* bitmap, bool on_top, uint8_t rop) {
  if (bitmap == nullptr || !CallerMayDraw(caller) || bitmap->width == 0 || bitmap->height == 0) return;
  PegRect bounds = PegRect::Make(where.x, where.y, where.x + bitmap->width - 1, where.y + bitmap->height - 1);
  if (on_top) {
    if (ClipToCaller(bounds, caller->clip)) BitmapRaw(where, bitmap, bounds, rop);
    return;
  }
  ForEachPiece(caller, bounds, [&](const PegRect& piece) { BitmapRaw(where, bitmap, piece, rop); });
}

void PegScreen::MoveRect(PegThing* caller, const PegRect& rect, int16_t dx, int16_t dy) {
  if (!CallerMayDraw(caller)) return;
  PegRect source = rect & caller->clip;
  if (source.IsEmpty()) return;
  MoveRectRaw(caller, source, dx, dy);
}

