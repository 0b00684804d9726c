/*
 * Draws the measurement icons in code and builds drop-down buttons from them. CreateCodeButtonFor
 * turns a zero-ended code list into an item table, taking each picture from CodeIcon, which on
 * first request runs DrawIcon on a fresh Raster and stores the bits. Icons and item tables stay in
 * static maps that are never freed, because bitmaps and buttons refer to them by raw pointer.
 * CodeButtonRect is read when a button is created, so it has to be set before that.
 */
#include "geometry/selection/code_button.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "framework/controls/qv_drop_down_button.h"
#include "geometry/selection/generated/selection_tables.h"
#include "guikit/screen/peg_bitmap.h"

namespace geomsel {
namespace {

// Rows are padded to whole bytes: (29 + 7) / 8 = 4 bytes, so the last 3 bits of each row are
// unused and an icon takes 4 * 24 = 96 bytes.
constexpr int kStride = (kCodeIconWidth + 7) / 8;

// A one-bit drawing surface of an icon.
class Raster {
 public:
  // Points outside the icon are dropped, so the shapes need no clipping of their own. The leftmost
  // pixel of a byte is its highest bit: (10, 2) sets mask 0x20 in byte 2 * 4 + 1 = 9.
  void Set(int x, int y) {
    if (x < 0 || y < 0 || x >= kCodeIconWidth || y >= kCodeIconHeight) return;
    bits_[static_cast<size_t>(y * kStride + x / 8)] |= static_cast<uint8_t>(0x80 >> (x & 7));
  }
  // Bresenham's line with dy kept negative, both ends drawn, in any direction; equal ends give a
  // single pixel. From (0,0) to (4,2) it sets (0,0), (1,1), (2,1), (3,2), (4,2).
  void Line(int x0, int y0, int x1, int y1) {
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    for (int err = dx + dy;;) {
      Set(x0, y0);
      if (x0 == x1 && y0 == y1) break;
      // The doubled error is taken once, so both tests judge the same state and one pass may step
      // in x and y together.
      const int e2 = 2 * err;
      if (e2 >= dy) err += dy, x0 += sx;
      if (e2 <= dx) err += dx, y0 += sy;
    }
  }
  void Box(int x0, int y0, int x1, int y1) {
    Line(x0, y0, x1, y0);
    Line(x1, y0, x1, y1);
    Line(x1, y1, x0, y1);
    Line(x0, y1, x0, y0);
  }
  void Circle(int cx, int cy, int r) {
    // Walks one eighth of the circle, from the top to the diagonal, and mirrors each point eight
    // ways. For r = 9, d runs -8, -5, 0, so y stays 9 for x = 0, 1, 2 and then falls to 8.
    for (int x = 0, y = r, d = 1 - r; x <= y; ++x) {
      for (int sx : {-1, 1})
        for (int sy : {-1, 1}) {
          Set(cx + sx * x, cy + sy * y);
          Set(cx + sx * y, cy + sy * x);
        }
      if (d < 0) d += 2 * x + 3;
      else d += 2 * (x - y--) + 5;
    }
  }
  // A character of the 3 x 5 lettering at (x, y), its top left.
  void Glyph(char c, int x, int y) {
    static const std::map<char, const char*> kGlyphs = {
        {'(', ".#.#..#..#...#"}, {')', "#...#..#..#.#."}, {',', "..........#.#.."},
        {'x', "...#.#.#.#.#"},    {'y', "...#.#.#..#.#.."}, {'=', "...###...###..."},
        {'a', "...##..####.###"}, {'+', "....#.###.#...."}, {'b', "#..#..##.#.###."},
        {'A', ".#.#.####.##.#"},
    };
    auto found = kGlyphs.find(c);
    if (found == kGlyphs.end()) return;
    const char* rows = found->second;
    // Cells run row by row, three to a row: index 7 is column 1 of row 2. The loop also stops at
    // the terminator, so a pattern may omit trailing blank cells.
    for (int i = 0; rows[i] != 0 && i < 15; ++i)
      if (rows[i] == '#') Set(x + i % 3, y + i / 3);
  }
  void Text(const char* text, int x, int y) {
    // Each character advances 4 pixels, 3 for the glyph and 1 for the gap, even when Glyph knows
    // no pattern for it.
    for (; *text != 0; ++text, x += 4) Glyph(*text, x, y);
  }
  void Pencil(int x, int y) {
    Line(x, y + 8, x + 8, y);
    Line(x + 1, y + 9, x + 9, y + 1);
    Line(x + 8, y, x + 9, y + 1);
  }
  void Triangle() {
    Line(4, 20, 24, 20);
    Line(24, 20, 14, 3);
    Line(14, 3, 4, 20);
  }
  std::vector<uint8_t> bits_ = std::vector<uint8_t>(static_cast<size_t>(kStride * kCodeIconHeight), 0);
};

// An unknown code draws nothing, which CodeIcon reads as having no icon. The polygon flag changes
// one picture only; another that depended on it would need its own key in CodeIcon too.
void DrawIcon(uint16_t code, bool polygon, Raster& r) {
  switch (code) {
    case kLengthCode:  // an arrow between two bars
      r.Line(3, 6, 3, 18), r.Line(25, 6, 25, 18), r.Line(5, 12, 23, 12);
      r.Line(5, 12, 8, 9), r.Line(5, 12, 8, 15), r.Line(23, 12, 20, 9), r.Line(23, 12, 20, 15);
      break;
    case kDirectionCode:  // axes with a line and a small rise triangle
      r.Line(3, 21, 26, 21), r.Line(3, 21, 3, 2), r.Line(6, 19, 24, 5), r.Line(12, 14, 18, 14), r.Line(18, 14, 18, 9);
      break;
    case kSlopeCode:  // a rising line with an arrow
      r.Line(4, 20, 24, 4), r.Line(24, 4, 18, 5), r.Line(24, 4, 23, 10);
      break;
    case kEquationCode:  // y=ax+b
      r.Text("y=ax+b", 2, 9);
      break;
    case kNameCode:  // a letter with a pencil
      r.Glyph('A', 5, 9), r.Pencil(14, 7);
      break;
    case kSliderCode:  // a slider
      r.Line(3, 12, 25, 12), r.Box(11, 7, 15, 17);
      break;
    case kRadiusCode:  // a circle with a radius
      r.Circle(14, 12, 9), r.Line(14, 12, 23, 12);
      break;
    case kCircumferenceCode:  // a triangle for polygons, a circle else
      if (polygon) r.Triangle();
      else r.Circle(14, 12, 9);
      break;
    case kAreaCode:  // a hatched triangle
      r.Triangle();
      // Vertical hatches from the base up to the slanted sides, which rise 17 pixels over 10. At x
      // = 7 the top is 20 - 3 * 17 / 10 = 15; at x = 16 it is 3 + 2 * 17 / 10 = 6.
      for (int x = 7; x < 23; x += 3) r.Line(x, 20, x, x <= 14 ? 20 - (x - 4) * 17 / 10 : 3 + (x - 14) * 17 / 10);
      break;
    case kTextCode:
    case kDefinitionCode:  // a framed letter with a pencil
      r.Box(2, 5, 12, 19), r.Glyph('A', 6, 10), r.Pencil(16, 7);
      break;
    case kTangencyCode:  // a line touching a curve
      r.Circle(14, 15, 7), r.Line(3, 8, 25, 8);
      break;
    case kOnObjectCode:  // a dot on a curve
      r.Circle(14, 15, 8);
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) r.Set(14 + dx, 7 + dy);
      break;
    case kAngleCode:  // an angle with an arc
      r.Line(4, 20, 26, 20), r.Line(4, 20, 20, 4), r.Line(14, 20, 13, 16), r.Line(13, 16, 11, 13);
      break;
    case kSupplementaryAngleCode:  // an angle with a turning arrow
      r.Line(4, 20, 26, 20), r.Line(4, 20, 20, 4), r.Line(14, 20, 11, 13), r.Line(11, 13, 9, 14), r.Line(11, 13, 12, 15);
      break;
    case kCongruenceCode:  // a triangle with two marked sides
      r.Triangle(), r.Line(7, 10, 10, 12), r.Line(18, 12, 21, 10);
      break;
    case kTransformationCode:  // a framed matrix
      r.Line(5, 4, 5, 20), r.Line(5, 4, 7, 4), r.Line(5, 20, 7, 20), r.Line(23, 4, 23, 20), r.Line(21, 4, 23, 4);
      r.Line(21, 20, 23, 20), r.Text("ab", 9, 6), r.Text("ab", 9, 14);
      break;
    case kRotationCode:  // a circle with a turning arrow
      r.Circle(14, 12, 8), r.Line(22, 12, 20, 9), r.Line(22, 12, 25, 10);
      break;
    case kDilationCode:  // two squares of different size
      r.Box(3, 13, 9, 19), r.Box(12, 4, 25, 19);
      break;
    case kCoordinatesCode:  // (x,y)
      r.Text("(x,y)", 4, 9);
      break;
    case kExpressionCode:  // a calculation over values
      r.Text("a+b=", 6, 9);
      break;
    default:
      break;
  }
}

// The bitmap's data points into bits, so the vector must not be resized once linked, and a copied
// Icon would still point at the first one's bits.
struct Icon {
  std::vector<uint8_t> bits;
  PegBitmap bitmap;
};

}  // namespace

