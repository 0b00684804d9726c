// Writing 16-bit RGB565 pictures as 8-bit RGB PNG files.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The 8-bit value of a 5-bit or 6-bit channel, rounded to nearest, so that
// converting back (value * 31 / 255 or * 63 / 255, rounded) gives the channel.
uint8_t Expand5(unsigned v);
uint8_t Expand6(unsigned v);

// Writes width x height pixels, row after row with `stride` pixels between row
// starts, as an RGB PNG. The file is written beside its final name and renamed
// over it only when complete, so a failure leaves an older file intact.
// Returns false on any failure.
bool WritePngRgb565(const std::string& path, int width, int height, const uint16_t* pixels, int stride);

}  // namespace platform
