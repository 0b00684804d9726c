// Pixels, lines of any width, pattern lines, rectangles with frame width,
// fill and fill pattern, inverted frames, and the fixed-colour decorations.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "guikit/screen/peg_screen.h"
#include "platform/host_display.h"

namespace {


PegRect Normalized(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  return PegRect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

const uint8_t kPatternRows[9][8] = {
    {170, 85, 170, 85, 170, 85, 170, 85},     {255, 255, 255, 255, 255, 255, 255, 255},
    {51, 51, 204, 204, 51, 51, 204, 204},     {238, 221, 187, 119, 238, 221, 187, 119},
    {170, 170, 170, 170, 170, 170, 170, 170}, {17, 34, 68, 136, 17, 34, 68, 136},
    {119, 187, 221, 238, 119, 187, 221, 238}, {255, 0, 255, 0, 255, 0, 255, 0},
    {136, 68, 34, 17, 136, 68, 34, 17},
};

uint8_t g_pattern_data[9][8];
PegBitmap g_patterns[9];

}  // namespace

// Hands out shared static storage, so nothing is to be freed, and a later call for the same slot
// recolours the bitmap returned earlier. Index 3 picks slot 2, while an index outside 1 to 8 picks
// slot 8. The colour goes into transparent because BitmapRaw takes the ink of 1-bit data from
// there.
PegBitmap* PegGetFillPattern(uint16_t colour, int16_t index) {
  const int slot = (index >= 1 && index <= 8) ? index - 1 : 8;
  PegBitmap& p = g_patterns[slot];
  for (int i = 0; i < 8; ++i) g_pattern_data[slot][i] = kPatternRows[slot][i];
  p.flags = 0;
  p.bits_per_pixel = 1;
  p.width = 8;
  p.height = 8;
  p.transparent = colour;
  p.data = g_pattern_data[slot];
  return &p;
}

// ---- lines -----------------------------------------------------------------

bool PegScreen::WideOrthogonalLine(PegThing* caller, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                                   const PegColor& colour, int16_t width, uint8_t rop) {
  // Rectangle fills with the back colour, so both are set to the line's colour. Rectangle calls
  // this method for frames wider than 1, and the frame width of 0 passed here ends that mutual
  // recursion. The width grows down or right: y 10 and width 3 cover rows 10 to 12. False means
  // the line is oblique and nothing was drawn.
  const PegColor solid{colour.fore, colour.fore, kColorFill};
  if (y1 == y2) {
    Rectangle(caller, PegRect{std::min(x1, x2), y1, std::max(x1, x2), I16(y1 + width - 1)}, solid, 0, rop, 0);
    return true;
  }
  if (x1 == x2) {
    Rectangle(caller, PegRect{x1, std::min(y1, y2), I16(x1 + width - 1), std::max(y1, y2)}, solid, 0, rop, 0);
    return true;
  }
  return false;
}

void PegScreen::Line(PegThing* caller, int16_t x1, int16_t y1, int16_t x2, int16_t y2, const PegColor& colour,
                     int16_t width, uint8_t rop) {
  if (width < 1 || !CallerMayDraw(caller)) return;
  if (width > 1) {
    if (WideOrthogonalLine(caller, x1, y1, x2, y2, colour, width, rop)) return;
    const int w = width - 1;
    // A thick line shorter than its width along one axis becomes a filled block centred on its
    // middle. Width 5 from (10,10) to (12,11) has w = 4 and centre (11,11), and grows in both
    // directions to (9,9) through (13,13).
    if (width > 2 && (std::abs(x2 - x1) < w || std::abs(y2 - y1) < w)) {
      PegRect r = Normalized(x1, y1, x2, y2);
      const int cx = r.left + (r.right - r.left + 1) / 2;
      const int cy = r.top + (r.bottom - r.top + 1) / 2;
      if (std::abs(x2 - x1) < w) {
        r.left = I16(cx - w / 2);
        r.right = I16(r.left + w);
      }
      if (std::abs(y2 - y1) < w) {
        r.top = I16(cy - w / 2);
        r.bottom = I16(r.top + w);
      }
      Rectangle(caller, r, PegColor{colour.fore, colour.fore, kColorFill}, 1, rop, 0);
      return;
    }
  }
  // Each piece is given the full end points and differs only in its clip, so the oblique walk
  // lands on the same pixels in every piece and the joins do not show.
  ForEachPiece(caller, Normalized(x1, y1, x2, y2),
               [&](const PegRect& piece) { LineRaw(x1, y1, x2, y2, piece, colour, width, rop); });
}

namespace {

// The two-ended walk shared by plain and pattern lines. `span` draws the
// 2h + 1 pixels across the major axis at one position.
struct Walk {
  // End a counts up along the longer axis and end b counts down. step is a's move along the
  // shorter axis, and b moves by its opposite. error gains minor_len per position and triggers
  // such a move on reaching major_len.
  int ax, ay, bx, by;
  int major_len, minor_len, step;
  bool steep;
  int error;
};

Walk StartWalk(int x1, int y1, int x2, int y2) {
  Walk w{};
  const int dx = std::abs(x2 - x1);
  const int dy = std::abs(y2 - y1);
  w.steep = dy > dx;
  // Exchanging the ends keeps the major coordinate rising from a to b, which the caller's loop
  // condition relies on.
  if ((w.steep && y1 > y2) || (!w.steep && x1 > x2)) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  w.ax = x1;
  w.ay = y1;
  w.bx = x2;
  w.by = y2;
  w.major_len = w.steep ? dy : dx;
  w.minor_len = w.steep ? dx : dy;
  if (w.steep) {
    w.step = x2 > x1 ? 1 : (x2 < x1 ? -1 : 0);
  } else {
    w.step = y2 > y1 ? 1 : (y2 < y1 ? -1 : 0);
  }
  w.error = w.major_len >> 1;
  return w;
}

}  // namespace

void PegScreen::PatternLineRaw(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const PegRect& clip,
                               const PegColor& colour, int16_t width, uint32_t pattern, uint8_t rop) {
  const int h = width / 2;
  Walk w = StartWalk(x1, y1, x2, y2);
  auto span = [&](int x, int y) {
    for (int k = -h; k <= h; ++k) {
      const int px = w.steep ? x + k : x;
      const int py = w.steep ? y : y + k;
      if (clip.ContainsXY(I16(px), I16(py))) PutPixelRaw(I16(px), I16(py), colour.fore, rop);
    }
  };
  auto error_step = [&](bool move_b) {
    if (w.error >= w.major_len && w.major_len > 0) {
      w.error -= w.major_len;
      if (w.steep) {
        w.ax += w.step;
        if (move_b) w.bx -= w.step;
      } else {
        w.ay += w.step;
        if (move_b) w.by -= w.step;
      }
    }
  };
  // The mask is rotated before each test, so the first position checks bit 31, the next bit 30,
  // and the pattern repeats after 32. Both ends share the bit, which mirrors the dashes about the
  // middle: 0xF0F0F0F0 draws four positions inward from each end, then skips four.
  uint32_t mask = 1;
  auto major = [&](bool of_a) { return w.steep ? (of_a ? w.ay : w.by) : (of_a ? w.ax : w.bx); };
  while (major(true) < major(false)) {
    mask = (mask >> 1) | (mask << 31);
    error_step(true);
    if (pattern & mask) {
      span(w.ax, w.ay);
      span(w.bx, w.by);
    }
    w.error += w.minor_len;
    if (w.steep) {
      ++w.ay;
      --w.by;
    } else {
      ++w.ax;
      --w.bx;
    }
  }
  // An odd number of positions leaves one in the middle: x from 0 to 4 pairs 0 with 4 and 1 with
  // 3, then comes here for 2. A single span keeps an inverting operation from cancelling itself.
  // With an even number the ends pass each other.
  if (major(true) == major(false)) {
    mask = (mask >> 1) | (mask << 31);
    error_step(false);
    if (pattern & mask) span(w.ax, w.ay);
  }
}

void PegScreen::PatternLine(PegThing* caller, int16_t x1, int16_t y1, int16_t x2, int16_t y2, const PegColor& colour,
                            int16_t width, uint32_t pattern, uint8_t rop) {
  if (caller == nullptr) return;
  PegRect bounds = Normalized(x1, y1, x2, y2);
  if (!ClipToInvalidArea(bounds, caller->clip)) return;
  if (drawing_to_bitmap_ != 0) {
    PatternLineRaw(x1, y1, x2, y2, bounds, colour, width, pattern, rop);
    return;
  }
  // Viewports are taken from the caller or its nearest ancestor that has kStatusViewportOwner set;
  // with none, nothing is drawn.
  PegThing* owner = caller;
  while (owner != nullptr && (owner->status & kStatusViewportOwner) == 0) owner = owner->parent;
  if (owner == nullptr) return;
  for (PegViewport* v = owner->viewports; v != nullptr; v = v->next) {
    // One viewport holding all of the bounds ends the search. Otherwise each overlapping one gets
    // its share, and passing the real end points keeps the dashes in phase across them.
    if (v->rect.ContainsRect(bounds)) {
      PatternLineRaw(x1, y1, x2, y2, bounds, colour, width, pattern, rop);
      return;
    }
    if (v->rect.Overlaps(bounds)) PatternLineRaw(x1, y1, x2, y2, bounds & v->rect, colour, width, pattern, rop);
  }
}

void PegScreen::PatternRectangle(PegThing* caller, PegRect rect, const PegColor& colour, int16_t width,
                                 uint32_t pattern) {
  PatternLine(caller, rect.left, rect.top, rect.left, rect.bottom, colour, width, pattern, kRopCopy);
  PatternLine(caller, rect.right, rect.top, rect.right, rect.bottom, colour, width, pattern, kRopCopy);
  PatternLine(caller, rect.left, rect.top, rect.right, rect.top, colour, width, pattern, kRopCopy);
  PatternLine(caller, rect.left, rect.bottom, rect.right, rect.bottom, colour, width, pattern, kRopCopy);
}

// ---- rectangles --------------------------------------------------------------

void PegScreen::Rectangle(PegThing* caller, const PegRect& rect, const PegColor& colour, int16_t frame_width,
                          uint8_t rop, int16_t pattern) {
  if (!CallerMayDraw(caller)) return;
  PegRect frame = rect;
  int16_t w = frame_width;
  if (w > 1) {
    // The top and bottom bands take the full width and the sides only the rows between, so corners
    // are not painted twice. For (0,0) to (19,9) and w = 2, the bands take rows 0-1 and 8-9, the
    // sides rows 2-7, and (2,2) to (17,7) is left for the fill.
    const int16_t l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    WideOrthogonalLine(caller, l, t, r, t, colour, w, rop);
    WideOrthogonalLine(caller, l, I16(b - w + 1), r, I16(b - w + 1), colour, w, rop);
    WideOrthogonalLine(caller, l, I16(t + w), l, I16(b - w), colour, w, rop);
    WideOrthogonalLine(caller, I16(r - w + 1), I16(t + w), I16(r - w + 1), I16(b - w), colour, w, rop);
    if ((colour.flags & kColorFill) == 0) return;
    frame = PegRect::Make(l + w, t + w, r - w, b - w);
    w = 0;
  }
  ForEachPiece(caller, frame, [&](const PegRect& piece) {
    PegRect clip = piece;
    RectangleInClip(frame, clip, colour, w, rop, pattern);
  });
}

void PegScreen::RectangleInClip(const PegRect& frame, PegRect& clip, const PegColor& colour, int16_t frame_width,
                                uint8_t rop, int16_t pattern) {
  if (frame_width == 1) {
    // An edge is outlined only where the piece reaches the real frame; elsewhere the piece was
    // merely cut there. Each drawn edge is then taken off the clip, so the sides skip the corners
    // and the fill starts inside the outline.
    if (clip.top == frame.top) {
      HLineRaw(clip.left, clip.right, clip.top, colour.fore, 1, rop, 0);
      ++clip.top;
    }
    if (clip.bottom == frame.bottom) {
      HLineRaw(clip.left, clip.right, clip.bottom, colour.fore, 1, rop, 0);
      --clip.bottom;
    }
    if (clip.left == frame.left) {
      VLineRaw(clip.top, clip.bottom, clip.left, colour.fore, 1, rop);
      ++clip.left;
    }
    if (clip.right == frame.right) {
      VLineRaw(clip.top, clip.bottom, clip.right, colour.fore, 1, rop);
      --clip.right;
    }
  }
  if ((colour.flags & kColorFill) == 0 || clip.left > clip.right || clip.top > clip.bottom) return;
  if (pattern == 0) {
    HLineRaw(clip.left, clip.right, clip.top, colour.back, I16(clip.bottom - clip.top + 1), rop, colour.fore);
    return;
  }
  const PegBitmap* tile = PegGetFillPattern(colour.back, pattern);
  // Tiles sit on multiples of 8 of the surface, not of the rectangle, so the pattern joins up
  // across pieces. A clip.left of 13 starts the tiles at 8, and the intersection below cuts off
  // columns 8 to 12.
  const int start_x = clip.left & ~7;
  const int start_y = clip.top & ~7;
  for (int y = start_y; y <= clip.bottom; y += 8) {
    for (int x = start_x; x <= clip.right; x += 8) {
      const PegRect cell = PegRect::Make(x, y, x + 7, y + 7) & clip;
      if (!cell.IsEmpty()) BitmapRaw(PegPoint{I16(x), I16(y)}, tile, cell, kRopCopy);
    }
  }
}

void PegScreen::ClearRect(const PegRect& rect) {
  HLineRaw(rect.left, rect.right, rect.top, 0xFFFF, I16(rect.bottom - rect.top + 1), kRopCopy, 0);
}

void PegScreen::InvertFrame(PegThing* caller, const PegRect& rect) {
  if (!CallerMayDraw(caller)) return;
  PegRect c = rect;
  if (!ClipToInvalidArea(c, caller->clip)) return;
  // A side is inverted only if clipping left it in place, or a cut edge would show up as a frame
  // line. A second call with the same clipping restores the pixels.
  if (c.top == rect.top) InvertHLineRaw(c.left, c.right, c.top);
  if (c.bottom == rect.bottom) InvertHLineRaw(c.left, c.right, c.bottom);
  if (c.left == rect.left) InvertVLineRaw(c.top, c.bottom, c.left);
  if (c.right == rect.right) InvertVLineRaw(c.top, c.bottom, c.right);
}

// ---- fixed-colour decorations ---------------------------------------------------

namespace {

struct Band {
  int first;  // row offset; negative: counted from the bottom (-1 is b)
  int rows;
  uint16_t colour;
};

}  // namespace

static void DrawBands(PegScreen* screen, PegThing* caller, const PegRect& r, const Band* bands, int count) {
  for (int i = 0; i < count; ++i) {
    // With r.bottom at 29, an offset of -3 gives row 27. Bands are painted in table order, so
    // later ones cover earlier ones.
    const int row = bands[i].first >= 0 ? r.top + bands[i].first : r.bottom + 1 + bands[i].first;
    screen->WideOrthogonalLine(caller, r.left, I16(row), r.right, I16(row), PegColor{bands[i].colour, 0, 0},
                               I16(bands[i].rows), kRopCopy);
  }
}

void PegScreen::DrawTitleBarBackground(PegThing* caller, const PegRect& rect) {
  // The first band paints the full height and stays visible where no other falls: at a height of
  // 30, rows 14 to 26.
  const Band bands[] = {{0, rect.Height(), 0xF7DE}, {0, 1, 0xDEDB},  {1, 1, 0xEF3D},  {2, 1, 0xFFFF},
                        {3, 1, 0xF7BE},            {4, 3, 0xEF7D},  {7, 4, 0xF79E},  {11, 3, 0xF7BE},
                        {-3, 1, 0xF7BE},           {-2, 1, 0xE71C}, {-1, 1, 0x4A8A}};
  DrawBands(this, caller, rect, bands, static_cast<int>(sizeof bands / sizeof bands[0]));
}

void PegScreen::DrawBarBackground(PegThing* caller, const PegRect& rect) {
  const Band bands[] = {{0, rect.Height(), 0xFFFF}, {0, 1, 0x9492}, {1, 1, 0xEF7D}, {2, 1, 0xFFDF},
                        {3, 1, 0xF79E},            {4, 2, 0xF7BE}, {6, 2, 0xFFDF}, {-1, 1, 0xFFDF}};
  DrawBands(this, caller, rect, bands, static_cast<int>(sizeof bands / sizeof bands[0]));
}

void PegScreen::DrawHighlightBar(PegThing* caller, const PegRect& rect) {
  const int t = rect.top, b = rect.bottom, l = rect.left, r = rect.right;
  // Five bands at the top and four at the bottom are fixed, so the filler of b - t - 8 rows needs
  // a height of at least 10.
  if (b - t <= 8) return;
  const Band bands[] = {{0, 1, 0x23D5},           {1, 1, 0x9E5C},  {2, 1, 0x3D3A},  {3, 1, 0x3DBC},
                        {4, 1, 0x4E1E},           {5, b - t - 8, 0x569F}, {-4, 1, 0x4E5E}, {-3, 1, 0x45FD},
                        {-2, 1, 0x353B},          {-1, 1, 0x2373}};
  DrawBands(this, caller, rect, bands, static_cast<int>(sizeof bands / sizeof bands[0]));
  auto vline = [&](int x, int y1, int y2, uint16_t c) { Line(caller, I16(x), I16(y1), I16(x), I16(y2), PegColor{c, 0, 0}, 1); };
  // Each column further in is a row shorter at both ends, which mitres the sides into the bands.
  // The columns therefore come after the bands, and the corner pixel last.
  vline(l, t + 1, b - 1, 0x23D5);
  vline(l + 1, t + 2, b - 2, 0x3D3A);
  vline(l + 2, t + 3, b - 3, 0x3DBC);
  vline(l + 3, t + 4, b - 4, 0x4E1E);
  vline(r - 3, t + 4, b - 4, 0x4E5E);
  vline(r - 2, t + 3, b - 3, 0x45FD);
  vline(r - 1, t + 2, b - 2, 0x353B);
  vline(r, t + 1, b - 1, 0x2373);
  PutPixel(caller, I16(l + 1), I16(t + 1), 0x54D8);
}

void PegScreen::DrawPanelFrame(const PegRect& rect, int mode) {
  const int W = platform::LcdWidth();
  if (mode != 4) {
    PegRect p = rect;
    // Modes 1 and 5 end the background 19 pixels early, and modes 2 and 6 start it at W - 21, or
    // 299 on a 320-pixel screen. Bit 4 asks for the divider below, and 4 alone draws nothing else.
    if ((mode & ~4) == 1) p.right = I16(p.right - 19);
    if ((mode & ~4) == 2) p.left = I16(W - 21);
    HLineRaw(p.left, p.right, p.top, 0xFFFF, I16(p.bottom - p.top + 1), kRopCopy, 0);
    HLineRaw(p.left, p.right, p.top, 0xF7BE, 1, kRopCopy, 0);
    HLineRaw(p.left, p.right, I16(p.top + 1), 0xFFDF, 2, kRopCopy, 0);
  }
  if (mode == 0 || (mode & 4) != 0) {
    const int16_t top = rect.top;
    // The divider is two light columns with a gap: W = 320 puts them at 270 and 272. The single
    // pixels shade the columns' upper ends, so they must follow them, and the last line closes all
    // three columns at row top + 20.
    VLineRaw(top, I16(top + 20), I16(W - 50), 0xDEFB, 1, kRopCopy);
    VLineRaw(top, I16(top + 20), I16(W - 48), 0xDEFB, 1, kRopCopy);
    PutPixelRaw(I16(W - 50), top, 0xA534, kRopCopy);
    PutPixelRaw(I16(W - 48), top, 0xA534, kRopCopy);
    PutPixelRaw(I16(W - 49), top, 0x8C71, kRopCopy);
    PutPixelRaw(I16(W - 50), I16(top + 1), 0xB5B6, kRopCopy);
    PutPixelRaw(I16(W - 48), I16(top + 1), 0xB5B6, kRopCopy);
    PutPixelRaw(I16(W - 50), I16(top + 2), 0xCE79, kRopCopy);
    PutPixelRaw(I16(W - 48), I16(top + 2), 0xCE79, kRopCopy);
    HLineRaw(I16(W - 50), I16(W - 48), I16(top + 20), 0xE73C, 1, kRopCopy, 0);
  }
}