PegRect& CodeButtonRect() {
  static PegRect rect{};
  return rect;
}

const PegBitmap* CodeIcon(uint16_t code, bool polygon) {
  static auto* icons = new std::map<uint32_t, std::unique_ptr<Icon>>();
  // Codes fill 16 bits, leaving bit 16 free for the polygon form: 2060 (0x80C) becomes 0x1080C.
  // Other codes ignore the flag and share one icon.
  const uint32_t key = code | (polygon && code == kCircumferenceCode ? 0x10000u : 0u);
  auto found = icons->find(key);
  if (found != icons->end()) return &found->second->bitmap;
  Raster r;
  DrawIcon(code, polygon, r);
  bool drawn = false;
  for (uint8_t b : r.bits_) drawn = drawn || b != 0;
  // A blank result is not stored, so a code without an icon is drawn again on each request.
  if (!drawn) return nullptr;
  auto icon = std::make_unique<Icon>();
  icon->bits = r.bits_;
  icon->bitmap.bits_per_pixel = 1;
  icon->bitmap.width = kCodeIconWidth;
  icon->bitmap.height = kCodeIconHeight;
  icon->bitmap.transparent = 0;  // black ink
  icon->bitmap.data = icon->bits.data();
  // Taken before the move below, which empties the local pointer but leaves the Icon where it is.
  PegBitmap* bitmap = &icon->bitmap;
  (*icons)[key] = std::move(icon);
  return bitmap;
}

