// Ellipses inscribed in a rectangle: a one-pixel outline by two midpoint
// walks, and wide or filled ellipses from the span tables of the rectangle
// and of the rectangle shrunk by the outline width.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "guikit/screen/peg_screen.h"

namespace {

// The walks' products (a squared semi-axis times a coordinate) pass 32 bits
// for semi-axes of a few thousand pixels: they are taken in 64.
using Wide = int64_t;

struct Span {
  int32_t left;
  int32_t right;
};

// The rows of rect with the horizontal extent of the ellipse inscribed in it;
// an empty row is (empty_left, 0).
std::vector<Span> BuildEllipseSpans(const PegRect& rect, int32_t empty_left) {
  const int32_t height = rect.bottom - rect.top + 1;
  std::vector<Span> spans(static_cast<size_t>(std::max(height, 0)), Span{empty_left, 0});
  const int32_t cx = (rect.left + rect.right) >> 1;
  const int32_t cy = (rect.top + rect.bottom) >> 1;
  const int32_t a = (rect.right - rect.left) >> 1;  // (width - 1) >> 1
  const int32_t b = (rect.bottom - rect.top) >> 1;
  if (a < 2 || b < 2) return spans;
  auto mark = [&](int32_t y, int32_t m) {
    if (y < rect.top || y > rect.bottom) return;
    Span& s = spans[static_cast<size_t>(y - rect.top)];
    s.left = std::min(s.left, cx - m);
    s.right = std::max(s.right, cx + m);
  };
  const Wide aa = Wide{a} * a, bb = Wide{b} * b;
  {
    Wide u = 2 * b, t = u * aa, e = 0, s = 0, j = 0, k = 2 * b + 1;
    while (s <= t) {
      mark(cy - (k >> 1), j >> 1);
      mark(cy + (k >> 1), j >> 1);
      ++j;
      e += s + j * bb;
      s = j * bb;
      if (e > 0) {
        e -= t;
        --u;
        t = u * aa;
        e -= t;
        --k;
      }
    }
  }
  {
    Wide u = 2 * a, t = u * bb, e = 0, s = 0, j = 0;
    while (t >= s) {
      mark(cy - ((j + 1) >> 1), u >> 1);
      mark(cy + ((j + 1) >> 1), u >> 1);
      ++j;
      e += s;
      s = j * aa;
      e += s;
      if (e > 0) {
        e -= t;
        --u;
        t = u * bb;
        e -= t;
      }
    }
  }
  return spans;
}

}  // namespace

// The one-pixel outline of the ellipse inscribed in rect, every pixel
// outside clip dropped.
static void ThinEllipse(PegScreen& screen, const PegRect& rect, const PegRect& clip, uint16_t colour, uint8_t rop) {
  const int32_t cx = (rect.left + rect.right) >> 1;
  const int32_t cy = (rect.top + rect.bottom) >> 1;
  const int32_t a = (rect.right - rect.left) >> 1;
  const int32_t b = (rect.bottom - rect.top) >> 1;
  const Wide A = Wide{a} * a, B = Wide{b} * b;
  auto put = [&](int32_t x, int32_t y) {
    if (x >= clip.left && x <= clip.right && y >= clip.top && y <= clip.bottom)
      screen.PutPixelRaw(static_cast<int16_t>(x), static_cast<int16_t>(y), colour, rop);
  };
  auto plot = [&](int32_t x, int32_t y) {
    put(cx + x, cy + y);
    if (x != 0) put(cx - x, cy + y);
    if (y != 0) put(cx + x, cy - y);
    if (x != 0 && y != 0) put(cx - x, cy - y);
  };
  // First walk: top and bottom.
  put(cx, cy - b);
  put(cx, cy + b);
  {
    Wide v = 2 * b - 1, u = 2, X = 1, Y = b, E = 4 * B - (4 * b - 1) * A;
    if (E > 0) {
      Y = v >> 1;
      E -= v * A + (v - 1) * A;
      --v;
    }
    Wide S = 2 * B;
    auto row_step = [&]() {
      E -= v * A;
      --v;
      E -= v * A;
      Y = (v + 1) >> 1;
    };
    while (X * B < Y * A) {
      plot(X, Y);
      const Wide v0 = v;
      Wide u1 = u + 1;
      const Wide S1 = u1 * B;
      X = u1 >> 1;
      E += S + S1;
      if (E > 0) row_step();
      S = S1;
      if ((u >> 1) == X && ((v0 + 1) >> 1) == Y) {
        u1 = u + 2;
        S = u1 * B;
        E += S1 + S;
        X = u1 >> 1;
        if (E > 0) row_step();
      }
      u = u1;
    }
    if (X * B == Y * A) plot(X, Y);
  }
  // Second walk: left and right.
  put(cx - a, cy);
  put(cx + a, cy);
  {
    Wide w = 2 * a - 1, X = a - 1, Y = 1, t = 1, q = 2, S = A;
    Wide E = A - 2 * a * B - (2 * a - 1) * B;
    auto column_step = [&]() {
      E -= w * B;
      --w;
      E -= w * B;
      X = w >> 1;
    };
    while (X * B != Y * A && Y * A <= X * B) {
      plot(X, Y);
      const Wide w0 = w;
      const Wide t1 = t + 1;
      const Wide S1 = t1 * A;
      Wide q1 = q + 1;
      E += S + S1;
      Y = q1 >> 1;
      if (E > 0) column_step();
      S = S1;
      Wide t2 = t1;
      if ((t1 >> 1) == Y && (w0 >> 1) == X) {
        q1 = q + 2;
        Y = q1 >> 1;
        t2 = t + 2;
        S = t2 * A;
        E += S1 + S;
        if (E > 0) column_step();
      }
      t = t2;
      q = q1;
    }
  }
}

