#include "apps/pictureplot/grapheditor/graph_line_icons.h"

#include <array>

#include "guikit/screen/peg_bitmap.h"

namespace {

constexpr int kStride = (kGraphLineIconWidth + 7) / 8;
constexpr int kIconBytes = kStride * kGraphLineIconHeight;

// Which pixels of a row of the icon are ink: solid, thick, broken, dotted,
// dash-dot and a thin line with a dot at each end and the middle.
bool Ink(int style, int x, int y) {
  switch (style) {
    case 1: return y >= 3 && y <= 5;
    case 2: return y == 4 && x % 8 < 5;
    case 3: return y == 4 && x % 3 == 0;
    case 4: return y == 4 && (x % 10 < 5 || x % 10 == 7);
    case 5: return (y == 4) || ((x <= 2 || x >= 28 || (x >= 14 && x <= 16)) && y >= 3 && y <= 5);
    default: return y == 4;
  }
}

struct Icons {
  std::array<std::array<uint8_t, kIconBytes>, kGraphLineIconCount> bits{};
  std::array<PegBitmap, kGraphLineIconCount> bitmaps{};
  Icons() {
    for (int s = 0; s < kGraphLineIconCount; ++s) {
      for (int y = 0; y < kGraphLineIconHeight; ++y)
        for (int x = 0; x < kGraphLineIconWidth; ++x)
          if (Ink(s, x, y)) bits[s][y * kStride + x / 8] = static_cast<uint8_t>(bits[s][y * kStride + x / 8] | (0x80 >> (x & 7)));
      PegBitmap& b = bitmaps[s];
      b.bits_per_pixel = 1;
      b.width = kGraphLineIconWidth;
      b.height = kGraphLineIconHeight;
      b.data = bits[s].data();
    }
  }
};

Icons& TheIcons() {
  static Icons icons;
  return icons;
}

}  // namespace

const PegBitmap* GraphLineIcon(uint8_t style, uint16_t colour) {
  PegBitmap& b = TheIcons().bitmaps[style < kGraphLineIconCount ? style : 0];
  // A one-bit record keeps its ink colour in the low half of the transparent word.
  b.transparent = (b.transparent & 0xFFFF0000u) | colour;
  return &b;
}

uint16_t DefaultLineColour(int32_t index) {
  static constexpr uint16_t kColours[5] = {0x633F, 0xF986, 0x0660, 0xF99B, 0x0000};
  const int32_t k = index % 5;
  return kColours[k < 0 ? k + 5 : k];
}
