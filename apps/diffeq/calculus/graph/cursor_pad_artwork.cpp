/*
 * Paints the pad's disc and its buttons pixel by pixel into 16-bit buffers and hands out pointers
 * to the finished bitmaps. Each picture is made on first request, and later calls return the same
 * pointer, so callers must not free it.
 */
#include "apps/diffeq/calculus/graph/cursor_pad_artwork.h"

#include <cstdlib>
#include <vector>

#include "guikit/screen/peg_bitmap.h"

namespace diffcalc {

namespace {

constexpr uint16_t kClear = 0x0410;
constexpr uint16_t kPadFace = 0xCE79, kPadEdge = 0x8410;
constexpr uint16_t kButtonFace = 0xEF7D, kButtonPressed = 0x4A69, kGlyph = 0x2104, kGlyphPressed = 0xFFFF;
constexpr int kPad = 66, kButton = 22;

struct Picture {
  std::vector<uint16_t> pixels;
  PegBitmap bitmap;
  // Pixels that are never set keep the transparent colour.
  Picture(int width, int height) : pixels(static_cast<size_t>(width) * height, kClear) {
    bitmap.bits_per_pixel = 16;
    bitmap.width = static_cast<uint16_t>(width);
    bitmap.height = static_cast<uint16_t>(height);
    bitmap.transparent = kClear;
    // The bitmap points into the vector's storage, so the vector must not be resized, and a copied
    // Picture would still point at the first one's pixels.
    bitmap.data = reinterpret_cast<uint8_t*>(pixels.data());
  }
  void Set(int x, int y, uint16_t colour) {
    if (x >= 0 && y >= 0 && x < bitmap.width && y < bitmap.height)
      pixels[static_cast<size_t>(y) * bitmap.width + x] = colour;
  }
};

// A disc with an edge: the pad's round background.
Picture* MakeBackground() {
  auto* p = new Picture(kPad, kPad);
  const int c = kPad / 2, r = kPad / 2 - 1;
  for (int y = 0; y < kPad; ++y)
    for (int x = 0; x < kPad; ++x) {
      // Squared distances avoid a root: with r = 32, values up to 1024 are inside the disc, and
      // those from 900 form the edge.
      const int d = (x - c) * (x - c) + (y - c) * (y - c);
      if (d <= r * r) p->Set(x, y, d >= (r - 2) * (r - 2) ? kPadEdge : kPadFace);
    }
  return p;
}

// The glyph of a key inside a button: a triangle pointing its way, or a
// filled square for EXE.
bool GlyphAt(uint16_t key, int x, int y) {
  const int c = kButton / 2;
  // Screen y grows downward, so up is c - y. The along value rises toward the tip.
  const int along = key == 606 ? c - y : key == 607 ? y - c : key == 608 ? c - x : x - c;
  const int across = key == 606 || key == 607 ? x - c : y - c;
  if (key == 13) return std::abs(x - c) <= 3 && std::abs(y - c) <= 3;
  // Tip 5 pixels from the centre, base 3 behind it.
  return along >= -3 && along <= 5 && std::abs(across) <= (5 - along) * 3 / 4;
}

Picture* MakeButton(uint16_t key, bool pressed) {
  auto* p = new Picture(kButton, kButton);
  // The outermost ring of pixels is skipped and stays transparent; the edge is drawn at 1 and 20.
  for (int y = 1; y < kButton - 1; ++y)
    for (int x = 1; x < kButton - 1; ++x) {
      const bool edge = x == 1 || y == 1 || x == kButton - 2 || y == kButton - 2;
      uint16_t colour = edge ? kPadEdge : pressed ? kButtonPressed : kButtonFace;
      if (!edge && GlyphAt(key, x, y)) colour = pressed ? kGlyphPressed : kGlyph;
      p->Set(x, y, colour);
    }
  return p;
}

int SlotOf(uint16_t key) {
  switch (key) {
    case 13: return 0;
    case 606: return 1;
    case 607: return 2;
    case 608: return 3;
    case 609: return 4;
    default: return -1;
  }
}

}  // namespace

const PegBitmap* CursorPadBackground() {
  static Picture* background = MakeBackground();
  return &background->bitmap;
}

const PegBitmap* CursorPadButton(uint16_t key, bool pressed) {
  static Picture* buttons[5][2] = {};
  const int slot = SlotOf(key);
  if (slot < 0) return nullptr;
  // A reference, so that the new picture is stored in the table itself.
  Picture*& picture = buttons[slot][pressed ? 1 : 0];
  if (picture == nullptr) picture = MakeButton(key, pressed);
  return &picture->bitmap;
}

}  // namespace diffcalc
