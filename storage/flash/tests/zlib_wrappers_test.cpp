// The zlib wrappers: buffer round trips, the mapped codes of short buffers
// and cut streams, the size measurement and the file-based pair.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "storage/flash/flash_text.h"
#include "storage/flash/zlib_wrappers.h"
#include "testing/flash_home.h"

namespace {

std::vector<uint8_t> Sample(size_t size, bool noisy) {
  std::vector<uint8_t> data(size);
  std::mt19937 random(7);
  for (size_t i = 0; i < size; ++i) data[i] = noisy ? static_cast<uint8_t>(random()) : static_cast<uint8_t>(i / 37);
  return data;
}

std::vector<uint8_t> Compress(const std::vector<uint8_t>& source) {
  // One block large enough for the whole stream.
  std::vector<uint8_t> out(source.size() + 1024);
  struct One {
    uint8_t* data;
    uint32_t size;
    bool given;
  } one{out.data(), static_cast<uint32_t>(out.size()), false};
  auto once = [](uint32_t* count, void* argument) -> uint8_t* {
    auto* o = static_cast<One*>(argument);
    if (o->given) return nullptr;
    o->given = true;
    *count = o->size;
    return o->data;
  };
  uint32_t length = 0;
  EXPECT_EQ(ZlibCompressToCallback(once, &one, &length, source.data(), static_cast<uint32_t>(source.size()), 6, 11, 5), 0);
  out.resize(length);
  return out;
}

TEST(ZlibWrappers, MapsResults) {
  EXPECT_EQ(ZlibMapError(0), 0);
  EXPECT_EQ(ZlibMapError(-3), -3);
  EXPECT_EQ(ZlibMapError(-5), -5);
  EXPECT_EQ(ZlibMapError(1), -1);   // stream end
  EXPECT_EQ(ZlibMapError(-6), -1);  // version error
}

TEST(ZlibWrappers, BufferRoundTripAndShortBuffers) {
  std::vector<uint8_t> source = Sample(20000, false);
  std::vector<uint8_t> packed = Compress(source);
  std::vector<uint8_t> back(source.size());
  uint32_t capacity = static_cast<uint32_t>(back.size());
  ASSERT_EQ(ZlibUncompress(back.data(), &capacity, packed.data(), static_cast<uint32_t>(packed.size())), 0);
  EXPECT_EQ(capacity, source.size());
  EXPECT_EQ(back, source);

  // Too small with input left: no progress possible.
  uint32_t small = 100;
  EXPECT_EQ(ZlibUncompress(back.data(), &small, packed.data(), static_cast<uint32_t>(packed.size())), -5);
  // The whole input consumed before the stream's end: corrupt data.
  uint32_t room = static_cast<uint32_t>(back.size());
  EXPECT_EQ(ZlibUncompress(back.data(), &room, packed.data(), static_cast<uint32_t>(packed.size() / 2)), -3);
  EXPECT_EQ(ZlibUncompress(nullptr, &room, packed.data(), 4), -2);
  std::vector<uint8_t> garbage(50, 0x77);
  EXPECT_EQ(ZlibUncompress(back.data(), &room, garbage.data(), 50), -3);
}

TEST(ZlibWrappers, CompressedSizeAndProviderFailures) {
  std::vector<uint8_t> source = Sample(30000, true);
  uint32_t measured = ZlibCompressedSize(source.data(), static_cast<uint32_t>(source.size()), 6);
  EXPECT_EQ(measured, Compress(source).size());
  EXPECT_EQ(ZlibCompressedSize(source.data(), 10, 10), 0u);
  auto none = [](uint32_t*, void*) -> uint8_t* { return nullptr; };
  uint32_t length = 0;
  EXPECT_EQ(ZlibCompressToCallback(none, nullptr, &length, source.data(), 10, 6, 11, 5), -5);
  EXPECT_EQ(ZlibCompressToCallback(nullptr, nullptr, &length, source.data(), 10, 6, 11, 5), -2);
}

TEST(ZlibWrappers, FileRoundTripFromAnOddPosition) {
  qvtesting::FlashHome home;
  std::u16string path = WidenText("\\\\fls0\\packed.bin");
  home.Write("packed.bin", std::string(5000, 'x'));
  std::vector<uint8_t> source = Sample(50000, true);
  ZlibCompressor compressor;
  int32_t handle = compressor.Path().OpenFile(path.c_str(), 3);
  ASSERT_GT(handle, 0);
  ASSERT_EQ(compressor.Path().SeekFile(handle, 5000, 0), 5000);
  uint32_t length = 0;
  ASSERT_EQ(compressor.ZlibDeflateToFile(handle, &length, source.data(), static_cast<uint32_t>(source.size()), 6, 11, 5), 0);
  EXPECT_EQ(compressor.Path().GetFileLength(handle), static_cast<int32_t>(5000 + length));
  compressor.Path().CloseFile(handle);

  handle = compressor.Path().OpenFile(path.c_str(), 1);
  std::vector<uint8_t> back(source.size());
  uint32_t capacity = static_cast<uint32_t>(back.size());
  int32_t position = 5000;
  ASSERT_EQ(compressor.ZlibInflateFile(handle, &position, back.data(), &capacity), 0);
  EXPECT_EQ(back, source);
  EXPECT_EQ(capacity, source.size());
  compressor.Path().CloseFile(handle);

  // A file that ends before the stream.
  std::string cut = home.Read("packed.bin").substr(0, 5000 + length / 2);
  home.Write("cut.bin", cut);
  std::u16string cutPath = WidenText("\\\\fls0\\cut.bin");
  handle = compressor.Path().OpenFile(cutPath.c_str(), 1);
  position = 5000;
  capacity = static_cast<uint32_t>(back.size());
  EXPECT_EQ(compressor.ZlibInflateFile(handle, &position, back.data(), &capacity), -3);
  compressor.Path().CloseFile(handle);
}

}  // namespace
