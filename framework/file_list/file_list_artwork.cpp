#include "framework/file_list/file_list_artwork.h"

#include "guikit/widgets/artwork/widget_artwork.h"

namespace {

constexpr int kSide = 24;

// The unchecked box with a filled square in its middle.
uint16_t PartlyPixel(int x, int y) {
  if (x < 3 || x > 20 || y < 3 || y > 20) return kTransparentColor;
  if (x == 3 || x == 20 || y == 3 || y == 20) return 0x8C51;
  if (x >= 8 && x <= 15 && y >= 8 && y <= 15) return 0x5E3D;
  if (x == 4 || y == 4) return 0xB596;
  return 0xF7BE;
}

// A yellow folder with a tab; the open one shows its front flap tilted.
uint16_t FolderPixel(int x, int y, bool open) {
  constexpr uint16_t kEdge = 0x8B00;
  constexpr uint16_t kBack = 0xEDA0;
  constexpr uint16_t kFront = 0xFEA6;
  if (y >= 5 && y <= 7 && x >= 2 && x <= 10) return y == 5 || x == 2 || x == 10 ? kEdge : kBack;
  if (y < 7 || y > 20 || x < 2 || x > 21) return kTransparentColor;
  if (!open) {
    if (y == 7 || y == 20 || x == 2 || x == 21) return kEdge;
    return y < 10 ? kBack : kFront;
  }
  // The back of the open folder, and the front flap from row 11 leaning right.
  const int shift = (20 - y) / 3;
  if (y >= 11) {
    const int left = 2 + shift + 1;
    const int right = 21;
    if (x < left || x > right) return x <= 2 || y == 20 ? kEdge : kBack;
    if (y == 11 || y == 20 || x == left || x == right) return kEdge;
    return kFront;
  }
  if (y == 7 || x == 2 || x == 21) return kEdge;
  return kBack;
}

}  // namespace

const PegBitmap* FileListMarkImage(FileListMark mark) {
  static PaintedPicture partly = PaintPicture(kSide, kSide, PartlyPixel);
  if (mark == FileListMark::kPartly) return &partly.bitmap;
  return OptionMarkImage(OptionMark::kCheck, mark == FileListMark::kChecked, true);
}

const PegBitmap* FileListFolderImage(bool open) {
  static PaintedPicture pictures[2] = {PaintPicture(kSide, kSide, [](int x, int y) { return FolderPixel(x, y, false); }),
                                       PaintPicture(kSide, kSide, [](int x, int y) { return FolderPixel(x, y, true); })};
  return &pictures[open ? 1 : 0].bitmap;
}
