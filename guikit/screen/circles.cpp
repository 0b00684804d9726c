// Circles of any outline width: full fills, inner fills (the fill inside an
// outline) and outlines, each with and without a clip rectangle, and the
// public call that clips the bounding square through the viewports.
#include <algorithm>
#include <utility>
#include <vector>

#include "guikit/screen/circle_walk.h"
#include "guikit/screen/peg_screen.h"

namespace {

using Offset = std::pair<int32_t, int32_t>;  // (dy, dx), sorted by row

// The offsets of the outline of width w around the centre (r >= 1), each once.
std::vector<Offset> OutlineOffsets(int32_t r, int32_t w) {
  // Collects w pixels inwards from the rim, measured along columns near the top and bottom and
  // along rows near the sides. Radius 5 and width 2 give, for y = 1, the offsets 5 and 4 on each
  // side.
  std::vector<Offset> out;
  // Stops one pixel short of the centre, which is added once below when the width reaches it.
  const int32_t axis = std::min(w, r);
  for (int32_t k = 0; k < axis; ++k) {
    const int32_t d = r - k;
    out.push_back({-d, 0});
    out.push_back({d, 0});
    out.push_back({0, -d});
    out.push_back({0, d});
  }
  if (r <= w) out.push_back({0, 0});
  CircleWalk walk(r);
  int32_t y = 1;
  for (; y < walk.At(y); ++y) {
    const int32_t x = walk.At(y);
    for (int32_t k = 0; k < w && x - k >= y; ++k) {
      for (int sx : {-1, 1})
        for (int sy : {-1, 1}) out.push_back({sy * (x - k), sx * y});
    }
    for (int32_t k = 0; k < w && x - k > y; ++k) {
      for (int sx : {-1, 1})
        for (int sy : {-1, 1}) out.push_back({sy * y, sx * (x - k)});
    }
  }
  if (y == walk.At(y)) {
    for (int sx : {-1, 1})
      for (int sy : {-1, 1}) out.push_back({sy * y, sx * y});
  }
  // The inner fill reads this list row by row from left to right and depends on the order.
  // Removing duplicates keeps a combining raster op from being applied twice to a pixel.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

enum class CirclePart { kFill, kInnerFill, kOutline };

}  // namespace

// One circle worker: the part of the circle (cx, cy, r) in colour with the
// raster op; with a clip rectangle every pixel outside it is dropped.
static void CircleWorker(PegScreen& screen, const PegRect* clip, CirclePart part, int32_t cx, int32_t cy,
                         int32_t r, uint16_t colour, int32_t w, uint8_t rop) {
  if (r < 0) return;
  // Covers the whole 16-bit range, so the unclipped case can share the clip tests and the
  // narrowing casts below stay in range.
  const PegRect all{INT16_MIN, INT16_MIN, INT16_MAX, INT16_MAX};
  const PegRect& c = clip != nullptr ? *clip : all;
  auto run = [&](int32_t x1, int32_t x2, int32_t y) {
    if (y < c.top || y > c.bottom) return;
    x1 = std::max<int32_t>(x1, c.left);
    x2 = std::min<int32_t>(x2, c.right);
    if (x1 <= x2)
      screen.HLineRaw(static_cast<int16_t>(x1), static_cast<int16_t>(x2), static_cast<int16_t>(y), colour, 1, rop,
                      0);
  };
  // A zero radius is a single pixel that counts as outline, so the inner fill leaves it out.
  if (r == 0) {
    if (part != CirclePart::kInnerFill) run(cx, cx, cy);
    return;
  }
  if (part == CirclePart::kFill) {
    CircleWalk walk(r);
    for (int32_t y = 0; y <= r; ++y) {
      const int32_t half = walk.At(y);
      run(cx - half, cx + half, cy - y);
      // The centre row is its own mirror image and must be drawn only once.
      if (y != 0) run(cx - half, cx + half, cy + y);
    }
    return;
  }
  const std::vector<Offset> outline = OutlineOffsets(r, w);
  if (part == CirclePart::kOutline) {
    for (const Offset& o : outline) {
      const int32_t x = cx + o.second, y = cy + o.first;
      if (x >= c.left && x <= c.right && y >= c.top && y <= c.bottom)
        screen.PutPixelRaw(static_cast<int16_t>(x), static_cast<int16_t>(y), colour, rop);
    }
    return;
  }
  // Inner fill: each row's run minus the outline pixels on it.
  std::vector<int32_t> half(static_cast<size_t>(r) + 1);
  // CircleWalk accepts only rows that do not decrease, while the fill runs from -r to r, so the
  // half-widths are stored first.
  CircleWalk walk(r);
  for (int32_t y = 0; y <= r; ++y) half[static_cast<size_t>(y)] = walk.At(y);
  size_t at = 0;
  for (int32_t dy = -r; dy <= r; ++dy) {
    const int32_t h = half[static_cast<size_t>(dy < 0 ? -dy : dy)];
    while (at < outline.size() && outline[at].first < dy) ++at;
    // from is the first column not yet handled. For radius 5 and width 2, row 0 has outline pixels
    // at -5, -4, 4 and 5: from moves to -3, the run -3 to 3 is drawn on reaching 4, and from ends
    // at 6, past h.
    int32_t from = -h;
    for (; at < outline.size() && outline[at].first == dy; ++at) {
      const int32_t x = outline[at].second;
      if (x >= from) {
        if (x > from) run(cx + from, cx + std::min(x - 1, h), cy + dy);
        from = x + 1;
      }
    }
    if (from <= h) run(cx + from, cx + h, cy + dy);
  }
}

void PegScreen::CircleInClip(const PegRect& clip, int16_t cx, int16_t cy, int16_t radius, const PegColor& colour,
                             int16_t width, uint8_t rop) {
  if ((colour.flags & kColorFill) == 0) {
    CircleWorker(*this, &clip, CirclePart::kOutline, cx, cy, radius, colour.fore, width, rop);
  } else if (width != 0 && colour.fore != colour.back) {
    // The inner fill leaves out the outline pixels, so the two calls touch no pixel twice. With
    // width 0 or equal colours there is no separate outline, and the whole disc is filled instead.
    CircleWorker(*this, &clip, CirclePart::kInnerFill, cx, cy, radius, colour.back, width, rop);
    CircleWorker(*this, &clip, CirclePart::kOutline, cx, cy, radius, colour.fore, width, rop);
  } else {
    CircleWorker(*this, &clip, CirclePart::kFill, cx, cy, radius, colour.back, width, rop);
  }
}

void PegScreen::Circle(int16_t cx, int16_t cy, int16_t radius, const PegColor& colour, int16_t width, uint8_t rop) {
  if ((colour.flags & kColorFill) == 0) {
    CircleWorker(*this, nullptr, CirclePart::kOutline, cx, cy, radius, colour.fore, width, rop);
  } else if (width != 0 && colour.fore != colour.back) {
    // Here the fill covers the full disc, so the outline has to come second to end up on top.
    CircleWorker(*this, nullptr, CirclePart::kFill, cx, cy, radius, colour.back, width, rop);
    CircleWorker(*this, nullptr, CirclePart::kOutline, cx, cy, radius, colour.fore, width, rop);
  } else {
    CircleWorker(*this, nullptr, CirclePart::kFill, cx, cy, radius, colour.back, width, rop);
  }
}

void PegScreen::Circle(PegThing* caller, int16_t cx, int16_t cy, int16_t radius, const PegColor& colour,
                       int16_t width, uint8_t rop) {
  if (radius < 1 || !CallerMayDraw(caller)) return;
  const PegRect square = PegRect::Make(cx - radius, cy - radius, cx + radius, cy + radius);
  PegRect clipped = square;
  if (!ClipToInvalidArea(clipped, caller->clip)) return;
  auto whole = [&](const PegRect& piece) {
    // The unclipped overload is used only if the entire bounding square lies inside the piece;
    // testing the already clipped rectangle instead would let pixels escape.
    if (piece.ContainsRect(square))
      Circle(cx, cy, radius, colour, width, rop);
    else
      CircleInClip(piece, cx, cy, radius, colour, width, rop);
  };
  if (drawing_to_bitmap_ != 0) {
    whole(clipped);
    return;
  }
  // The viewports belong to the nearest thing up the parent chain, the caller included, that has
  // the owner flag; with none found nothing is drawn.
  PegThing* owner = caller;
  while (owner != nullptr && (owner->status & kStatusViewportOwner) == 0) owner = owner->parent;
  if (owner == nullptr) return;
  for (PegViewport* v = owner->viewports; v != nullptr; v = v->next) {
    // One viewport holding the whole clipped area finishes the job at once. Otherwise each
    // overlapping viewport draws its own share, cut to the intersection.
    if (v->rect.ContainsRect(clipped)) {
      whole(clipped);
      return;
    }
    if (v->rect.Overlaps(clipped)) CircleInClip(clipped & v->rect, cx, cy, radius, colour, width, rop);
  }
}