// A wide or filled ellipse from the outer and inner span tables, every run
// limited to clip.
static void SpanEllipse(PegScreen& screen, const PegRect& rect, const PegRect& clip, const PegColor& colour,
                        int32_t w, uint8_t rop) {
  const int32_t empty = screen.Width();
  const std::vector<Span> outer = BuildEllipseSpans(rect, empty);
  const PegRect shrunk = PegRect::Make(rect.left + w, rect.top + w, rect.right - w, rect.bottom - w);
  const std::vector<Span> inner = BuildEllipseSpans(shrunk, empty);
  auto run = [&](int32_t x1, int32_t x2, int32_t y, uint16_t c) {
    if (y < clip.top || y > clip.bottom) return;
    x1 = std::max<int32_t>(x1, clip.left);
    x2 = std::min<int32_t>(x2, clip.right);
    if (x1 <= x2)
      screen.HLineRaw(static_cast<int16_t>(x1), static_cast<int16_t>(x2), static_cast<int16_t>(y), c, 1, rop, 0);
  };
  // The outline band takes the first and last w rows of the ellipse itself:
  // for an even height its last row lies above the rectangle's bottom row.
  const int32_t last_row = ((rect.top + rect.bottom) >> 1) + ((rect.bottom - rect.top) >> 1);
  for (int32_t y = rect.top; y <= rect.bottom; ++y) {
    const Span& o = outer[static_cast<size_t>(y - rect.top)];
    if (y < rect.top + w || y > last_row - w) {
      run(o.left, o.right, y, colour.fore);
      continue;
    }
    const int32_t row = y - shrunk.top;
    Span in{empty, 0};
    if (row >= 0 && row < static_cast<int32_t>(inner.size())) in = inner[static_cast<size_t>(row)];
    const bool inner_empty = in.left > in.right;
    const int32_t in_left = inner_empty ? o.left + w : in.left;
    const int32_t in_right = inner_empty ? o.right - w : in.right;
    run(o.left, in_left - 1, y, colour.fore);
    run(in_right + 1, o.right, y, colour.fore);
    if ((colour.flags & kColorFill) != 0 && !inner_empty) run(in.left, in.right, y, colour.back);
  }
}

void PegScreen::Ellipse(PegThing* caller, const PegRect& rect, PegColor colour, int16_t width, uint8_t rop) {
  const int32_t w = width;
  const int32_t rw = rect.right - rect.left + 1;
  const int32_t rh = rect.bottom - rect.top + 1;
  if (rw < w + 2 || rh < w + 2) {
    Rectangle(caller, rect, colour, width, rop, 0);
    return;
  }
  if (rw <= w + 3 || rh <= w + 3) {
    const PegPoint centre = rect.Center();
    if (rw <= w + 3) {
      PutPixel(caller, rect.left, centre.y, colour.fore);
      PutPixel(caller, rect.right, centre.y, colour.fore);
      Rectangle(caller, PegRect::Make(rect.left + 1, rect.top, rect.right - 1, rect.bottom), colour, width, rop, 0);
    } else {
      PutPixel(caller, centre.x, rect.top, colour.fore);
      PutPixel(caller, centre.x, rect.bottom, colour.fore);
      Rectangle(caller, PegRect::Make(rect.left, rect.top + 1, rect.right, rect.bottom - 1), colour, width, rop, 0);
    }
    return;
  }
  if (w <= 0 && (colour.flags & kColorFill) == 0) return;
  if (caller == nullptr) return;
  ForEachViewPiece(caller, rect, [&](const PegRect& piece) {
    if (w == 1 && (colour.flags & kColorFill) == 0)
      ThinEllipse(*this, rect, piece, colour.fore, rop);
    else
      SpanEllipse(*this, rect, piece, colour, w, rop);
  });
}
