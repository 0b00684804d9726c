// The desktop's PNG reader (pictures pasted from another program) over any
// bytes: a picture read fits its size and the calculator's limits, and
// written again as PNG it reads back the same; nothing read may take
// longer than its rows need.
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_entries.h"
#include "platform/desktop/picture_png.h"

int FuzzPngPicture(const uint8_t* data, size_t size) {
  const std::string png(reinterpret_cast<const char*>(data), size);
  platform::HostPicture picture;
  if (!platform::DecodePngAsPicture(png, &picture)) return 0;
  const size_t stride = (static_cast<size_t>(picture.width) + 7) / 8;
  if (picture.width == 0 || picture.height == 0 || picture.width > 0xFFFF || picture.height > 0xFFFF ||
      uint64_t{picture.width} * picture.height > platform::kMaxDecodedPixels || picture.rows.size() != stride * picture.height)
    std::abort();
  std::string again;
  platform::HostPicture back;
  if (!platform::EncodePictureAsPng(picture, &again) || !platform::DecodePngAsPicture(again, &back) ||
      back.width != picture.width || back.height != picture.height)
    std::abort();
  // The bits past a row's last pixel are not the picture's.
  for (uint32_t y = 0; y < picture.height; ++y)
    for (uint32_t x = 0; x < picture.width; ++x) {
      const size_t at = y * stride + x / 8;
      const uint8_t bit = static_cast<uint8_t>(0x80u >> (x % 8));
      if ((picture.rows[at] & bit) != (back.rows[at] & bit)) std::abort();
    }
  return 0;
}
