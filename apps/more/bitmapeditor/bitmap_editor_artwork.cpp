// Our own 19 x 13 one-bit pictures of the bitmap editor's tool bar buttons,
// drawn in code: the modes, zoom, line widths, colours, fill choices (each
// showing its pattern) and the Clear All, Cut, Copy and Paste buttons.
#include "apps/more/bitmapeditor/bitmap_editor_artwork.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

#include "apps/more/bitmapeditor/bitmap_editor_module.h"
#include "apps/more/bitmapeditor/bitmap_editor_window.h"
#include "apps/more/bitmapeditor/generated/fill_patterns.h"
#include "guikit/screen/peg_bitmap.h"

namespace {

constexpr int kWidth = kBitmapPictureWidth;
constexpr int kHeight = kBitmapPictureHeight;
// Rows are padded to whole bytes: 19 pixels take (19 + 7) / 8 = 3 bytes, so a picture holds 39.
constexpr int kRowBytes = (kWidth + 7) / 8;

// One button picture with its pixels inside the object. The record's data points at the object's
// own bits, so a copied or moved Picture would still refer to the old one's pixels; keep it in one
// place.
struct Picture {
  uint8_t bits[kRowBytes * kHeight] = {};
  PegBitmap record;

  Picture() {
    record.flags = 0;
    record.bits_per_pixel = 1;
    record.width = kWidth;
    record.height = kHeight;
    record.transparent = kBitmapBlack;
    record.data = bits;
  }
  // Sets one pixel, the leftmost of a byte being its highest bit: x = 10 lands in byte 1 with 0x80
  // >> 2 = 0x20. Points outside the picture are dropped, which keeps the other shapes within the
  // buffer, as they all draw through here.
  void Dot(int x, int y) {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
    bits[y * kRowBytes + x / 8] = static_cast<uint8_t>(bits[y * kRowBytes + x / 8] | (0x80 >> (x % 8)));
  }
  // Bresenham's line, both ends included. dy is kept negative, so err weighs the x steps against
  // the y steps and one pass may take both. From (0,0) to (2,1) err starts at 1 and the dots are
  // (0,0), (1,1) and (2,1).
  void Line(int x0, int y0, int x1, int y1) {
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    for (int err = dx + dy;;) {
      Dot(x0, y0);
      // Tested after the dot, so a line whose ends coincide still sets its one pixel.
      if (x0 == x1 && y0 == y1) return;
      const int e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        x0 += sx;
      }
      if (e2 <= dx) {
        err += dx;
        y0 += sy;
      }
    }
  }
  void Frame(int l, int t, int r, int b) {
    Line(l, t, r, t);
    Line(l, b, r, b);
    Line(l, t, l, b);
    Line(r, t, r, b);
  }
  void Fill(int l, int t, int r, int b) {
    for (int y = t; y <= b; ++y) Line(l, y, r, y);
  }
  // The ellipse inscribed in the rectangle, by its outline points.
  void Ellipse(int l, int t, int r, int b) {
    // The centre and radii may be halves, as for a rectangle with an even number of rows. With the
    // largest radius used here, 8, the 96 steps are about half a pixel apart, so the outline has
    // no gaps.
    const double cx = (l + r) / 2.0, cy = (t + b) / 2.0, rx = (r - l) / 2.0, ry = (b - t) / 2.0;
    for (int k = 0; k < 96; ++k) {
      const double a = k * 6.283185307179586 / 96;
      Dot(static_cast<int>(cx + rx * std::cos(a) + 0.5), static_cast<int>(cy + ry * std::sin(a) + 0.5));
    }
  }
  // The 8 x 8 pattern tiled over the rectangle from its corner.
  void Pattern(int index, int l, int t, int r, int b) {
    // Rows and columns count from the rectangle's corner, so the pattern's first row and column
    // fall on t and l. Clear pattern bits leave the pixel as it was.
    for (int y = t; y <= b; ++y)
      for (int x = l; x <= r; ++x)
        if (kBitmapFillPatternRows[index][(y - t) % 8] & (0x80 >> ((x - l) % 8))) Dot(x, y);
  }
};

