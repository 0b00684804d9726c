// Small pictures drawn in code, 16 x 16 pixels of one bit each (the tab
// button's arrows, the Geometry measurement box's padlocks, the demo's tool
// buttons): N byte arrays, each with the kit bitmap that shows it. A class
// derives from it and sets the pixels of its pictures in its constructor.
#pragma once

#include <cstdint>

#include "guikit/screen/peg_bitmap.h"

template <int N>
struct OneBitPictures16 {
  uint8_t bytes[N][2 * 16] = {};
  PegBitmap bitmaps[N];

  OneBitPictures16() {
    for (int k = 0; k < N; ++k) {
      bitmaps[k].bits_per_pixel = 1;
      bitmaps[k].width = 16;
      bitmaps[k].height = 16;
      bitmaps[k].transparent = 0x0000;
      bitmaps[k].data = bytes[k];
    }
  }
  OneBitPictures16(const OneBitPictures16&) = delete;
  OneBitPictures16& operator=(const OneBitPictures16&) = delete;

  // Sets pixel (x, y) of picture k.
  void Set(int k, int x, int y) { bytes[k][y * 2 + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8)); }
};
