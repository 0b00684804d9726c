/*
 * Paints the eight button pictures pixel by pixel into a static table on the first request and
 * hands out pointers into it. Each key has its plain picture directly followed by its pressed one,
 * so key and state give the index: 608 pressed is (608 - 606) * 2 + 1 = 5.
 */
#include "plot/graphwindow/graph_arrow_artwork.h"

#include <cstdlib>
#include <vector>

#include "guikit/screen/peg_bitmap.h"

namespace {

constexpr uint16_t kFace = 0xDEFB, kFrame = 0x4208, kInk = 0x0000;

struct Picture {
  PegBitmap bitmap;
  std::vector<uint16_t> pixels;
};

// The triangle of an arrow pointing along (dx, dy), in a w × h picture.
Picture Make(int w, int h, int dx, int dy, bool pressed) {
  Picture p;
  p.pixels.assign(size_t(w) * h, kFace);
  const int cx = w / 2, cy = h / 2;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint16_t& px = p.pixels[size_t(y) * w + x];
      if (x == 0 || y == 0 || x == w - 1 || y == h - 1) {
        px = kFrame;
        continue;
      }
      // Along the arrow a from -4 (base) to +4 (tip); across it the half
      // width shrinks towards the tip.
      const int a = dx != 0 ? (x - cx) * dx : (y - cy) * dy;
      const int across = dx != 0 ? std::abs(y - cy) : std::abs(x - cx);
      // In integers the half width is 6 at the base (a = -4), 3 in the middle and 0 at the tip:
      // 13, 7 and 1 pixels.
      if (a >= -4 && a <= 4 && across <= (4 - a) * 6 / 8) px = kInk;
      if (pressed) px = static_cast<uint16_t>(~px);
    }
  }
  p.bitmap.width = static_cast<uint16_t>(w);
  p.bitmap.height = static_cast<uint16_t>(h);
  return p;
}

Picture* Pictures() {
  static Picture pictures[8] = {Make(23, 18, 0, -1, false), Make(23, 18, 0, -1, true), Make(23, 18, 0, 1, false),
                                Make(23, 18, 0, 1, true),   Make(18, 23, -1, 0, false), Make(18, 23, -1, 0, true),
                                Make(18, 23, 1, 0, false),  Make(18, 23, 1, 0, true)};
  // Set once the pictures sit in their final array, so that the pointers match the vectors that
  // own the pixels.
  for (Picture& p : pictures) p.bitmap.data = reinterpret_cast<uint8_t*>(p.pixels.data());
  return pictures;
}

}  // namespace

const PegBitmap* GraphArrowPicture(uint16_t key, bool pressed) {
  if (key < 606 || key > 609) return nullptr;
  return &Pictures()[(key - 606) * 2 + (pressed ? 1 : 0)].bitmap;
}
