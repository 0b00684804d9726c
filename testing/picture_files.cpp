#include "testing/picture_files.h"

#include <cstring>

namespace qvtesting {

std::vector<uint8_t> RawPictureInfo(int width, int height, bool compressed, uint8_t frames) {
  std::vector<uint8_t> info(32, 0xFF);
  std::memcpy(info.data(), "0100", 4);
  auto put16 = [&](int at, uint16_t v) { std::memcpy(info.data() + at, &v, 2); };
  uint32_t size = static_cast<uint32_t>(width * height * 2);
  std::memcpy(info.data() + 4, &size, 4);
  put16(8, 1);
  put16(10, static_cast<uint16_t>(width));
  put16(12, static_cast<uint16_t>(height));
  put16(14, 16);
  for (int at : {16, 18, 20, 22}) put16(at, 0);
  info[24] = 0;
  info[25] = compressed ? 1 : 0;
  info[26] = 0;
  info[27] = frames;
  return info;
}

std::vector<uint8_t> FilledPixels(int width, int height, uint16_t colour) {
  std::vector<uint8_t> data;
  for (int i = 0; i < width * height; ++i) {
    data.push_back(static_cast<uint8_t>(colour >> 8));
    data.push_back(static_cast<uint8_t>(colour));
  }
  return data;
}

}  // namespace qvtesting
