#include "testing/png_reader.h"

#include <png.h>

#include <cstdio>

namespace qvtest {

uint16_t RgbImage::Pixel565(int x, int y) const {
  const uint8_t* p = rgb.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
  const unsigned r = (p[0] * 31u + 127u) / 255u;
  const unsigned g = (p[1] * 63u + 127u) / 255u;
  const unsigned b = (p[2] * 31u + 127u) / 255u;
  return static_cast<uint16_t>((r << 11) | (g << 5) | b);
}

bool ReadPngRgb(const std::string& path, RgbImage& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgb.assign(PNG_IMAGE_SIZE(image), 0);
  if (!png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  return true;
}

}  // namespace qvtest
