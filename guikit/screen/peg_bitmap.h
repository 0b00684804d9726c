// The picture record of all artwork and the capture record that saves a
// rectangle of the screen.
#pragma once

#include <cstdint>

#include "guikit/core/peg_rect.h"

enum : uint8_t {
  kBitmapCreated = 0x10,   // made by CreateBitmap
  kBitmapNotOwned = 0x20,  // DestroyBitmap leaves the pixel data alone
  kBitmapCapture = 0x40,
};

// The kit's transparent colour for 16-bit pictures.
constexpr uint16_t kTransparentColor = 0x0410;

struct PegBitmap {
  uint8_t flags = 0;
  uint8_t bits_per_pixel = 16;  // 1: monochrome rows, MSB leftmost; else RGB565
  uint16_t width = 0;
  uint16_t height = 0;
  uint16_t reserved = 0;
  uint32_t transparent = kTransparentColor;  // 1-bit records: low half is the ink colour
  uint8_t* data = nullptr;

  const uint16_t* Pixels16() const { return reinterpret_cast<const uint16_t*>(data); }
  uint16_t* Pixels16() { return reinterpret_cast<uint16_t*>(data); }
};

// Explicit conversions between 1-bit records and 16-bit pixels: set bits
// become ink, clear bits paper; packing sets the bits of every pixel that is
// not paper.
void PegExpandMonochrome(const PegBitmap& mono, uint16_t* pixels, uint16_t ink, uint16_t paper);
void PegPackMonochrome(const uint16_t* pixels, PegBitmap& mono, uint16_t paper);

struct PegCapture {
  PegRect rect{};
  PegBitmap bitmap{};
  uint32_t capacity = 0;  // bytes of the pixel buffer
  uint32_t valid = 0;

  PegCapture() = default;
  ~PegCapture() { Release(); }
  PegCapture(const PegCapture&) = delete;
  PegCapture& operator=(const PegCapture&) = delete;

  // Makes room for `bytes` (capacity 0 when that fails).
  void Reserve(uint32_t bytes);
  // Frees the buffer: capacity 0, invalid.
  void Release();
};
