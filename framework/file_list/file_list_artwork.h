// The pictures of the file-list lines, our own, made in code: 24 x 24 check
// boxes (unchecked, checked, partly checked) and folders (open, closed); and
// the painter the storage screens' tool-bar pictures are made with too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "guikit/screen/peg_bitmap.h"

enum class FileListMark { kUnchecked, kChecked, kPartly };

const PegBitmap* FileListMarkImage(FileListMark mark);
const PegBitmap* FileListFolderImage(bool open);

// A 16-bit picture and its pixels, painted once: paint(x, y) gives each
// pixel (kTransparentColor where nothing is drawn).
struct PaintedPicture {
  PegBitmap bitmap;
  std::vector<uint16_t> pixels;
};

template <typename Paint>
PaintedPicture PaintPicture(int width, int height, Paint paint) {
  PaintedPicture picture;
  picture.pixels.resize(static_cast<size_t>(width * height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.pixels[static_cast<size_t>(y * width + x)] = paint(x, y);
  picture.bitmap.bits_per_pixel = 16;
  picture.bitmap.width = static_cast<uint16_t>(width);
  picture.bitmap.height = static_cast<uint16_t>(height);
  picture.bitmap.transparent = kTransparentColor;
  picture.bitmap.data = reinterpret_cast<uint8_t*>(picture.pixels.data());
  return picture;
}
