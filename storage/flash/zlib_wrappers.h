// A thin layer over zlib's stream interface: uncompress a buffer into a
// buffer, compress a buffer straight into an open flash-drive file in pieces
// that end on 4096-byte boundaries, uncompress from a flash-drive file read
// in 4096-byte blocks, and compress into blocks handed out by a provider
// (which also measures the compressed size). zlib's results are mapped onto
// 0, -2 bad arguments, -3 corrupt data, -4 out of memory, -5 no progress and
// -1 anything else. zlib is initialised through its documented macros, which
// pass the library's own version and stream size.
#pragma once

#include <cstdint>

#include "storage/flash/flash_path.h"

constexpr int kZlibBlockBytes = 4096;

int ZlibMapError(int zlibResult);
void ZlibFree(void* opaque, void* block);

// capacity: in the destination's size, out the bytes produced.
int ZlibUncompress(uint8_t* destination, uint32_t* capacity, const uint8_t* source, uint32_t sourceLength);

// The next output block: sets *count to its size and returns it (null or a
// count of 0 ends the compression with -5).
using ZlibBlockProvider = uint8_t* (*)(uint32_t* count, void* argument);

int ZlibCompressToCallback(ZlibBlockProvider provider, void* argument, uint32_t* compressedLength,
                           const uint8_t* source, uint32_t sourceLength, int level, int windowBits,
                           int memoryLevel);
// The compressed length with window bits 11 and memory level 5, or 0 for a
// level above 9 or a failure.
uint32_t ZlibCompressedSize(const uint8_t* source, uint32_t sourceLength, int level);

// The file-based operations reach the file through their FlashPath.
class ZlibCompressor {
 public:
  ZlibCompressor() = default;
  explicit ZlibCompressor(FlashPath* path) : external_(path) {}
  FlashPath& Path() { return external_ != nullptr ? *external_ : path_; }

  int ZlibDeflateToFile(int32_t handle, uint32_t* compressedLength, const uint8_t* source, uint32_t sourceLength,
                        int level, int windowBits, int memoryLevel, int unused = 0);
  // position: in the file position of the stream, out the position after
  // the last block read.
  int ZlibInflateFile(int32_t handle, int32_t* position, uint8_t* destination, uint32_t* capacity);

 private:
  FlashPath path_;
  FlashPath* external_ = nullptr;
};

// The calculator's battery setting (a process-wide 32-bit value, 0 at
// start), which the shell's battery pop-up reads and stores.
uint32_t BatterySettingGet();
void BatterySettingSet(uint32_t value);
