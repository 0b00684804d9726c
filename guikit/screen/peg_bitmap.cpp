#include "guikit/screen/peg_bitmap.h"

#include <cstddef>
#include <new>

void PegCapture::Reserve(uint32_t bytes) {
  if (bytes <= capacity) return;
  delete[] bitmap.data;
  bitmap.data = new (std::nothrow) uint8_t[bytes];
  capacity = bitmap.data != nullptr ? bytes : 0;
}

void PegCapture::Release() {
  delete[] bitmap.data;
  bitmap.data = nullptr;
  capacity = 0;
  valid = 0;
}

void PegExpandMonochrome(const PegBitmap& mono, uint16_t* pixels, uint16_t ink, uint16_t paper) {
  const std::size_t stride = (static_cast<std::size_t>(mono.width) + 7) / 8;
  for (std::size_t y = 0; y < mono.height; ++y) {
    for (std::size_t x = 0; x < mono.width; ++x) {
      const bool set = mono.data != nullptr && (mono.data[y * stride + x / 8] & (0x80 >> (x & 7))) != 0;
      pixels[y * mono.width + x] = set ? ink : paper;
    }
  }
}

void PegPackMonochrome(const uint16_t* pixels, PegBitmap& mono, uint16_t paper) {
  if (mono.data == nullptr) return;
  const std::size_t stride = (static_cast<std::size_t>(mono.width) + 7) / 8;
  for (std::size_t y = 0; y < mono.height; ++y) {
    for (std::size_t x = 0; x < mono.width; ++x) {
      uint8_t& byte = mono.data[y * stride + x / 8];
      const uint8_t mask = static_cast<uint8_t>(0x80 >> (x & 7));
      if (pixels[y * mono.width + x] != paper) {
        byte = static_cast<uint8_t>(byte | mask);
      } else {
        byte = static_cast<uint8_t>(byte & ~mask);
      }
    }
  }
}
