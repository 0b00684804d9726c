/*
 * Computes the widgets' pictures pixel by pixel and hands out pointers to shared bitmaps. A pixel
 * function maps a position to a 16-bit colour, Make16 runs it over the whole picture, and the
 * one-bit arrows set their bits directly. Each public function keeps its finished pictures in a
 * local static array or object, so the first call builds all its variants and later calls only
 * pick an index. The returned bitmaps therefore live until the program ends and must not be freed.
 * A change made through a non-const pointer is seen by every other user of that picture.
 */
#include "guikit/widgets/artwork/widget_artwork.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// A picture and the storage of its pixels, made once.
struct Art {
  // Its data pointer refers to the buffer of bytes below. Moving an Art keeps that buffer, so the
  // pointer stays good; a copy would still point into the original's buffer.
  PegBitmap bitmap;
  std::vector<uint8_t> bytes;
};

// Calls paint(x, y) once for each pixel, row by row from the top left, and stores the colours
// without padding between rows: row y starts at byte y * w * 2, also for odd widths such as 41.
template <typename Paint>
Art Make16(int w, int h, Paint paint) {
  Art art;
  art.bytes.resize(static_cast<size_t>(w * h) * 2);
  std::vector<uint16_t> pixels(static_cast<size_t>(w * h), kTransparentColor);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) pixels[static_cast<size_t>(y * w + x)] = paint(x, y);
  }
  // The colours are copied as they lie in memory, so each pixel has the byte order of the machine.
  std::memcpy(art.bytes.data(), pixels.data(), art.bytes.size());
  art.bitmap.bits_per_pixel = 16;
  art.bitmap.width = static_cast<uint16_t>(w);
  art.bitmap.height = static_cast<uint16_t>(h);
  art.bitmap.transparent = kTransparentColor;
  // Taken only after bytes has its final size, since a later resize could move the buffer.
  art.bitmap.data = art.bytes.data();
  return art;
}

// Squared distance of a pixel centre from the centre of a 24 x 24 picture, times 4.
int Distance4(int x, int y) {
  // The centre lies at 11.5, between two pixels. Doubling the coordinates keeps the sum in whole
  // numbers: x = 11 gives -1 and x = 12 gives 1.
  const int dx = 2 * x - 23;
  const int dy = 2 * y - 23;
  return dx * dx + dy * dy;
}

// The tests run from the outside inwards and the first match wins, so their order matters: margin,
// rim, the shaded line inside the top and left rim, then the fill. The box covers 3 to 20 in both
// directions, 18 pixels.
uint16_t CheckPixel(int x, int y, bool on, bool enabled) {
  if (x < 3 || x > 20 || y < 3 || y > 20) return kTransparentColor;
  if (x == 3 || x == 20 || y == 3 || y == 20) return enabled ? 0x8C51 : 0xC618;
  if (x == 4 || y == 4) return enabled ? 0xB596 : 0xDEFB;
  if (!on) return enabled ? 0xF7BE : 0xFFFF;
  // A tick from (7, 11) down to (10, 14) and up to (16, 7), two pixels thick.
  const bool tick = (x >= 7 && x <= 10 && (y - x == 4 || y - x == 3)) ||
                    (x >= 10 && x <= 16 && (x + y == 24 || x + y == 23));
  // The two strokes join without a gap because in column 10 both cover rows 13 and 14.
  if (tick) return enabled ? 0x4208 : 0xA514;
  if (!enabled) return 0xE73C;
  return y < 12 ? 0x5E3D : 0x6EFF;
}

// The limits are squared radii times 4, to match Distance4. In row 11, x = 3 gives 17 * 17 + 1 =
// 290, which is rim, while x = 2 gives 362, which is outside. The dot covers columns 9 to 14
// there.
uint16_t RadioPixel(int x, int y, bool on, bool enabled) {
  const int d = Distance4(x, y);
  if (d > 4 * 81) return kTransparentColor;    // outside radius 9
  if (d > 4 * 64) return enabled ? 0x8C51 : 0xC618;  // the rim
  if (!on) return enabled ? 0xF7BE : 0xFFFF;
  if (d <= 4 * 9) return enabled ? 0x2373 : 0xA514;  // the dot
  return enabled ? 0x6EFF : 0xE73C;
}