// Draws the picture of an id into an empty Picture. The shapes only ever add pixels, so their
// order does not matter and overlapping frames show through each other. An id without a case or
// range below leaves the picture blank.
void DrawPicture(Picture& p, uint16_t id) {
  switch (id) {
    case kBitmapModeSelect:  // a dotted frame
      for (int x = 2; x <= 16; x += 2) {
        p.Dot(x, 2);
        p.Dot(x, 10);
      }
      for (int y = 2; y <= 10; y += 2) {
        p.Dot(2, y);
        p.Dot(16, y);
      }
      break;
    case kBitmapModePan:  // four arrows out of the centre
      p.Line(9, 1, 9, 11);
      p.Line(3, 6, 15, 6);
      p.Line(8, 2, 10, 2);
      p.Line(8, 10, 10, 10);
      p.Line(4, 5, 4, 7);
      p.Line(14, 5, 14, 7);
      break;
    case kBitmapZoomIn:
    case kBitmapZoomOut:  // a magnifier with + or -
      p.Ellipse(2, 1, 12, 10);
      p.Line(11, 9, 16, 12);
      p.Line(12, 9, 17, 12);
      p.Line(5, 5, 9, 5);
      if (id == kBitmapZoomIn) p.Line(7, 3, 7, 7);
      break;
    case kBitmapModePencil:
      p.Line(3, 11, 14, 1);
      p.Line(5, 11, 16, 1);
      p.Line(3, 11, 5, 11);
      break;
    case kBitmapModeEraser:
      p.Frame(3, 4, 15, 9);
      p.Fill(3, 4, 7, 9);
      break;
    case kBitmapModeLine:
      p.Line(2, 11, 16, 1);
      break;
    case kBitmapModeVector:
      p.Line(2, 11, 16, 1);
      p.Line(16, 1, 11, 2);
      p.Line(16, 1, 15, 6);
      break;
    case kBitmapModeHVLine:
      p.Line(2, 6, 16, 6);
      p.Line(9, 1, 9, 11);
      break;
    case kBitmapModePolygon:
      p.Line(2, 10, 6, 2);
      p.Line(6, 2, 16, 4);
      p.Line(16, 4, 12, 11);
      p.Line(12, 11, 2, 10);
      break;
    case kBitmapModeRectangle:
      p.Frame(2, 2, 16, 10);
      break;
    case kBitmapModeSquare:
      p.Frame(4, 1, 14, 11);
      break;
    case kBitmapModeEllipse:
      p.Ellipse(1, 2, 17, 10);
      break;
    case kBitmapModeCircle:
      p.Ellipse(4, 1, 14, 11);
      break;
    case kBitmapModeText:  // a capital A
      p.Line(4, 11, 9, 1);
      p.Line(9, 1, 14, 11);
      p.Line(6, 7, 12, 7);
      break;
    case kBitmapColourBlack:
      p.Fill(3, 2, 15, 10);
      break;
    case kBitmapColourWhite:
      p.Frame(3, 2, 15, 10);
      break;
    case kBitmapFillOutline:  // two overlapping outlines
      p.Frame(2, 1, 11, 8);
      p.Frame(7, 4, 16, 11);
      break;
    case kBitmapClearAll:  // a cross over a frame
      p.Frame(2, 1, 16, 11);
      p.Line(4, 3, 14, 9);
      p.Line(4, 9, 14, 3);
      break;
    case kBitmapCut:  // scissors
      p.Ellipse(2, 7, 6, 11);
      p.Ellipse(12, 7, 16, 11);
      p.Line(5, 7, 13, 1);
      p.Line(13, 7, 5, 1);
      break;
    case kBitmapCopy:  // two sheets
      p.Frame(2, 1, 10, 8);
      p.Frame(7, 4, 15, 11);
      break;
    case kBitmapPaste:  // a board with a sheet
      p.Frame(3, 1, 13, 11);
      p.Fill(6, 0, 10, 2);
      p.Frame(8, 5, 16, 12);
      break;
    default:
      if (id >= kBitmapLineWidth1 && id <= kBitmapLineWidth4) {
        // The width comes from the id's distance to the button's id, so these ids must stay
        // consecutive. The bar is centred about row 6: width 3 fills rows 5 to 7, width 4 rows 4
        // to 7.
        const int width = id - kBitmapLineWidthButton;
        p.Fill(2, 6 - width / 2, 16, 6 - width / 2 + width - 1);
      } else if (id >= kBitmapFillWhite && id < kBitmapFillOutline) {
        // The fill ids must run in the order of the pattern table, as the difference is its index.
        // The pattern starts one pixel inside the frame.
        p.Frame(2, 1, 16, 11);
        p.Pattern(id - kBitmapFillWhite, 3, 2, 15, 10);
      }
      break;
  }
}

}  // namespace

PegBitmap* BitmapEditorPicture(uint16_t id) {
  static std::map<uint16_t, std::unique_ptr<Picture>> pictures;
  // A new id gets a null slot here and is drawn once below. The map owns the pictures through
  // pointers, so a record handed out stays valid when more ids are added; callers must not free
  // it.
  std::unique_ptr<Picture>& slot = pictures[id];
  if (!slot) {
    slot = std::make_unique<Picture>();
    DrawPicture(*slot, id);
  }
  return &slot->record;
}
