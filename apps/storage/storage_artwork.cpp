/*
 * Paints the four tool-bar icons in code: StorageIconPicture has PaintPicture ask IconPixel for
 * colours by position, and the tests in IconPixel run front to back, so the first shape that
 * claims a pixel hides those behind it.
 */
#include "apps/storage/storage_artwork.h"

#include <cstdlib>

#include "framework/file_list/file_list_artwork.h"

namespace {

constexpr int kIconSide = 24;
constexpr uint16_t kInk = 0x2124;
constexpr uint16_t kFolderFill = 0xFEA6;
constexpr uint16_t kFolderEdge = 0x8B00;
constexpr uint16_t kGlass = 0xAEFF;
constexpr uint16_t kArrow = 0x03A0;

// The body covers rows 8 to 20 and the tab rows 6 and 7, ends included. FolderEdge probes
// neighbours with it, so points off the icon must simply give false.
bool InFolder(int x, int y) { return (y >= 8 && y <= 20 && x >= 2 && x <= 19) || (y >= 6 && y < 8 && x >= 2 && x <= 9); }
bool FolderEdge(int x, int y) {
  return InFolder(x, y) && (!InFolder(x - 1, y) || !InFolder(x + 1, y) || !InFolder(x, y - 1) || !InFolder(x, y + 1));
}

// A magnifying glass: a ring centred at (10, 10) and a handle to the lower right.
uint16_t GlassPixel(int x, int y) {
  // Squared distances avoid a root: 25 and 49 stand for radii 5 and 7. At (16, 10) d is 36, so
  // that pixel belongs to the ring.
  const int d = (x - 10) * (x - 10) + (y - 10) * (y - 10);
  if (d <= 25) return kGlass;
  if (d <= 49) return kInk;
  if (x >= 14 && x <= 21 && y >= 14 && y <= 21 && std::abs(x - y) <= 1) return kInk;
  return kTransparentColor;
}

uint16_t IconPixel(StorageIcon icon, int x, int y) {
  switch (icon) {
    case StorageIcon::kUp:
      // A folder with an arrow pointing up out of it.
      if (x >= 10 && x <= 13 && y >= 3 && y <= 14) return kArrow;
      if (y >= 3 && y <= 8 && std::abs(x - 11) + (y - 3) <= 5 && std::abs(x - 12) + (y - 3) <= 5) return kArrow;
      if (FolderEdge(x, y)) return kFolderEdge;
      return InFolder(x, y) && y >= 12 ? kFolderFill : kTransparentColor;
    case StorageIcon::kNewFolder:
      // A folder with a plus at its upper right.
      if ((x >= 17 && x <= 22 && y >= 4 && y <= 5) || (x >= 19 && x <= 20 && y >= 2 && y <= 7)) return kArrow;
      if (FolderEdge(x, y)) return kFolderEdge;
      return InFolder(x, y) ? kFolderFill : kTransparentColor;
    case StorageIcon::kSearch: return GlassPixel(x, y);
    case StorageIcon::kSearchNext:
      // The glass with a small arrow to the right below it.
      if (y >= 19 && y <= 20 && x >= 2 && x <= 9) return kArrow;
      if (x >= 8 && x <= 11 && std::abs(y - 19) + (x - 8) <= 3 && std::abs(y - 20) + (x - 8) <= 3) return kArrow;
      // Adding to the coordinates moves the picture the other way: the centre lands at (9, 8) and
      // the ring ends at row 15, above the arrow that starts at row 17.
      return GlassPixel(x + 1, y + 2);
  }
  return kTransparentColor;
}

}  // namespace

PegBitmap* StorageIconPicture(StorageIcon icon) {
  auto make = [](StorageIcon kind) {
    return PaintPicture(kIconSide, kIconSide, [kind](int x, int y) { return IconPixel(kind, x, y); });
  };
  // Painted once, on the first call, and kept until the program ends; callers share a pointer into
  // this array. The order must match StorageIcon, whose value is the index.
  static PaintedPicture icons[4] = {make(StorageIcon::kUp), make(StorageIcon::kNewFolder), make(StorageIcon::kSearch),
                                    make(StorageIcon::kSearchNext)};
  return &icons[static_cast<int>(icon)].bitmap;
}
