/*
 * Draws three one-bit pictures in memory and hands them out as bitmaps. A canvas couples a pixel
 * buffer with the bitmap that describes it, and its shape methods all end in single dots. The
 * pictures are built together on the first request and kept from then on, so callers receive
 * shared pointers they must not free.
 */
#include "apps/statistics/probability/prob_artwork.h"

#include <cstdlib>

#include "guikit/screen/peg_bitmap.h"

namespace {

constexpr int kSize = kProbPictureSize;
constexpr int kRowBytes = (kSize + 7) / 8;

struct Canvas {
  uint8_t bytes[kRowBytes * kSize] = {};
  PegBitmap bitmap;

  Canvas() {
    bitmap.bits_per_pixel = 1;
    bitmap.width = kSize;
    bitmap.height = kSize;
    bitmap.transparent = 0x0000;
    // The bitmap points into this same object, so a copied Canvas would still refer to the
    // source's pixels; canvases are therefore passed by pointer.
    bitmap.data = bytes;
  }
  void Dot(int x, int y) {
    // Rows are packed with the leftmost pixel in the high bit: x = 10 sets 0x20 in the row's
    // second byte. Dots outside the canvas are dropped, so shapes may overhang it.
    if (x >= 0 && x < kSize && y >= 0 && y < kSize) bytes[y * kRowBytes + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
  }
  // A square outline with rounded corners, two pixels thick.
  void Square(int left, int top, int size) {
    for (int i = 2; i < size - 2; ++i) {
      for (int t = 0; t < 2; ++t) {
        Dot(left + i, top + t);
        Dot(left + i, top + size - 1 - t);
        Dot(left + t, top + i);
        Dot(left + size - 1 - t, top + i);
      }
    }
    Dot(left + 1, top + 1);
    Dot(left + size - 2, top + 1);
    Dot(left + 1, top + size - 2);
    Dot(left + size - 2, top + size - 2);
  }
  void Disc(int cx, int cy, int r) {
    for (int y = -r; y <= r; ++y)
      for (int x = -r; x <= r; ++x)
        if (x * x + y * y <= r * r) Dot(cx + x, cy + y);
  }
  void Ring(int cx, int cy, int r) {
    for (int y = -r; y <= r; ++y)
      for (int x = -r; x <= r; ++x) {
        const int d = x * x + y * y;
        // Keeps a band about two pixels wide: for r = 9, squared distances 49 to 81.
        if (d <= r * r && d >= (r - 2) * (r - 2)) Dot(cx + x, cy + y);
      }
  }
  // A die face showing pips (1 to 6) in the square.
  void Die(int left, int top, int size, int pips) {
    Square(left, top, size);
    const int a = left + size / 4, b = left + size / 2, c = left + 3 * size / 4;
    const int p = top + size / 4, q = top + size / 2, s = top + 3 * size / 4;
    const int r = size / 12 + 1;
    // Pips add up by layers: 5 draws the centre, then two diagonal pairs.
    if (pips % 2 == 1) Disc(b, q, r);
    if (pips >= 2) {
      Disc(a, p, r);
      Disc(c, s, r);
    }
    if (pips >= 4) {
      Disc(c, p, r);
      Disc(a, s, r);
    }
    if (pips == 6) {
      Disc(a, q, r);
      Disc(c, q, r);
    }
  }
};

Canvas* MakeDie() {
  auto* canvas = new Canvas;
  canvas->Die(15, 15, 60, 5);
  return canvas;
}

Canvas* MakeTwoDice() {
  auto* canvas = new Canvas;
  canvas->Die(4, 8, 44, 3);
  // Dots only set bits, so where the squares overlap both outlines show.
  canvas->Die(42, 38, 44, 6);
  return canvas;
}

Canvas* MakeContainer() {
  auto* canvas = new Canvas;
  // An open box with six balls in it.
  for (int y = 20; y < 86; ++y)
    for (int t = 0; t < 2; ++t) {
      canvas->Dot(8 + t, y);
      canvas->Dot(81 - t, y);
    }
  for (int x = 8; x < 82; ++x)
    for (int t = 0; t < 2; ++t) canvas->Dot(x, 85 - t);
  const int balls[6][2] = {{24, 70}, {45, 70}, {66, 70}, {34, 50}, {56, 50}, {45, 30}};
  for (int i = 0; i < 6; ++i) {
    if (i % 2 == 0) {
      canvas->Disc(balls[i][0], balls[i][1], 9);
    } else {
      canvas->Ring(balls[i][0], balls[i][1], 9);
    }
  }
  return canvas;
}

}  // namespace

const PegBitmap* ProbPictureOf(ProbPicture picture) {
  static Canvas* die = MakeDie();
  static Canvas* two = MakeTwoDice();
  static Canvas* container = MakeContainer();
  switch (picture) {
    case ProbPicture::kDie: return &die->bitmap;
    case ProbPicture::kContainer: return &container->bitmap;
    default: return &two->bitmap;
  }
}

const PegBitmap* ProbPictureOfKind(uint8_t kind) {
  if (kind == 0) return ProbPictureOf(ProbPicture::kDie);
  if (kind == 3 || kind == 4) return ProbPictureOf(ProbPicture::kContainer);
  // Any other kind, unknown ones included, gets the two dice.
  return ProbPictureOf(ProbPicture::kTwoDice);
}
