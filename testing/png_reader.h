// Reads an 8-bit RGB PNG back for tests: width, height and RGB888 bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qvtest {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // 3 bytes a pixel, row after row

  // The pixel as RGB565 (the channels rounded back to 5, 6 and 5 bits).
  uint16_t Pixel565(int x, int y) const;
};

bool ReadPngRgb(const std::string& path, RgbImage& out);

}  // namespace qvtest
