/*
 * Draws a short label into a one-bit picture and keeps it for later calls. ToolbarLabelPicture
 * looks the label up in a map and, on a miss, builds a Picture, whose constructor centres the
 * text, finds each character's glyph and sets its dots in a byte array. The bitmap handed out
 * points into that array, so both live in one heap object that the map owns and never drops.
 */
#include "framework/controls/toolbar_label_picture.h"

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "guikit/screen/peg_bitmap.h"

namespace {

// Glyphs of 3 x 5 dots, one row a digit of three bits (left dot 4). The
// small letters stand in the lower four rows (those with an ascender or a
// descender use the fifth), so that a label's letters are of one height.
struct Glyph {
  char c;
  uint8_t rows[5];
};
// A blank has no entry: FindGlyph answers null for it and its cell stays empty, as for any other
// character not listed.
constexpr Glyph kGlyphs[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 3, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 2, 2}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}},
    {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}}, {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}},
    {'G', {3, 4, 5, 5, 3}}, {'H', {5, 5, 7, 5, 5}}, {'I', {7, 2, 2, 2, 7}}, {'J', {1, 1, 1, 5, 2}},
    {'K', {5, 5, 6, 5, 5}}, {'L', {4, 4, 4, 4, 7}}, {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}},
    {'O', {2, 5, 5, 5, 2}}, {'P', {6, 5, 6, 4, 4}}, {'Q', {2, 5, 5, 6, 3}}, {'R', {6, 5, 6, 5, 5}},
    {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}}, {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}},
    {'W', {5, 5, 7, 7, 5}}, {'X', {5, 5, 2, 5, 5}}, {'Y', {5, 5, 2, 2, 2}}, {'Z', {7, 1, 2, 4, 7}},
    {'a', {0, 3, 5, 5, 3}}, {'b', {4, 6, 5, 5, 6}}, {'c', {0, 3, 4, 4, 3}}, {'d', {1, 3, 5, 5, 3}},
    {'e', {0, 2, 5, 6, 3}}, {'f', {1, 2, 7, 2, 2}}, {'g', {0, 3, 5, 3, 6}}, {'h', {4, 4, 6, 5, 5}},
    {'i', {2, 0, 2, 2, 2}}, {'j', {1, 0, 1, 5, 2}}, {'k', {4, 5, 6, 6, 5}}, {'l', {2, 2, 2, 2, 1}},
    {'m', {0, 6, 7, 5, 5}}, {'n', {0, 6, 5, 5, 5}}, {'o', {0, 2, 5, 5, 2}}, {'p', {0, 6, 5, 6, 4}},
    {'q', {0, 3, 5, 3, 1}}, {'r', {0, 3, 4, 4, 4}}, {'s', {0, 3, 4, 1, 6}}, {'t', {2, 7, 2, 2, 1}},
    {'u', {0, 5, 5, 5, 7}}, {'v', {0, 5, 5, 5, 2}}, {'w', {0, 5, 5, 7, 7}}, {'x', {0, 5, 2, 2, 5}},
    {'y', {0, 5, 5, 3, 6}}, {'z', {0, 7, 1, 2, 7}},
    {'.', {0, 0, 0, 0, 2}}, {'=', {0, 7, 0, 7, 0}}, {'+', {0, 2, 7, 2, 0}}, {'-', {0, 0, 7, 0, 0}},
    {'<', {1, 2, 4, 2, 1}}, {'>', {4, 2, 1, 2, 4}}, {'*', {0, 5, 2, 5, 0}}, {'!', {2, 2, 2, 0, 2}},
    {'"', {5, 5, 0, 0, 0}}, {'#', {5, 7, 5, 7, 5}}, {'$', {3, 6, 2, 3, 6}}, {'%', {5, 1, 2, 4, 5}},
    {'&', {2, 5, 2, 5, 3}}, {'\'', {2, 2, 0, 0, 0}}, {'(', {1, 2, 2, 2, 1}}, {')', {4, 2, 2, 2, 4}},
    {',', {0, 0, 0, 2, 4}}, {'/', {1, 1, 2, 4, 4}}, {':', {0, 2, 0, 2, 0}}, {';', {0, 2, 0, 2, 4}},
    {'?', {7, 1, 2, 0, 2}}, {'@', {7, 5, 7, 4, 3}}, {'[', {6, 4, 4, 4, 6}}, {'\\', {4, 4, 2, 1, 1}},
    {']', {3, 1, 1, 1, 3}}, {'^', {2, 5, 0, 0, 0}}, {'_', {0, 0, 0, 0, 7}}, {'`', {4, 2, 0, 0, 0}},
    {'{', {3, 2, 6, 2, 3}}, {'|', {2, 2, 2, 2, 2}}, {'}', {6, 2, 3, 2, 6}}, {'~', {0, 3, 6, 0, 0}},
};