// The w and h here must equal the size ToolbarFaceImage gives to Make16, or the right and bottom
// edges would fall in the wrong place.
uint16_t FacePixel(int x, int y, bool pressed) {
  const int w = 41, h = 36;
  const bool corner = (x == 0 || x == w - 1) && (y == 0 || y == h - 1);
  if (corner) return kTransparentColor;
  if (x == 0 || y == 0 || x == w - 1 || y == h - 1) return pressed ? 0x8410 : 0xB596;
  if (pressed) return y < h / 2 ? 0xC618 : 0xD69A;
  if (y < 3) return 0xFFFF;
  return y < h / 2 ? 0xF7BE : 0xE71C;
}

uint16_t ClosePixel(int x, int y, bool pressed) {
  if (x < 1 || x > 22 || y < 1 || y > 22) return kTransparentColor;
  if ((x == 1 || x == 22) && (y == 1 || y == 22)) return kTransparentColor;
  if (x == 1 || x == 22 || y == 1 || y == 22) return pressed ? 0x7800 : 0xA000;
  // A white cross, two pixels thick, from (7, 7) to (16, 16) and (16, 7) to (7, 16).
  const bool cross = x - y == 0 || x - y == 1 || x + y == 23 || x + y == 24;
  // The bounds end the diagonals at the cross's tips; without them the strokes would run on to the
  // rim.
  if (x >= 7 && x <= 16 && y >= 7 && y <= 16 && cross) return 0xFFFF;
  if (pressed) return 0xB945;
  return y < 12 ? 0xFB2C : 0xF986;
}

uint16_t SystemPixel(int x, int y) {
  if (x < 2 || x > 13 || y < 3 || y > 12) return kTransparentColor;
  if (y <= 5) return 0x2945;  // the window's title band
  if (x == 2 || x == 13 || y == 12) return 0x2945;
  return 0xFFFF;
}

// A 10 x 10 frame with a top edge two rows thick. Its inside is transparent, so whatever lies
// behind shows through, unlike the white inside of SystemPixel.
uint16_t MaximizePixel(int x, int y) {
  if (x < 3 || x > 12 || y < 3 || y > 12) return kTransparentColor;
  if (y <= 4 || x == 3 || x == 12 || y == 12) return 0x2945;
  return kTransparentColor;
}

uint16_t MinimizePixel(int x, int y) {
  return x >= 3 && x <= 12 && y >= 10 && y <= 12 ? 0x2945 : kTransparentColor;
}

// Three lines of two rows each: a mark two pixels wide, a transparent gap in column 4, then a bar
// of 11 pixels.
uint16_t ListPicturePixel(int x, int y) {
  const bool row = (y >= 3 && y <= 4) || (y >= 8 && y <= 9) || (y >= 13 && y <= 14);
  if (row && ((x >= 2 && x <= 3) || (x >= 5 && x <= 15))) return 0x5ACB;
  return kTransparentColor;
}

uint16_t GripPixel(int x, int y) {
  // Three diagonal ridges towards the bottom-right corner.
  const int s = x + y;
  // Pixels with equal x + y lie on one diagonal. In the 13 x 13 picture, 12 runs from (12, 0) to
  // (0, 12) and 20 only from (12, 8) to (8, 12); a white line follows each grey one on the
  // corner's side.
  if (s == 12 || s == 16 || s == 20) return 0x8410;
  if (s == 13 || s == 17 || s == 21) return 0xFFFF;
  return kTransparentColor;
}

// Seven columns fit in one byte, so each of the 11 rows is one byte with the leftmost pixel in the
// top bit. Rows 0 and 10 and column 0 stay empty.
Art MakeArrow() {
  Art art;
  art.bytes.assign(11, 0);
  for (int i = 0; i <= 8; ++i) {
    // The rows widen to the middle and shrink again: i = 0 and i = 8 set one pixel (0x40), i = 4
    // sets columns 1 to 5 (0x7C).
    const int last = 1 + (i < 8 - i ? i : 8 - i);
    for (int c = 1; c <= last; ++c) art.bytes[static_cast<size_t>(1 + i)] |= static_cast<uint8_t>(0x80 >> c);
  }
  art.bitmap.bits_per_pixel = 1;
  art.bitmap.width = 7;
  art.bitmap.height = 11;
  art.bitmap.transparent = 0x0000;
  art.bitmap.data = art.bytes.data();
  return art;
}

}  // namespace

