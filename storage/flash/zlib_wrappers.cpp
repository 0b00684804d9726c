#include "storage/flash/zlib_wrappers.h"

#include <zlib.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr int kPictureWindowBits = 11;
constexpr int kPictureMemoryLevel = 5;

void PrepareStream(z_stream& stream) {
  stream = z_stream{};
  stream.zalloc = Z_NULL;  // the library's default allocator
  stream.zfree = ZlibFree;
  stream.opaque = Z_NULL;
}

}  // namespace

int ZlibMapError(int zlibResult) {
  switch (zlibResult) {
    case Z_OK: case Z_STREAM_ERROR: case Z_DATA_ERROR: case Z_MEM_ERROR: case Z_BUF_ERROR:
      return zlibResult;
    default:
      return -1;
  }
}

void ZlibFree(void* /*opaque*/, void* block) { std::free(block); }

int ZlibUncompress(uint8_t* destination, uint32_t* capacity, const uint8_t* source, uint32_t sourceLength) {
  if (destination == nullptr || capacity == nullptr || source == nullptr) return Z_STREAM_ERROR;
  z_stream stream;
  PrepareStream(stream);
  stream.next_in = const_cast<Bytef*>(source);
  stream.avail_in = sourceLength;
  stream.next_out = destination;
  stream.avail_out = *capacity;
  int result = inflateInit(&stream);
  if (result != Z_OK) return ZlibMapError(result);
  result = inflate(&stream, Z_FINISH);
  if (result != Z_STREAM_END) {
    inflateEnd(&stream);
    if (result == Z_NEED_DICT) return Z_DATA_ERROR;
    if (result == Z_BUF_ERROR && stream.avail_in == 0) return Z_DATA_ERROR;
    return ZlibMapError(result);
  }
  *capacity = static_cast<uint32_t>(stream.total_out);
  return ZlibMapError(inflateEnd(&stream));
}

int ZlibCompressToCallback(ZlibBlockProvider provider, void* argument, uint32_t* compressedLength,
                           const uint8_t* source, uint32_t sourceLength, int level, int windowBits,
                           int memoryLevel) {
  if (provider == nullptr || compressedLength == nullptr || source == nullptr) return Z_STREAM_ERROR;
  z_stream stream;
  PrepareStream(stream);
  int result = deflateInit2(&stream, level, Z_DEFLATED, windowBits, memoryLevel, Z_DEFAULT_STRATEGY);
  if (result != Z_OK) return ZlibMapError(result);
  stream.next_in = const_cast<Bytef*>(source);
  stream.avail_in = sourceLength;
  for (;;) {
    uint32_t count = 0;
    uint8_t* block = provider(&count, argument);
    if (block == nullptr || count == 0) {
      deflateEnd(&stream);
      return Z_BUF_ERROR;
    }
    stream.next_out = block;
    stream.avail_out = count;
    result = deflate(&stream, Z_FINISH);
    if (result == Z_STREAM_END) break;
    if (stream.avail_out != 0) {
      // Stopped with room left but without the stream's end.
      deflateEnd(&stream);
      return result == Z_OK ? Z_BUF_ERROR : ZlibMapError(result);
    }
  }
  *compressedLength = static_cast<uint32_t>(stream.total_out);
  return ZlibMapError(deflateEnd(&stream));
}

uint32_t ZlibCompressedSize(const uint8_t* source, uint32_t sourceLength, int level) {
  if (level > 9) return 0;
  std::vector<uint8_t> scratch(kZlibBlockBytes);
  auto provider = [](uint32_t* count, void* argument) -> uint8_t* {
    *count = kZlibBlockBytes;
    return static_cast<std::vector<uint8_t>*>(argument)->data();
  };
  uint32_t length = 0;
  int result = ZlibCompressToCallback(provider, &scratch, &length, source, sourceLength, level, kPictureWindowBits,
                                      kPictureMemoryLevel);
  return result == 0 ? length : 0;
}

int ZlibCompressor::ZlibDeflateToFile(int32_t handle, uint32_t* compressedLength, const uint8_t* source,
                                      uint32_t sourceLength, int level, int windowBits, int memoryLevel,
                                      int /*unused*/) {
  if (source == nullptr || compressedLength == nullptr) return Z_STREAM_ERROR;
  int32_t position = Path().TellFile(handle);
  if (position < 0) return Z_BUF_ERROR;
  std::vector<uint8_t> block(kZlibBlockBytes);
  z_stream stream;
  PrepareStream(stream);
  int result = deflateInit2(&stream, level, Z_DEFLATED, windowBits, memoryLevel, Z_DEFAULT_STRATEGY);
  if (result != Z_OK) return ZlibMapError(result);
  stream.next_in = const_cast<Bytef*>(source);
  stream.avail_in = sourceLength;
  // The first piece ends on a block boundary of the file, so every later
  // piece starts on one.
  uint32_t room = kZlibBlockBytes - static_cast<uint32_t>(position) % kZlibBlockBytes;
  for (;;) {
    stream.next_out = block.data();
    stream.avail_out = room;
    result = deflate(&stream, Z_FINISH);
    if (result != Z_OK && result != Z_STREAM_END) {
      deflateEnd(&stream);
      return Z_DATA_ERROR;
    }
    int32_t produced = static_cast<int32_t>(room - stream.avail_out);
    if (produced > 0 && Path().WriteFile(handle, block.data(), produced) != produced) {
      deflateEnd(&stream);
      return Z_BUF_ERROR;
    }
    if (result == Z_STREAM_END) break;
    room = kZlibBlockBytes;
  }
  *compressedLength = static_cast<uint32_t>(stream.total_out);
  return ZlibMapError(deflateEnd(&stream));
}

int ZlibCompressor::ZlibInflateFile(int32_t handle, int32_t* position, uint8_t* destination, uint32_t* capacity) {
  if (position == nullptr || destination == nullptr || capacity == nullptr) return Z_STREAM_ERROR;
  std::vector<uint8_t> block(kZlibBlockBytes);
  z_stream stream;
  PrepareStream(stream);
  int result = inflateInit(&stream);
  if (result != Z_OK) return ZlibMapError(result);
  stream.next_out = destination;
  stream.avail_out = *capacity;
  for (;;) {
    if (stream.avail_in == 0) {
      int32_t got = Path().ReadFile(handle, block.data(), kZlibBlockBytes, *position);
      if (got <= 0) {
        inflateEnd(&stream);
        return Z_DATA_ERROR;
      }
      *position += got;
      stream.next_in = block.data();
      stream.avail_in = static_cast<uInt>(got);
    }
    result = inflate(&stream, Z_NO_FLUSH);
    if (result == Z_STREAM_END) break;
    if (result != Z_OK) {
      inflateEnd(&stream);
      return result == Z_NEED_DICT ? Z_DATA_ERROR : ZlibMapError(result);
    }
  }
  *capacity = static_cast<uint32_t>(stream.total_out);
  return ZlibMapError(inflateEnd(&stream));
}

namespace {
uint32_t batterySetting = 0;
}  // namespace

uint32_t BatterySettingGet() { return batterySetting; }
void BatterySettingSet(uint32_t value) { batterySetting = value; }
