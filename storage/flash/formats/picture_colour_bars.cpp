#include "storage/flash/formats/picture_colour_bars.h"

#include <cstring>
#include <vector>

#include "storage/flash/formats/picture_file.h"
#include "storage/flash/zlib_wrappers.h"

namespace {

constexpr uint16_t kBars[] = {0xFFFF, 0xFFE0, 0x07FF, 0x07E0, 0xF81F, 0xF800, 0x001F, 0x0000};
constexpr int kBarsWriteFailed = -7;

std::vector<uint8_t> ColourBars(int width, int height, int shift) {
  std::vector<uint8_t> pixels;
  pixels.reserve(static_cast<size_t>(width) * height * 2);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint16_t colour = kBars[(x * 8 / width + shift) % 8];
      pixels.push_back(static_cast<uint8_t>(colour >> 8));
      pixels.push_back(static_cast<uint8_t>(colour));
    }
  return pixels;
}

struct BarsOutputBlock {
  std::vector<uint8_t>* out;
  bool given;
};

uint8_t* GiveBarsBlock(uint32_t* count, void* argument) {
  auto* block = static_cast<BarsOutputBlock*>(argument);
  if (block->given) return nullptr;
  block->given = true;
  *count = static_cast<uint32_t>(block->out->size());
  return block->out->data();
}

// One frame as stored: its compressed length (big-endian), then the stream.
bool AppendBarsFrame(std::vector<uint8_t>& data, const std::vector<uint8_t>& pixels) {
  std::vector<uint8_t> out(pixels.size() + 1024);
  BarsOutputBlock block{&out, false};
  uint32_t length = 0;
  if (ZlibCompressToCallback(GiveBarsBlock, &block, &length, pixels.data(), static_cast<uint32_t>(pixels.size()), 6, 11,
                             5) != 0)
    return false;
  for (int shift : {24, 16, 8, 0}) data.push_back(static_cast<uint8_t>(length >> shift));
  data.insert(data.end(), out.begin(), out.begin() + length);
  return true;
}

}  // namespace

int WriteColourBarPicture(const std::u16string& path, const ColourBarPicture& picture) {
  const int width = picture.width, height = picture.height;
  if (width < 1 || height < 1 || width > kPictureMaxSide || height > kPictureMaxSide) return kBarsWriteFailed;
  const bool animated = picture.frames >= 2 && picture.frames <= 30;
  std::vector<uint8_t> info(kPictureInfoBytes, 0xFF);
  std::memcpy(info.data(), "0100", 4);
  auto put16 = [&](int at, uint16_t v) { std::memcpy(info.data() + at, &v, 2); };
  put16(8, 1);
  put16(10, static_cast<uint16_t>(width));
  put16(12, static_cast<uint16_t>(height));
  put16(14, 16);
  for (int at : {16, 18, 20, 22}) put16(at, 0);
  info[24] = 0;
  info[25] = animated ? 1 : 0;
  info[26] = picture.fade;
  info[27] = picture.frames < 0 ? 0xFF : static_cast<uint8_t>(picture.frames);
  std::vector<uint8_t> data;
  if (animated) {
    for (int k = 0; k < picture.frames; ++k)
      if (!AppendBarsFrame(data, ColourBars(width, height, k))) return kBarsWriteFailed;
  } else {
    data = ColourBars(width, height, 0);
  }
  const uint32_t size = static_cast<uint32_t>(data.size());
  std::memcpy(info.data() + 4, &size, 4);
  std::vector<uint8_t> record(kPictureCallerRecordBytes, 0);
  std::vector<uint8_t> bitmapInfo(kPictureBitmapInfoBytes, 0);
  const uint32_t timeBytes = 24;
  std::memcpy(bitmapInfo.data() + 4, &timeBytes, 4);
  OBCD times[2] = {picture.start, picture.step};
  FlashPathSet writer;
  return writer.SavePicture(path.c_str(), 0x9, info.data(), data.data(), record.data(),
                            animated ? bitmapInfo.data() : nullptr, animated ? times : nullptr, size, nullptr);
}