// The indices are kind, on and enabled, and the table must keep that order: a disabled radio disc
// with its dot is marks[1][1][0]. The lambdas fix the state because Make16 passes only x and y.
const PegBitmap* OptionMarkImage(OptionMark kind, bool on, bool enabled) {
  static Art marks[2][2][2] = {
      {{Make16(24, 24, [](int x, int y) { return CheckPixel(x, y, false, false); }),
        Make16(24, 24, [](int x, int y) { return CheckPixel(x, y, false, true); })},
       {Make16(24, 24, [](int x, int y) { return CheckPixel(x, y, true, false); }),
        Make16(24, 24, [](int x, int y) { return CheckPixel(x, y, true, true); })}},
      {{Make16(24, 24, [](int x, int y) { return RadioPixel(x, y, false, false); }),
        Make16(24, 24, [](int x, int y) { return RadioPixel(x, y, false, true); })},
       {Make16(24, 24, [](int x, int y) { return RadioPixel(x, y, true, false); }),
        Make16(24, 24, [](int x, int y) { return RadioPixel(x, y, true, true); })}},
  };
  return &marks[kind == OptionMark::kRadio ? 1 : 0][on ? 1 : 0][enabled ? 1 : 0].bitmap;
}

const PegBitmap* ToolbarFaceImage(bool pressed) {
  static Art faces[2] = {Make16(41, 36, [](int x, int y) { return FacePixel(x, y, false); }),
                         Make16(41, 36, [](int x, int y) { return FacePixel(x, y, true); })};
  return &faces[pressed ? 1 : 0].bitmap;
}

const PegBitmap* CloseButtonImage(bool pressed) {
  static Art images[2] = {Make16(24, 24, [](int x, int y) { return ClosePixel(x, y, false); }),
                          Make16(24, 24, [](int x, int y) { return ClosePixel(x, y, true); })};
  return &images[pressed ? 1 : 0].bitmap;
}

PegBitmap* SystemMenuImage() {
  static Art art = Make16(16, 16, SystemPixel);
  return &art.bitmap;
}

PegBitmap* MaximizeImage() {
  static Art art = Make16(16, 16, MaximizePixel);
  return &art.bitmap;
}

PegBitmap* MinimizeImage() {
  static Art art = Make16(16, 16, MinimizePixel);
  return &art.bitmap;
}

// The pointer is not const because the caller sets the ink in the shared picture. That ink stays
// until somebody changes it, so each user must set its own before drawing.
PegBitmap* SubmenuArrowImage() {
  static Art art = MakeArrow();
  return &art.bitmap;
}

const PegBitmap* ListPictureImage() {
  static Art art = Make16(18, 18, ListPicturePixel);
  return &art.bitmap;
}

const PegBitmap* ResizeGripImage() {
  static Art art = Make16(13, 13, GripPixel);
  return &art.bitmap;
}

namespace {

// The corner pixels are transparent and the two next to each corner get a lighter shade than the
// face, which makes the square look rounded.
uint16_t ArrowFacePixel(int x, int y, bool pressed) {
  if (x < 1 || x > 22 || y < 1 || y > 22) return kTransparentColor;
  const bool corner_x = x == 1 || x == 22, corner_y = y == 1 || y == 22;
  if (corner_x && corner_y) return kTransparentColor;
  const bool beside = (corner_y && (x == 2 || x == 21)) || (corner_x && (y == 2 || y == 21));
  if (beside) return pressed ? 0xAD55 : 0xD69A;
  return pressed ? 0x5ACB : 0xAD55;
}

// Row (or column) r of a triangle whose tip is at r = 0 is 2 * (r / 2 + 1) wide, centred.
bool TriangleBit(int along, int across) {
  // With along from 0 to 7 the widths are 2, 2, 4, 4, 6, 6, 8, 8. For along = 5 the width is 6 and
  // first is 1, so across 1 to 6 is set.
  const int width = 2 * (along / 2 + 1);
  const int first = (8 - width) / 2;
  return across >= first && across < first + width;
}

Art MakeArrowGlyph(uint16_t arrow_id) {
  Art art;
  art.bytes.assign(8, 0);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      bool set = false;
      // One triangle serves all four directions: 7 minus the coordinate turns the tip to the
      // opposite side, and swapping x and y lays the triangle on its side.
      switch (arrow_id) {
        case 900: set = TriangleBit(y, x); break;
        case 901: set = TriangleBit(7 - y, x); break;
        case 902: set = TriangleBit(x, y); break;
        default: set = TriangleBit(7 - x, y); break;
      }
      // One byte per row, leftmost pixel in the top bit. The tip row of the up arrow sets x = 3
      // and 4, giving 0x18.
      if (set) art.bytes[static_cast<size_t>(y)] |= static_cast<uint8_t>(0x80 >> x);
    }
  }
  art.bitmap.bits_per_pixel = 1;
  art.bitmap.width = 8;
  art.bitmap.height = 8;
  art.bitmap.transparent = 0xFFFF;
  art.bitmap.data = art.bytes.data();
  return art;
}

}  // namespace

