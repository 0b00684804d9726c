// The status-area artwork, drawn once on first use: a ring of eight dots of
// which three follow each other round for the busy animation; an hourglass
// (a calculation held by the host), a "P" (a program loading), the Shift
// arrow, and a battery in the right cell.
#include "guikit/screen/status_icons.h"

#include <array>
#include <cmath>

namespace {

constexpr int kCell = 18;
constexpr uint16_t kClear = 0x0410;
constexpr uint16_t kInk = 0x2124;
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kBlue = 0x2B9B;

using MonoFrame = std::array<uint8_t, 3 * kCell>;  // 3 bytes a row

struct Art {
  std::array<MonoFrame, 8> frames{};
  std::array<std::array<uint16_t, kCell * kCell>, 3> icons{};
  std::array<uint16_t, 19 * 16> right{};
};

void SetBit(MonoFrame& f, int x, int y) {
  if (x < 0 || y < 0 || x >= kCell || y >= kCell) return;
  f[static_cast<size_t>(y * 3 + x / 8)] =
      static_cast<uint8_t>(f[static_cast<size_t>(y * 3 + x / 8)] | (0x80 >> (x & 7)));
}

void Dot(MonoFrame& f, int cx, int cy) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (dx * dx + dy * dy <= 1 || (dx != 0 && dy != 0 && false)) SetBit(f, cx + dx, cy + dy);
}

void Fill(uint16_t* p, int w, int x1, int y1, int x2, int y2, uint16_t c) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) p[y * w + x] = c;
}

Art Draw() {
  Art art;
  for (int f = 0; f < 8; ++f) {
    for (int k = 0; k < 8; ++k) {
      const double a = (k * 45.0 - 90.0) * 3.14159265358979 / 180.0;
      const int cx = 9 + static_cast<int>(std::lround(6.0 * std::cos(a)));
      const int cy = 9 + static_cast<int>(std::lround(6.0 * std::sin(a)));
      const int age = (f - k + 8) % 8;
      if (age < 3) {
        Dot(art.frames[static_cast<size_t>(f)], cx, cy);
      } else {
        SetBit(art.frames[static_cast<size_t>(f)], cx, cy);
      }
    }
  }
  for (auto& icon : art.icons) icon.fill(kClear);
  // Hourglass.
  uint16_t* h = art.icons[0].data();
  Fill(h, kCell, 3, 1, 14, 2, kInk);
  Fill(h, kCell, 3, 15, 14, 16, kInk);
  for (int y = 3; y <= 14; ++y) {
    const int half = y <= 8 ? 8 - y : y - 9;
    Fill(h, kCell, 8 - half, y, 9 + half, y, (y <= 8 && y >= 5) || y >= 12 ? kBlue : kInk);
  }
  // "P" in a box.
  uint16_t* p = art.icons[1].data();
  Fill(p, kCell, 1, 1, 16, 16, kInk);
  Fill(p, kCell, 3, 3, 14, 14, kWhite);
  Fill(p, kCell, 6, 4, 7, 13, kInk);
  Fill(p, kCell, 8, 4, 11, 5, kInk);
  Fill(p, kCell, 8, 8, 11, 9, kInk);
  Fill(p, kCell, 11, 5, 12, 8, kInk);
  // Shift: an arrow pointing up on a dark square.
  uint16_t* s = art.icons[2].data();
  Fill(s, kCell, 1, 1, 16, 16, kInk);
  for (int y = 3; y <= 9; ++y) Fill(s, kCell, 9 - (y - 3), y, 8 + (y - 3), y, kWhite);
  Fill(s, kCell, 6, 10, 11, 14, kWhite);
  // Battery.
  art.right.fill(kClear);
  uint16_t* b = art.right.data();
  Fill(b, 19, 1, 4, 16, 12, kInk);
  Fill(b, 19, 2, 5, 15, 11, kWhite);
  Fill(b, 19, 17, 6, 18, 10, kInk);
  Fill(b, 19, 3, 6, 14, 10, 0x3666);
  return art;
}

const Art& TheArt() {
  static const Art art = Draw();
  return art;
}

}  // namespace

const uint8_t* PegBusyFrameBits(int frame) { return TheArt().frames[static_cast<size_t>(frame & 7)].data(); }
const uint16_t* PegStateIconPixels(int which) { return TheArt().icons[static_cast<size_t>(which % 3)].data(); }
const uint16_t* PegRightIconPixels() { return TheArt().right.data(); }