// Dots are drawn 2 x 2 pixels, glyphs 8 pixels apart, on a 32 x 14 picture.
constexpr int kScale = 2;
// Three dots and a gap of one, each two pixels wide, make 8, so four glyphs just fill the 32
// pixels.
constexpr int kAdvance = 4 * kScale;
constexpr int kWidth = 32;
constexpr int kHeight = 14;
constexpr int kRowBytes = kWidth / 8;

const Glyph* FindGlyph(char c) {
  for (const Glyph& g : kGlyphs) {
    if (g.c == c) return &g;
  }
  return nullptr;
}

// bitmap.data points at this object's own bytes, so a Picture must not be copied or moved: the
// copy would still refer to the old array.
struct Picture {
  uint8_t bytes[kRowBytes * kHeight] = {};
  PegBitmap bitmap;

  explicit Picture(const char* label) {
    // Characters after the fourth are not drawn.
    const size_t n = std::min<size_t>(std::strlen(label), 4);
    // The gap after the last glyph is not counted. Four characters give a width of 30 and start at
    // 1; two give 14 and start at 9. An empty label gives -2, which does no harm because the loop
    // does not run.
    const int textWidth = static_cast<int>(n) * kAdvance - kScale;
    const int left = (kWidth - textWidth) / 2;
    const int top = (kHeight - 5 * kScale) / 2;
    for (size_t i = 0; i < n; ++i) {
      const Glyph* g = FindGlyph(label[i]);
      if (g == nullptr) continue;
      // Column 0 tests the bit worth 4, so a row value of 6 sets the left and middle dots.
      for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
          if ((g->rows[row] >> (2 - col)) & 1) Dot(left + static_cast<int>(i) * kAdvance + col * kScale, top + row * kScale);
    }
    bitmap.bits_per_pixel = 1;
    bitmap.width = kWidth;
    bitmap.height = kHeight;
    bitmap.transparent = 0x0000;
    bitmap.data = bytes;
  }

  // The highest bit of a byte is its leftmost pixel: x = 9 falls in byte 1 with mask 0x40. Pixels
  // outside the picture are skipped.
  void Dot(int x, int y) {
    for (int dy = 0; dy < kScale; ++dy)
      for (int dx = 0; dx < kScale; ++dx) {
        const int px = x + dx, py = y + dy;
        if (px >= 0 && px < kWidth && py >= 0 && py < kHeight)
          bytes[py * kRowBytes + px / 8] |= static_cast<uint8_t>(0x80 >> (px % 8));
      }
  }
};

}  // namespace

PegBitmap* ToolbarLabelPicture(const char* label) {
  static std::map<std::string, std::unique_ptr<Picture>> pictures;
  // The whole label is the key, so two labels that differ only after the fourth character get
  // separate, equal-looking pictures. Null shares the entry of the empty label. A new slot starts
  // out null and is filled below.
  std::unique_ptr<Picture>& slot = pictures[label != nullptr ? label : ""];
  if (!slot) slot = std::make_unique<Picture>(label != nullptr ? label : "");
  return &slot->bitmap;
}