const PegBitmap* ScrollArrowFaceImage(bool pressed) {
  static Art faces[2] = {Make16(24, 24, [](int x, int y) { return ArrowFacePixel(x, y, false); }),
                         Make16(24, 24, [](int x, int y) { return ArrowFacePixel(x, y, true); })};
  return &faces[pressed ? 1 : 0].bitmap;
}

PegBitmap* ScrollArrowGlyph(uint16_t arrow_id) {
  static Art glyphs[4] = {MakeArrowGlyph(900), MakeArrowGlyph(901), MakeArrowGlyph(902), MakeArrowGlyph(903)};
  // An id outside 900 to 903 gets the up arrow, so the index never leaves the array.
  const int index = arrow_id >= 900 && arrow_id <= 903 ? arrow_id - 900 : 0;
  return &glyphs[index].bitmap;
}

namespace {

uint16_t ComboButtonPixel(int x, int y, bool pressed) {
  const int w = 25, h = 26;
  const bool right_corner = x == w - 1 && (y == 0 || y == h - 1);
  if (right_corner) return kTransparentColor;
  // Only the right side is rounded: its corner pixels are transparent, and the pixels diagonally
  // inside them, (23, 1) and (23, 24), take the edge colour to close the outline.
  if (x == 0 || y == 0 || x == w - 1 || y == h - 1 || (x == w - 2 && (y == 1 || y == h - 2)))
    return pressed ? (y == h - 1 ? 0x632D : 0x2C15) : 0x8410;
  if (!pressed) {
    if (y == 1) return 0xDEDB;
    if (x == 1) return 0xF7BE;
    if (x == w - 2) return 0xE73C;
    return 0xFFFF;
  }
  if (y == 1) return 0x9E5C;
  // Rows counted from the nearer inner edge. Row 1 has already returned, so the darker band is
  // rows 2 to 4 at the top and 21 to 24 at the bottom.
  const int from_edge = y < h / 2 ? y - 1 : h - 2 - y;
  return from_edge < 4 ? 0x457A : 0x66FF;
}

}  // namespace

const PegBitmap* ComboButtonImage(bool pressed) {
  static Art images[2] = {Make16(25, 26, [](int x, int y) { return ComboButtonPixel(x, y, false); }),
                          Make16(25, 26, [](int x, int y) { return ComboButtonPixel(x, y, true); })};
  return &images[pressed ? 1 : 0].bitmap;
}

