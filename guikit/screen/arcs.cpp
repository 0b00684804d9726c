// Circular arcs and pie slices. Angles are in degrees, 0 to the right and
// growing counterclockwise on the screen. Each octant of the circle gets a
// mode saying which of its points the arc admits; only the two boundary
// points are computed in floating point.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "guikit/screen/circle_walk.h"
#include "guikit/screen/peg_screen.h"

namespace {

// How far an octant takes part: not at all, from the start point on, whole, up to the end point,
// between the two points, or all but the gap between them.
enum : uint8_t { kOctantNone = 0, kOctantStart = 1, kOctantWhole = 2, kOctantEnd = 3, kOctantBoth = 4,
                 kOctantWrapped = 5 };

// The boundary y values are cy plus the sine term, so they grow upwards, against the screen rows.
// The screen row of a boundary point is therefore 2 * cy - start_y. mode is indexed by octant,
// counted counterclockwise from angle 0.
struct ArcLimits {
  int32_t cx = 0;
  int32_t cy = 0;
  int32_t start_x = 0, start_y = 0;  // X(start), Y(start)
  int32_t end_x = 0, end_y = 0;
  uint8_t mode[8] = {};
};

// Adding 0.49 before truncating rounds a positive sum to the nearest pixel: angle 30, r 10 and cx
// 100 give 108.66, then 109.15, so 109.
int32_t BoundaryX(float angle, int32_t r, int32_t cx) {
  const double a = angle * 0.017453;
  return static_cast<int32_t>(std::trunc(std::cos(a) * r + cx + 0.49));
}
int32_t BoundaryY(float angle, int32_t r, int32_t cy) {
  const double a = angle * 0.017453;
  return static_cast<int32_t>(std::trunc(std::sin(a) * r + cy + 0.49));
}
// Angle 100 falls in octant 2. The clamp keeps the result a valid index into mode[8].
int Octant(float angle) { return std::clamp(static_cast<int>(std::trunc(angle / 45.0f)), 0, 7); }

ArcLimits MakeLimits(int32_t cx, int32_t cy, int32_t r, float start, float end) {
  ArcLimits l;
  l.cx = cx;
  l.cy = cy;
  l.start_x = BoundaryX(start, r, cx);
  l.start_y = BoundaryY(start, r, cy);
  l.end_x = BoundaryX(end, r, cx);
  l.end_y = BoundaryY(end, r, cy);
  const int so = Octant(start), eo = Octant(end);
  if (so == eo) {
    // Within one octant the arc is that octant's piece, or, when it wraps
    // round, everything but the gap between end and start.
    if (start <= end) {
      // Equal angles land here too, and then only points level with the boundary point pass. A
      // request from 0 to 360, which Arc reduces to 0 and 0, is thus not a full circle.
      l.mode[so] = kOctantBoth;
    } else {
      for (uint8_t& m : l.mode) m = kOctantWhole;
      l.mode[so] = kOctantWrapped;
    }
  } else {
    l.mode[so] = kOctantStart;
    l.mode[eo] = kOctantEnd;
    // Steps counterclockwise and wraps after 7: start 300 and end 50 give octants 6 and 1, so 7
    // and 0 are whole and 2 to 5 stay at none.
    for (int k = (so + 1) % 8; k != eo; k = (k + 1) % 8) l.mode[k] = kOctantWhole;
  }
  return l;
}

// Whether octant k admits the screen point (x, y).
bool Admits(const ArcLimits& l, int k, int32_t x, int32_t y) {
  // Picks the coordinate that changes fastest along the octant and signs it so that it grows with
  // the angle; comparing v with lo and hi then tells the order along the arc. With cy 100, screen
  // row 95 in octant 0 gives v = 105, the same scale as start_y.
  int32_t v = 0, lo = 0, hi = 0;
  if (k == 0 || k == 7) {
    v = 2 * l.cy - y, lo = l.start_y, hi = l.end_y;
  } else if (k == 1 || k == 2) {
    v = -x, lo = -l.start_x, hi = -l.end_x;
  } else if (k == 3 || k == 4) {
    v = y - 2 * l.cy, lo = -l.start_y, hi = -l.end_y;
  } else {
    v = x, lo = l.start_x, hi = l.end_x;
  }
  switch (l.mode[k]) {
    case kOctantStart: return v >= lo;
    case kOctantWhole: return true;
    case kOctantEnd: return v <= hi;
    case kOctantBoth: return lo <= v && v <= hi;
    case kOctantWrapped: return !(hi < v && v < lo);
    default: return false;
  }
}

// Visits every point of the one-pixel circle outline of radius r once, with
// the octant (or the two octants tried in turn) it belongs to.
template <typename Visit>
void WalkOutline(int32_t cx, int32_t cy, int32_t r, Visit&& visit) {
  // The axis points lie between two octants, so both are named and either may admit them. The
  // visitor still runs once per point, which matters for a raster op that combines with the pixel
  // already there.
  visit(cx + r, cy, 7, 0);
  visit(cx, cy - r, 1, 2);
  visit(cx - r, cy, 3, 4);
  visit(cx, cy + r, 5, 6);
  CircleWalk walk(r);
  int32_t a = 1;
  // Stops at the diagonal. Radius 3 has At(1) = 3, giving eight mirrored points, then At(2) = 2
  // meets a and gives the four diagonal points below. Radius 1 has At(1) = 0, so only the axis
  // points remain.
  for (; a < walk.At(a); ++a) {
    const int32_t b = walk.At(a);
    visit(cx + b, cy - a, 0, 0);
    visit(cx + a, cy - b, 1, 1);
    visit(cx - a, cy - b, 2, 2);
    visit(cx - b, cy - a, 3, 3);
    visit(cx - b, cy + a, 4, 4);
    visit(cx - a, cy + b, 5, 5);
    visit(cx + a, cy + b, 6, 6);
    visit(cx + b, cy + a, 7, 7);
  }
  if (a == walk.At(a)) {
    visit(cx + a, cy - a, 1, 0);
    visit(cx + a, cy + a, 6, 7);
    visit(cx - a, cy - a, 2, 3);
    visit(cx - a, cy + a, 5, 4);
  }
}

// One interval per screen row, from the leftmost to the rightmost marked pixel. An untouched row
// has left at the screen width and right at 0, so the first mark replaces both.
struct SectorSpans {
  std::vector<int32_t> left;
  std::vector<int32_t> right;
  int32_t first = 0;
  int32_t last = 0;
};

// y indexes the vectors, so rows off the screen are dropped here; x is stored unclipped and the
// drawing code limits it.
void WidenRow(SectorSpans& s, int32_t x, int32_t y, int32_t height) {
  if (y < 0 || y >= height) return;
  s.left[static_cast<size_t>(y)] = std::min(s.left[static_cast<size_t>(y)], x);
  s.right[static_cast<size_t>(y)] = std::max(s.right[static_cast<size_t>(y)], x);
  s.first = std::min(s.first, y);
  s.last = std::max(s.last, y);
}

void SectorPass(SectorSpans& s, int32_t cx, int32_t cy, int32_t r, float start, float end, const PegRect& clip,
                int32_t height) {
  const ArcLimits l = MakeLimits(cx, cy, r, start, end);
  // j and u are twice the row and column offsets. With R = 2 * r, e equals j * j + u * u - R * R -
  // R, so u drops by one whenever the point has moved too far out. Only an even j is a whole pixel
  // row.
  int32_t u = 2 * r, e = -2 * r, j = 0;
  while (j <= u) {
    if (j % 2 == 0) {
      const int32_t a = j / 2, b = u >> 1;
      const int32_t px[8] = {cx + b, cx + a, cx - a, cx - b, cx - b, cx - a, cx + a, cx + b};
      const int32_t py[8] = {cy - a, cy - b, cy - b, cy - a, cy + a, cy + b, cy + b, cy + a};
      for (int k = 0; k < 8; ++k)
        if (Admits(l, k, px[k], py[k])) WidenRow(s, px[k], py[k], height);
    }
    e += j;
    ++j;
    e += j;
    if (e > 0) {
      e -= u;
      --u;
      e -= u;
    }
  }
  // The two radii to the boundary points.
  const int32_t ends[2][2] = {{l.start_x, 2 * cy - l.start_y}, {l.end_x, 2 * cy - l.end_y}};
  // The rim points alone would leave a slice open; the radii supply the row ends towards the
  // centre.
  for (const auto& p : ends) {
    const int32_t dx = p[0] - cx, dy = p[1] - cy;
    const int32_t n = std::max(std::abs(dx), std::abs(dy));
    for (int32_t i = 0; i <= n; ++i) {
      // Adding n with the sign of dx rounds to nearest alike on both sides: dx 3, n 5, i 1 gives
      // 11 / 10 = 1, and dx -3 gives -1. When n is 0 the centre itself is used, avoiding a
      // division by zero.
      const int32_t x = n == 0 ? cx : cx + (2 * dx * i + (dx < 0 ? -n : n)) / (2 * n);
      const int32_t y = n == 0 ? cy : cy + (2 * dy * i + (dy < 0 ? -n : n)) / (2 * n);
      if (y < clip.top || y > clip.bottom) continue;
      WidenRow(s, x, y, height);
    }
  }
}

SectorSpans BuildSectorSpans(int32_t cx, int32_t cy, int32_t r, float start, float end, const PegRect& clip,
                             int32_t width, int32_t height) {
  SectorSpans s;
  s.left.assign(static_cast<size_t>(height), width);
  s.right.assign(static_cast<size_t>(height), 0);
  s.first = height;
  s.last = 0;
  // The inner slice is asked for with r - w, which can be zero or less: radius 5 with width 8
  // gives -3 and is built as 1.
  r = std::max(r, 1);
  float sweep = end - start;
  if (sweep < 0) sweep += 360;
  // A sweep from 0 to 270 runs as 0 to 180 and 180 to 270, both widening the same rows.
  if (sweep > 180) {
    float mid = start + 180;
    if (mid >= 360) mid -= 360;
    SectorPass(s, cx, cy, r, start, mid, clip, height);
    SectorPass(s, cx, cy, r, mid, end, clip, height);
  } else {
    SectorPass(s, cx, cy, r, start, end, clip, height);
  }
  s.first = std::max<int32_t>(s.first, clip.top);
  s.last = std::min<int32_t>(s.last, clip.bottom);
  return s;
}

}  // namespace

