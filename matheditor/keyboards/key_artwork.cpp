/*
 * Supplies key faces in two ways. Four fixed sizes are painted once into 16-bit pixel buffers,
 * which Faces keeps from its first call on and KeyFaceBitmap looks up by exact size.
 * DrawBevelledKeyFace instead draws a face of a given rectangle straight to the screen, with
 * shades from the same ramp.
 */
#include "matheditor/keyboards/key_artwork.h"

#include <array>
#include <vector>

#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_bitmap.h"
#include "guikit/screen/peg_screen.h"

namespace {


// The ramp of the face, lighter at the top, darker towards the bottom.
constexpr uint16_t kFaceRamp[] = {0xFFFF, 0xFFDF, 0xF7BE, 0xF79E, 0xEF7D, 0xE73C, 0xDEDB, 0xD69A, 0xCE59};

// bitmap.data points into the buffer of pixels. Moving a FaceArt keeps that buffer, but a copy
// would go on pointing at the pixels of its source.
struct FaceArt {
  int width;
  int height;
  std::vector<uint16_t> pixels;
  PegBitmap bitmap;
};

// A rounded face: a grey outline with cut corners (transparent outside), a
// white body and a shade that darkens over the lowest rows.
void PaintFace(FaceArt& art) {
  const int w = art.width, h = art.height;
  art.pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), kTransparentColor);
  auto at = [&](int x, int y) -> uint16_t& { return art.pixels[static_cast<size_t>(y) * w + x]; };
  // Counts the steps into a 2-pixel corner zone: (0,0) gives 4 and (1,0) gives 3, which stay
  // transparent, while (2,0) and (1,1) give 2 and form the outline.
  auto corner = [&](int x, int y) {
    const int dx = x < 2 ? 2 - x : (x > w - 3 ? x - (w - 3) : 0);
    const int dy = y < 2 ? 2 - y : (y > h - 3 ? y - (h - 3) : 0);
    return dx + dy;
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int c = corner(x, y);
      if (c > 2) continue;  // outside the rounded corner
      const bool edge = c == 2 || x == 0 || y == 0 || x == w - 1 || y == h - 1;
      if (edge) {
        at(x, y) = 0x8410;
        continue;
      }
      // The lowest inner row takes the darkest shade: at height 34, row 32 gives step 8, row 25
      // gives step 1 and row 24 gives step 0.
      const int fromBottom = h - 2 - y;
      const int step = fromBottom < 8 ? 8 - fromBottom : 0;
      at(x, y) = y == 1 ? 0xFFFF : kFaceRamp[step];
    }
  }
  art.bitmap.bits_per_pixel = 16;
  art.bitmap.width = static_cast<uint16_t>(w);
  art.bitmap.height = static_cast<uint16_t>(h);
  art.bitmap.transparent = kTransparentColor;
  art.bitmap.flags = kBitmapNotOwned;
  art.bitmap.data = reinterpret_cast<uint8_t*>(art.pixels.data());
}

std::array<FaceArt, 4>& Faces() {
  static std::array<FaceArt, 4> faces = [] {
    std::array<FaceArt, 4> made{FaceArt{50, 34, {}, {}}, FaceArt{42, 34, {}, {}}, FaceArt{29, 34, {}, {}},
                                FaceArt{30, 30, {}, {}}};
    for (FaceArt& art : made) PaintFace(art);
    return made;
  }();
  return faces;
}

}  // namespace

const PegBitmap* KeyFaceBitmap(int width, int height) {
  for (FaceArt& art : Faces()) {
    if (art.width == width && art.height == height) return &art.bitmap;
  }
  return nullptr;
}

void DrawBevelledKeyFace(PegThing* caller, const PegRect& rect) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->Rectangle(caller, rect, PegColor{0x8410, 0xFFFF, kColorFill}, 1);
  // Skips a line that is not strictly inside the outline, so a very small rect keeps its border.
  auto hline = [&](int y, uint16_t c) {
    if (y > rect.top && y < rect.bottom)
      screen->Line(caller, I16(rect.left + 1), I16(y), I16(rect.right - 1), I16(y), PegColor{c, c, 0}, 1);
  };
  auto vline = [&](int x, uint16_t c) {
    if (x > rect.left && x < rect.right)
      screen->Line(caller, I16(x), I16(rect.top + 1), I16(x), I16(rect.bottom - 1), PegColor{c, c, 0}, 1);
  };
  // Light along the top and left, the ramp darkening along the bottom and right.
  hline(rect.top + 1, kFaceRamp[0]);
  vline(rect.left + 1, kFaceRamp[1]);
  // Gives the rows from bottom − 1 to bottom − 4 the shades 8, 6, 4 and 2.
  for (int i = 0; i < 4; ++i) hline(rect.bottom - 1 - i, kFaceRamp[8 - 2 * i]);
  vline(rect.right - 1, kFaceRamp[7]);
  vline(rect.right - 2, kFaceRamp[4]);
}