namespace {

// The ids 1010 and 1011 return from the switch for every pixel of their 11 x 6 pictures: the up
// arrow grows from one pixel in row 0 to 11 in row 5, the down arrow shrinks the same way. Only
// the framed 24 x 24 squares go on below.
uint16_t SpinArrowPixel(uint16_t arrow_id, int x, int y) {
  constexpr uint16_t kBlack = 0x0000;
  switch (arrow_id) {
    case 1010: return (x >= 5 - y && x <= 5 + y) ? kBlack : kTransparentColor;
    case 1011: return (x >= y && x <= 10 - y) ? kBlack : kTransparentColor;
    default: break;
  }
  if (x <= 1 || y <= 1 || x >= 22 || y >= 22) return kBlack;
  if (y >= 6 && y <= 18) {
    const int k = y <= 12 ? y - 6 : 18 - y;  // rows 13 to 18 mirror rows 11 down to 6
    // The upright side stands at column 14 for left and column 9 for right. In row 12, k is 6, so
    // the left arrow reaches its tip at column 8 and the right one at column 15.
    const bool set = arrow_id == 1012 ? (x >= 14 - k && x <= 14) : (x >= 9 && x <= 9 + k);
    if (set) return kBlack;
  }
  return 0xFFFF;
}

uint16_t SpinFacePixel(int x, int y, bool pressed) {
  const int w = 32, h = 24;
  // Distance to the nearest border, 0 on the border itself. The pressed face uses it for rings:
  // one outer pixel, two of a second blue, then the middle.
  const int edge = std::min(std::min(x, y), std::min(w - 1 - x, h - 1 - y));
  if (pressed) return edge == 0 ? 0x0016 : edge < 3 ? 0x211C : 0x3A7F;
  if (y == h - 1) return 0xC618;
  if (x == 0) return 0xCE59;
  // The limit must match the length of kShade, which is indexed by row.
  if (y < 10) {
    static const uint16_t kShade[10] = {0xC618, 0xCE59, 0xD69A, 0xDEDB, 0xE71C, 0xE73C, 0xEF7D, 0xF7BE, 0xF7DF, 0xFFDF};
    return kShade[y];
  }
  return 0xFFFF;
}

}  // namespace

PegBitmap* SpinArrowImage(uint16_t arrow_id) {
  static Art images[4] = {
      Make16(11, 6, [](int x, int y) { return SpinArrowPixel(1010, x, y); }),
      Make16(11, 6, [](int x, int y) { return SpinArrowPixel(1011, x, y); }),
      Make16(24, 24, [](int x, int y) { return SpinArrowPixel(1012, x, y); }),
      Make16(24, 24, [](int x, int y) { return SpinArrowPixel(1013, x, y); }),
  };
  // Unknown ids get the up arrow. The first two pictures are 11 x 6 and the others 24 x 24, so the
  // size depends on the id.
  const int index = arrow_id >= 1010 && arrow_id <= 1013 ? arrow_id - 1010 : 0;
  return &images[index].bitmap;
}

PegBitmap* SpinFaceImage(bool pressed) {
  static Art images[2] = {Make16(32, 24, [](int x, int y) { return SpinFacePixel(x, y, false); }),
                          Make16(32, 24, [](int x, int y) { return SpinFacePixel(x, y, true); })};
  return &images[pressed ? 1 : 0].bitmap;
}

namespace {

uint16_t MenuClosePixel(int x, int y, MenuCloseFace face) {
  // The outermost ring and the rounded corners are transparent.
  if (x < 1 || x > 22 || y < 1 || y > 22) return kTransparentColor;
  // Together with the next test this cuts three pixels from each corner, at the top left (1, 1),
  // (1, 2) and (2, 1).
  if ((x == 1 || x == 22) && (y == 1 || y == 2 || y == 21 || y == 22)) return kTransparentColor;
  if ((y == 1 || y == 22) && (x == 2 || x == 21)) return kTransparentColor;
  // An X from (6, 6) to (17, 17) and (17, 6) to (6, 17), two pixels thick.
  const bool cross = x >= 6 && x <= 17 && y >= 6 && y <= 17 && (x - y == 0 || x - y == 1 || x + y == 23 || x + y == 24);
  const bool rim = x == 1 || x == 22 || y == 1 || y == 22;
  switch (face) {
    case MenuCloseFace::kHighlighted:
      if (cross) return 0x0000;
      return rim ? 0x03F8 : 0x063E;
    case MenuCloseFace::kDisabled:
      if (cross) return 0xDEDB;
      return rim ? 0xDEDB : 0xEF7D;
    case MenuCloseFace::kNormal:
    default:
      if (cross) return 0x8410;
      if (rim) return 0xA534;
      if (y <= 3) return 0xFFFF;
      return y > 19 ? 0xE71C : 0xF7BE;
  }
}

}  // namespace

