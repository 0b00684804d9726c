// PNG files put together chunk by chunk, for tests of the PNG reader with
// data an encoder would not write (image data going on past the rows).
#pragma once

#include <cstdint>
#include <string>

namespace qvtest {

// A chunk: its length, type, data and CRC.
std::string PngChunk(const std::string& type, const std::string& data);

// A 1-bit greyscale PNG of that size whose image data is the zlib stream of
// the bytes (filtered rows, and whatever follows them), in IDAT chunks of at
// most 8,192 bytes.
std::string GreyPngOfImageData(uint32_t width, uint32_t height, const std::string& inflated);

}  // namespace qvtest