const uint16_t* CodeButtonItemsOfKind(uint32_t kind) {
  // An unknown kind gets a list holding just the end mark, so a caller can loop over the result
  // without a null test.
  static const uint16_t kNone[1] = {0};
  for (const SelectionKindRow& row : kSelectionKinds)
    if (row.kind == kind) return row.items;
  return kNone;
}

QVDropDownButton* CreateCodeButtonFor(const uint16_t* codes, bool polygon) {
  if (codes == nullptr || codes[0] == 0) return nullptr;
  // The button keeps the item table: one table per list of codes, kept.
  static auto* tables = new std::map<std::vector<uint32_t>, std::vector<QVDropDownItem>>();
  std::vector<uint32_t> key;
  // Here the flag marks each code, unlike in CodeIcon, so polygon and other buttons never share an
  // item table.
  for (const uint16_t* c = codes; *c != 0; ++c) key.push_back(*c | (polygon ? 0x10000u : 0u));
  std::vector<QVDropDownItem>& items = (*tables)[key];
  // Empty means newly inserted, since a finished table holds at least its end item. Once filled it
  // is not changed, which keeps items.data() valid for the buttons using it; map entries do not
  // move on later inserts.
  if (items.empty()) {
    // A code without an icon still gets an item, with a null picture.
    for (const uint16_t* c = codes; *c != 0; ++c)
      items.push_back({const_cast<PegBitmap*>(CodeIcon(*c, polygon)), *c});
    items.push_back({nullptr, 0});
  }
  PegRect rect = CodeButtonRect();
  return new QVDropDownButton(rect, items.data(), 1, 1, 1, 0x8000);
}

}  // namespace geomsel