const PegBitmap* MenuCloseImage(MenuCloseFace face) {
  static Art images[3] = {
      Make16(24, 24, [](int x, int y) { return MenuClosePixel(x, y, MenuCloseFace::kNormal); }),
      Make16(24, 24, [](int x, int y) { return MenuClosePixel(x, y, MenuCloseFace::kHighlighted); }),
      Make16(24, 24, [](int x, int y) { return MenuClosePixel(x, y, MenuCloseFace::kDisabled); }),
  };
  // The enumerator's value is the index, so the images must stand in the order of MenuCloseFace,
  // and a new face needs an entry here.
  return &images[static_cast<int>(face)].bitmap;
}

namespace {

uint16_t ColumnTabPixel(int x, int y, int h, bool current, bool mirrored) {
  // Flipping x within the 63 columns lets the rest describe only the tab that is rounded on the
  // left. No line is drawn at x = 62, which leaves that side open.
  if (mirrored) x = 62 - x;
  // Cuts a triangle of six pixels from each rounded corner: rows 0 to 2 at x = 0, rows 0 and 1 at
  // x = 1, row 0 at x = 2. The outline then follows the diagonal (0, 3), (1, 2), (2, 1).
  const bool corner = x < 3 && (y < 3 - x || y > h - 4 + x);
  if (corner) return kTransparentColor;
  if (x == 0 || y == 0 || y == h - 1 || (x < 3 && (y == 3 - x || y == h - 4 + x))) return 0x8410;
  if (current) return y < 4 ? 0xF7BE : 0xFFFF;
  return y < 4 ? 0xE71C : 0xEF7D;
}

}  // namespace

const PegBitmap* ColumnTabImage(bool current, int height, bool mirrored) {
  static Art images[8] = {
      Make16(63, 36, [](int x, int y) { return ColumnTabPixel(x, y, 36, false, false); }),
      Make16(63, 36, [](int x, int y) { return ColumnTabPixel(x, y, 36, true, false); }),
      Make16(63, 31, [](int x, int y) { return ColumnTabPixel(x, y, 31, false, false); }),
      Make16(63, 31, [](int x, int y) { return ColumnTabPixel(x, y, 31, true, false); }),
      Make16(63, 36, [](int x, int y) { return ColumnTabPixel(x, y, 36, false, true); }),
      Make16(63, 36, [](int x, int y) { return ColumnTabPixel(x, y, 36, true, true); }),
      Make16(63, 31, [](int x, int y) { return ColumnTabPixel(x, y, 31, false, true); }),
      Make16(63, 31, [](int x, int y) { return ColumnTabPixel(x, y, 31, true, true); }),
  };
  // Any height other than 36 selects the 31-row tab. A mirrored current tab of height 31 is 4 + 2
  // + 1 = 7, the last entry.
  const int index = (mirrored ? 4 : 0) + (height == 36 ? 0 : 2) + (current ? 1 : 0);
  return &images[index].bitmap;
}