void PegScreen::Arc(PegThing* caller, int16_t cx, int16_t cy, int16_t radius, float start, float end,
                    PegColor colour, int16_t width, uint8_t rop, int16_t fill_pattern) {
  if (caller == nullptr || radius < 0) return;
  // Swapped before the angles are normalised, so 30 to -30 becomes 330 to 30, an arc of 60 degrees
  // rather than 300.
  if (start >= 0 && end < 0) std::swap(start, end);
  while (start < 0) start += 360;
  while (start >= 360) start -= 360;
  while (end < 0) end += 360;
  while (end >= 360) end -= 360;
  const int32_t d_root = radius - width;
  const int64_t d = static_cast<int64_t>(d_root) * d_root;
  int32_t r = radius, w = width;
  if (r - (w >> 1) < 1) r = w = 1;
  const PegRect bounds = PegRect::Make(cx - r, cy - r, cx + r, cy + r);
  ForEachViewPiece(caller, bounds, [&](const PegRect& clip) {
    if (w < 2 && (colour.flags & kColorFill) == 0) {
      const ArcLimits l = MakeLimits(cx, cy, r, start, end);
      WalkOutline(cx, cy, r, [&](int32_t x, int32_t y, int k1, int k2) {
        if (x < clip.left || x > clip.right || y < clip.top || y > clip.bottom) return;
        if (Admits(l, k1, x, y) || (k2 != k1 && Admits(l, k2, x, y)))
          PutPixelRaw(static_cast<int16_t>(x), static_cast<int16_t>(y), colour.fore, rop);
      });
      return;
    }
    const SectorSpans outer = BuildSectorSpans(cx, cy, r, start, end, clip, width_, height_);
    const SectorSpans inner = BuildSectorSpans(cx, cy, r - w, start, end, clip, width_, height_);
    auto far_enough = [&](int32_t x, int32_t y) {
      const int64_t dx = x - cx, dy = y - cy;
      return dx * dx + dy * dy >= d;
    };
    auto band = [&](int32_t x1, int32_t x2, int32_t y) {
      x1 = std::max<int32_t>(x1, clip.left);
      x2 = std::min<int32_t>(x2, clip.right);
      if (x1 <= x2 && far_enough(x1, y) && far_enough(x2, y))
        HLineRaw(static_cast<int16_t>(x1), static_cast<int16_t>(x2), static_cast<int16_t>(y), colour.fore, 1, rop,
                 0);
    };
    for (int32_t y = outer.first; y <= outer.last; ++y) {
      const size_t i = static_cast<size_t>(y);
      // The band is the outer slice minus the inner one: rows the inner slice does not reach are
      // drawn whole, the others as a right and a left piece.
      if (y < inner.first || y > inner.last) {
        band(outer.left[i], outer.right[i], y);
      } else {
        band(inner.right[i] + 1, outer.right[i], y);
        band(outer.left[i], inner.left[i] - 1, y);
      }
    }
    if ((colour.flags & kColorFill) == 0) return;
    for (int32_t y = inner.first; y <= inner.last; ++y) {
      const size_t i = static_cast<size_t>(y);
      const int32_t x1 = std::max<int32_t>(inner.left[i], clip.left);
      const int32_t x2 = std::min<int32_t>(inner.right[i], clip.right);
      if (x1 > x2) continue;
      if (fill_pattern != 0) {
        const PegRect row = PegRect::Make(x1, y, x2, y);
        // TileBitmapInClip aligns its tiles to multiples of the bitmap size, not to the rectangle,
        // so these one-row pieces join into one continuous pattern.
        TileBitmapInClip(row, PegGetFillPattern(colour.back, fill_pattern), clip);
      } else {
        HLineRaw(static_cast<int16_t>(x1), static_cast<int16_t>(x2), static_cast<int16_t>(y), colour.back, 1, rop,
                 0);
      }
    }
  });
}
