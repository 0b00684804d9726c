// A 1-bit host picture as PNG bytes and back, the form pictures take on the
// desktop's clipboard. Written as a 1-bit greyscale PNG (a set bit, a black
// pixel, is a 0 sample); read from any PNG libpng reads (greyscale, colour,
// palette, with or without transparency, 8 or 16 bits, interlaced or not),
// each pixel becoming the nearer of black and white, a transparent pixel
// seen over white.
#pragma once

#include <cstdint>
#include <string>

#include "platform/desktop/host_clipboard.h"

namespace platform {

// 4096 x 4096: some 100 calculator screens. Beyond it a picture from the
// desktop is refused rather than decoded (a small file can describe a huge,
// empty picture).
constexpr uint64_t kMaxDecodedPixels = uint64_t{4096} * 4096;

// False for a picture whose rows do not match its size, or a picture
// without pixels.
bool EncodePictureAsPng(const HostPicture& picture, std::string* png);

// False for bytes that are not a whole PNG, or a PNG of more than
// kMaxDecodedPixels pixels or with a side above 65535 (a calculator
// picture's largest), or whose image data goes on more than 1 KB past its
// rows, or when Break is polled during the decoding; *out is then
// unchanged.
bool DecodePngAsPicture(const std::string& png, HostPicture* out);

}  // namespace platform