namespace {

// The w and h must repeat the size given to Make16. The outermost pixels are drawn only when
// highlighted and are transparent otherwise.
uint16_t DropDownPixel(int x, int y, int w, int h, bool highlighted) {
  const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
  if (highlighted) {
    if (edge) return 0x2C15;
    return y < h / 2 ? 0x9E5C : 0x66FF;
  }
  if (edge) return kTransparentColor;
  if (y == 1) return 0xFFFF;
  return y < h / 2 ? 0xF7BE : 0xEF7D;
}

Art MakeDropDownArrow() {
  Art art;
  // Rows are padded to whole bytes: 17 pixels need (17 + 7) / 8 = 3 bytes, so the picture takes
  // 66.
  const int w = 17, h = 22, row = (w + 7) / 8;
  art.bytes.assign(static_cast<size_t>(row * h), 0);
  // A solid triangle pointing down: 17 pixels wide in row 8, one at row 16.
  for (int y = 8; y <= 16; ++y) {
    const int k = y - 8;
    // x / 8 picks the byte within the row and x % 8 the bit. Row 8, x = 16 is byte 26, bit 0x80.
    for (int x = k; x <= 16 - k; ++x) art.bytes[static_cast<size_t>(y * row + x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
  }
  art.bitmap.bits_per_pixel = 1;
  art.bitmap.width = static_cast<uint16_t>(w);
  art.bitmap.height = static_cast<uint16_t>(h);
  art.bitmap.transparent = 0x0000;
  art.bitmap.data = art.bytes.data();
  return art;
}

}  // namespace

const PegBitmap* DropDownBackground(DropDownPart part, bool highlighted) {
  static Art images[6] = {
      Make16(39, 36, [](int x, int y) { return DropDownPixel(x, y, 39, 36, false); }),
      Make16(39, 36, [](int x, int y) { return DropDownPixel(x, y, 39, 36, true); }),
      Make16(24, 36, [](int x, int y) { return DropDownPixel(x, y, 24, 36, false); }),
      Make16(24, 36, [](int x, int y) { return DropDownPixel(x, y, 24, 36, true); }),
      Make16(41, 36, [](int x, int y) { return DropDownPixel(x, y, 41, 36, false); }),
      Make16(41, 36, [](int x, int y) { return DropDownPixel(x, y, 41, 36, true); }),
  };
  // Two entries per part, in the order of DropDownPart: the highlighted arrow part is 1 * 2 + 1 =
  // 3.
  return &images[static_cast<int>(part) * 2 + (highlighted ? 1 : 0)].bitmap;
}

PegBitmap* DropDownArrowImage() {
  static Art art = MakeDropDownArrow();
  return &art.bitmap;
}

namespace {

// A sheet outline with three text lines inside, for the copy and paste faces.
bool SheetPixel(int x, int y, int left, int top, int right, int bottom, bool* inside) {
  *inside = x > left && x < right && y > top && y < bottom;
  if (x < left || x > right || y < top || y > bottom) return false;
  if (x == left || x == right || y == top || y == bottom) return true;
  // A text line falls on every third row below the top. The front copy sheet, rows 6 to 17, gets
  // rows 9, 12 and 15; the shorter paste sheet, rows 7 to 16, gets 10 and 13.
  return (y - top) % 3 == 0 && y < bottom - 1 && x > left + 1 && x < right - 1;
}

// Shapes are tested from front to back and the first hit decides the colour, so moving a test
// changes what covers what.
uint16_t EditButtonPixel(int x, int y, bool pressed, bool paste) {
  const bool rim = x == 0 || x == 31 || y == 0 || y == 20;
  if (rim) return pressed ? 0x2B12 : 0x8C51;
  const uint16_t face = pressed ? 0x45BC : 0xF7BE;
  const uint16_t ink = pressed ? 0xFFFF : 0x2104;
  bool inside = false;
  if (!paste) {
    // The front sheet over the back one, shifted down and right.
    if (SheetPixel(x, y, 13, 6, 22, 17, &inside)) return ink;
    // Keeps the front sheet opaque; without it the back sheet's lines would show through.
    if (inside) return face;
    if (SheetPixel(x, y, 9, 3, 18, 14, &inside)) return ink;
    return face;
  }
  // The clipboard's board with its clip at the top, a sheet on the board.
  if (SheetPixel(x, y, 13, 7, 20, 16, &inside)) return ink;
  if (inside) return pressed ? 0x45BC : 0xFFFF;
  // The clip comes before the board because it overlaps the board's top rows, 3 and 4, and stands
  // one row above it.
  if (y >= 2 && y <= 4 && x >= 13 && x <= 18) return ink;
  if (x >= 10 && x <= 21 && y >= 3 && y <= 18) {
    const bool edge = x == 10 || x == 21 || y == 3 || y == 18;
    return edge ? ink : (pressed ? 0x3B7A : 0xC5B0);
  }
  return face;
}

}  // namespace

const PegBitmap* CopyButtonImage(bool pressed) {
  static Art images[2] = {Make16(32, 21, [](int x, int y) { return EditButtonPixel(x, y, false, false); }),
                          Make16(32, 21, [](int x, int y) { return EditButtonPixel(x, y, true, false); })};
  return &images[pressed ? 1 : 0].bitmap;
}

const PegBitmap* PasteButtonImage(bool pressed) {
  static Art images[2] = {Make16(32, 21, [](int x, int y) { return EditButtonPixel(x, y, false, true); }),
                          Make16(32, 21, [](int x, int y) { return EditButtonPixel(x, y, true, true); })};
  return &images[pressed ? 1 : 0].bitmap;
}
