// The calculator bitmap record as the object stream stores it: a 16-byte
// header (flags, bits per pixel, width, height, reserved, transparent colour
// and the place of the pixel pointer, 16-bit and 32-bit fields low byte
// first) followed by the 1-bit plane of height rows of (width + 7) / 8 bytes.
// The record in memory keeps the header fields and owns its plane.
#pragma once

#include <cstdint>
#include <vector>

struct QVBitmapRecord {
  uint8_t flags = 0;
  uint8_t bitsPerPixel = 0;
  uint16_t width = 0;
  uint16_t height = 0;
  uint16_t reserved = 0;
  uint32_t transparent = 0;
  std::vector<uint8_t> pixels;  // empty: no plane

  uint32_t PlaneSize() const { return ((uint32_t{width} + 7) / 8) * height; }
};

constexpr uint32_t kBitmapHeaderSize = 16;
constexpr uint8_t kBitmapFlagCompressed = 0x80;
constexpr uint8_t kBitmapFlagRefused = 0x40;

// The header bytes; the pointer field is written as zeros (the file holds no
// memory address).
void EncodeBitmapHeader(const QVBitmapRecord& record, uint8_t out[kBitmapHeaderSize]);
void DecodeBitmapHeader(const uint8_t in[kBitmapHeaderSize], QVBitmapRecord* record);
