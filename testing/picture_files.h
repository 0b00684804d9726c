// Picture files for tests: the 32-byte image information of an
// uncompressed 16-bit picture and the stored pixels of one colour, as the
// picture writer of storage/flash/formats/picture_file.h takes them.
#pragma once

#include <cstdint>
#include <vector>

namespace qvtesting {

// frames 0xFF: a picture; 2 to 30 a bitmap's frame count.
std::vector<uint8_t> RawPictureInfo(int width, int height, bool compressed = false, uint8_t frames = 0xFF);
// Stored pixels (high byte first) of one colour.
std::vector<uint8_t> FilledPixels(int width, int height, uint16_t colour);

}  // namespace qvtesting
