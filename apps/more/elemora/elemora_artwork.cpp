/*
 * Builds the pictures Elemora draws with, in memory and on first request, and hands out pointers
 * to them. Tool-bar icons are packed from text drawings into one-bit bitmaps; table images are
 * painted as 16-bit pixels from the numbers in kGeometry and the element grid. Both lookups go
 * through a function-local static map whose entries own the pixel memory, so a pointer or
 * reference once handed out stays valid. The table window places its cells with the same
 * LayoutGeometry and FBlockGap, so a change to either moves pictures, hit areas and symbols
 * together.
 */
#include "apps/more/elemora/elemora_artwork.h"

#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "apps/more/elemora/element_data.h"
#include "apps/more/elemora/elemora_ids.h"
#include "guikit/screen/peg_bitmap.h"

namespace elemora {

namespace {

constexpr int kIconWidth = 16;
constexpr int kIconHeight = 12;

// Each icon as 12 rows of 16 dots ('#' ink).
struct IconArt {
  Icon icon;
  const char* rows[kIconHeight];
};

// Every row string has to be 16 characters long, since IconPicture reads columns 0 to 15 without
// looking for the string's end.
constexpr IconArt kIconArt[] = {
    {Icon::kTable, {"#..............#", "##..........####", "##..........####", "################",
                    "################", "##.#############", "##.#############", "................",
                    "...#############", "...#############", "................", "................"}},
    {Icon::kConstants, {"................", ".##.............", "..#.............", "..#.###.........",
                        "..##...#........", "..#....#..#.#.#.", "..#....#........", "..#....#..#.#.#.",
                        "................", "................", "................", "................"}},
    {Icon::kDetail, {"################", "#......#.......#", "#.####.#.#####.#", "#.#..#.#.......#",
                     "#.####.#.####..#", "#......#.......#", "########.#####.#", "#..............#",
                     "#.###########..#", "#..............#", "#.#########....#", "################"}},
    {Icon::kNormal, {"................", "................", "...##..##..##...", "...##..##..##...",
                     "................", "...##..##..##...", "...##..##..##...", "................",
                     "...##..##..##...", "...##..##..##...", "................", "................"}},
    {Icon::kLarge, {"................", ".#####..#####...", ".#####..#####...", ".#####..#####...",
                    ".#####..#####...", "................", ".#####..#####...", ".#####..#####...",
                    ".#####..#####...", ".#####..#####...", "................", "................"}},
    {Icon::kSearch, {"....####........", "...#....#.......", "..#......#......", "..#......#......",
                     "..#......#......", "...#....#.......", "....#####.......", "........###.....",
                     ".........###....", "..........###...", "...........##...", "................"}},
    {Icon::kStore, {"......##........", "......##........", "......##........", "......##........",
                    "...########.....", "....######......", ".....####.......", "......##........",
                    "..############..", "..#..........#..", "..############..", "................"}},
    {Icon::kPrevious, {"................", "........##......", ".......###......", "......####......",
                       ".....#####......", "....######......", ".....#####......", "......####......",
                       ".......###......", "........##......", "................", "................"}},
    {Icon::kNext, {"................", "......##........", "......###.......", "......####......",
                   "......#####.....", "......######....", "......#####.....", "......####......",
                   "......###.......", "......##........", "................", "................"}},
    {Icon::kTransition, {"................", "................", "................", "..#.#.#.#.#.#...",
                         "..###########...", "..###########...", "..###########...", "................",
                         "................", "................", "................", "................"}},
    {Icon::kNoble, {".............##.", ".............##.", ".............##.", ".............##.",
                    ".............##.", ".............##.", ".............##.", "................",
                    "................", "................", "................", "................"}},
    {Icon::kAlkali, {"................", "##..............", "##..............", "##..............",
                     "##..............", "##..............", "##..............", "................",
                     "................", "................", "................", "................"}},
    {Icon::kAlkalineEarth, {"................", "..##............", "..##............", "..##............",
                            "..##............", "..##............", "..##............", "................",
                            "................", "................", "................", "................"}},
    {Icon::kRareEarth, {"................", "................", "................", "................",
                        "................", "................", "................", "................",
                        "...#############", "...#############", "................", "................"}},
    {Icon::kHalogen, {"................", "...........##...", "...........##...", "...........##...",
                      "...........##...", "...........##...", "...........##...", "................",
                      "................", "................", "................", "................"}},
    {Icon::kSortNumber, {"................", "..#...###..###..", ".##.....#....#..", "..#...###..###..",
                         "..#...#......#..", ".###..###..###..", "................", "................",
                         "................", "................", "................", "................"}},
    {Icon::kSortSymbol, {"................", "...###..........", "..#.....#.......", "...##...........",
                         ".....#..#.#.....", "..###...#.#.....", "........###.....", "................",
                         "................", "................", "................", "................"}},
    {Icon::kSortName, {"................", "..#..#...##.....", "..##.#..#..#....", "..#.##..####....",
                       "..#..#..#..#....", "..#..#..#..#....", "................", "................",
                       "................", "................", "................", "................"}},
    {Icon::kSortWeight, {"................", ".......##.......", "..############..", "..#....##....#..",
                         ".###...##...###.", ".###...##...###.", ".......##.......", "....########....",
                         "................", "................", "................", "................"}},
    {Icon::kVariableList, {"................", ".############...", ".#..........#...", ".#.###.####.#...",
                           ".#..........#...", ".#.###.###..#...", ".#..........#...", ".#.###.#####.#..",
                           ".############...", "................", "................", "................"}},
};

// bitmap.data points into bytes of the same object, so a store must stay where it was made; a
// copy's data pointer would still lead to the old bytes.
struct IconPictureStore {
  uint8_t bytes[kIconHeight * 2] = {};
  PegBitmap bitmap;
};

}  // namespace

// The first request for an icon packs its drawing and later ones return the same bitmap, which the
// map owns and callers must not delete. An icon with no entry in kIconArt gives a picture without
// a single dot, not null.
PegBitmap* IconPicture(Icon icon) {
  static std::map<Icon, std::unique_ptr<IconPictureStore>> made;
  auto& slot = made[icon];
  if (slot == nullptr) {
    slot = std::make_unique<IconPictureStore>();
    for (const IconArt& art : kIconArt) {
      if (art.icon != icon) continue;
      // Two bytes a row, leftmost dot in the highest bit: a '#' at x = 9, y = 1 goes to byte 1 * 2
      // + 9 / 8 = 3 with mask 0x80 >> 1 = 0x40.
      for (int y = 0; y < kIconHeight; ++y)
        for (int x = 0; x < kIconWidth; ++x)
          if (art.rows[y][x] == '#') slot->bytes[y * 2 + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
    slot->bitmap.bits_per_pixel = 1;
    slot->bitmap.width = kIconWidth;
    slot->bitmap.height = kIconHeight;
    slot->bitmap.transparent = 0x0000;
    slot->bitmap.data = slot->bytes;
  }
  return &slot->bitmap;
}

namespace {

// Indexed by the value of Layout, so the rows keep the enum's order. In the first row a cell
// covers 8 to 22 by 15 to 31, both ends included, and repeats every 17 and 19 pixels, which leaves
// two pixels between neighbours.
constexpr LayoutGeometry kGeometry[3] = {
    // normal portrait
    {8, 15, 22, 31, 17, 19, 0, 0, 312, 209, 70, 16, 3, 191, 17, 205, 0, 0},
    // normal landscape
    {10, 15, 34, 31, 27, 19, 8, 13, 486, 204, 133, 3, 0, 184, 14, 198, 8, 13},
    // large
    {18, 17, 63, 46, 48, 32, 16, 15, 864, 313, 127, 9, 0, 294, 16, 310, 16, 15},
};

// Cell fills by class message.
uint16_t ClassColour(uint32_t class_id) {
  // Any class id other than the two named takes the default colour, so a further class needs its
  // own case to be told apart.
  switch (class_id) {
    case 3091: return 0xCF3F;  // non-metal: pale blue
    case 3092: return 0xFF18;  // metal: pale orange
    default: return 0xD7D9;    // transition metal: pale green
  }
}

// A 16-bit picture together with the PegBitmap that describes it. bitmap.data is taken from pixels
// once, in the constructor, so pixels must not be resized later and an Image must not be copied.
struct Image {
  PegBitmap bitmap;
  std::vector<uint16_t> pixels;

  Image(int16_t width, int16_t height, uint16_t fill, uint32_t transparent) {
    pixels.assign(static_cast<size_t>(width) * height, fill);
    bitmap.flags = kBitmapCapture;
    bitmap.bits_per_pixel = 16;
    bitmap.width = static_cast<uint16_t>(width);
    bitmap.height = static_cast<uint16_t>(height);
    bitmap.transparent = transparent;
    bitmap.data = reinterpret_cast<uint8_t*>(pixels.data());
  }
  // All four bounds are inclusive. Each pixel is tested against the picture's size, so a rectangle
  // that overhangs an edge is cut instead of writing outside the buffer, and reversed bounds paint
  // nothing.
  void Fill(int left, int top, int right, int bottom, uint16_t colour) {
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x)
        if (x >= 0 && y >= 0 && x < bitmap.width && y < bitmap.height)
          pixels[static_cast<size_t>(y) * bitmap.width + x] = colour;
  }
  // The border is one pixel thick and lies inside the given bounds. The interior keeps its colour,
  // which for the overlay is the transparent one.
  void Frame(int left, int top, int right, int bottom, uint16_t colour) {
    Fill(left, top, right, top, colour);
    Fill(left, bottom, right, bottom, colour);
    Fill(left, top, left, bottom, colour);
    Fill(right, top, right, bottom, colour);
  }
};

// table holds plain pointers into the images owned beside it. Its strip pointers start out null
// and stay so for a layout without headers, which the table window tests before drawing them.
struct LayoutImages {
  std::unique_ptr<Image> background, overlay, top, left, corner;
  TableImages table{};
};

}  // namespace

const LayoutGeometry& GeometryOf(Layout layout) { return kGeometry[static_cast<int>(layout)]; }

// Added to each row from 7 on, so the last two rows shift as one block. In normal portrait row 7
// starts 15 + 7 * 19 + 4 = 152 pixels below the window's scrolled top.
int16_t FBlockGap(bool landscape) { return landscape ? 7 : 4; }

const TableImages& ImagesOf(Layout layout, bool landscape) {
  static std::map<int, std::unique_ptr<LayoutImages>> made;
  // The large layout has a different f-block gap in each orientation, so orientation is part of
  // the key: large gives 2 * 2 + 0 = 4 in portrait and 5 in landscape, and both sets are kept.
  const int key = static_cast<int>(layout) * 2 + (landscape ? 1 : 0);
  auto& slot = made[key];
  if (slot != nullptr) return slot->table;
  slot = std::make_unique<LayoutImages>();
  const LayoutGeometry& g = GeometryOf(layout);
  // The portrait background is drawn over with 0x0000 as its transparent colour.
  const uint32_t see_through = layout == Layout::kNormalPortrait ? 0x0000 : kTransparentColor;
  // In the large layout each of these two pictures takes 864 * 313 * 2 = 540,864 bytes.
  slot->background = std::make_unique<Image>(g.image_width, g.image_height, kWindowBackground, see_through);
  slot->overlay = std::make_unique<Image>(g.image_width, g.image_height, kTransparentColor, kTransparentColor);
  // Cells in image coordinates: the cell rectangle less the origin and the one-pixel inset.
  for (int row = 0; row < kGridRows; ++row) {
    for (int column = 0; column < kGridColumns; ++column) {
      const uint16_t z = HitGridAt(column, row);
      // Grid places without an element stay unpainted, and so do rows 5 and 6 of column 2,
      // whatever HitGridAt gives there. The table window skips the same places when it writes the
      // symbols, so the two conditions have to agree.
      if (z == kNoElement || (column == 2 && (row == 5 || row == 6))) continue;
      const int gap = row >= 7 ? FBlockGap(landscape) : 0;
      // The window draws the picture one pixel plus the origin in from its corner, so both are
      // taken off here. Normal landscape, column 1: left = 10 + 27 - 1 - 8 = 28, and 28 + 1 + 8 =
      // 37 is the x that CellRect gives.
      const int left = g.cell_left + column * g.column_step - 1 - g.origin_x;
      const int top = g.cell_top + row * g.row_step + gap - 1 - g.origin_y;
      const int right = g.cell_right + column * g.column_step - 1 - g.origin_x;
      const int bottom = g.cell_bottom + row * g.row_step + gap - 1 - g.origin_y;
      // Fill and border go to separate pictures so that the window can draw the series outline and
      // the cursor between them and still have the borders on top.
      slot->background->Fill(left, top, right, bottom, ClassColour(GetElement(z).class_id));
      slot->overlay->Frame(left, top, right, bottom, 0x8410);
    }
  }
  slot->table.background = &slot->background->bitmap;
  slot->table.overlay = &slot->overlay->bitmap;
  if (g.header_width > 0) {
    // Column and row marks on the strips that stay in view while the table scrolls.
    slot->top = std::make_unique<Image>(g.image_width, g.header_height, 0xDEFB, kTransparentColor);
    slot->left = std::make_unique<Image>(g.header_width, g.image_height, 0xDEFB, kTransparentColor);
    slot->corner = std::make_unique<Image>(g.header_width, g.header_height, 0xC618, kTransparentColor);
    for (int column = 0; column < kGridColumns; ++column) {
      const int mid = (g.cell_left + g.cell_right) / 2 + column * g.column_step - 1 - g.origin_x - g.header_width;
      slot->top->Fill(mid - 1, g.header_height / 3, mid + 1, g.header_height - 3, 0x8410);
    }
    for (int row = 0; row < kGridRows; ++row) {
      const int gap = row >= 7 ? FBlockGap(landscape) : 0;
      const int mid = (g.cell_top + g.cell_bottom) / 2 + row * g.row_step + gap - 1 - g.origin_y - g.header_height;
      slot->left->Fill(g.header_width / 3, mid - 1, g.header_width - 3, mid + 1, 0x8410);
    }
    slot->table.top_strip = &slot->top->bitmap;
    slot->table.left_strip = &slot->left->bitmap;
    slot->table.corner = &slot->corner->bitmap;
  }
  return slot->table;
}

}  // namespace elemora
