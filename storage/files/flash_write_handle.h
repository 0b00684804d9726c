// FlashWriteHandle: the handle of an open file of the storage memory. It
// keeps the file's record (marked open while the handle exists), the
// position of the next read or write, whether anything was written, and
// whether the file was opened for appending (the position then starts at
// the file's end).
#pragma once

#include <cstdint>

class FlashFile;

class FlashWriteHandle {
 public:
  // Sets the file's open flag.
  FlashWriteHandle(FlashFile& file, bool append);
  FlashWriteHandle(const FlashWriteHandle&) = delete;
  FlashWriteHandle& operator=(const FlashWriteHandle&) = delete;

  // Writes count bytes at position (the current position when negative): a
  // file too short is grown to position + count bytes first. 1 when written;
  // 0 when the end would pass 2^32 - 1 bytes or the memory for the growth
  // could not be had, and then nothing changed (position neither).
  int Write(const void* data, uint32_t count, int64_t position);

  FlashFile& File() const { return *file_; }
  uint32_t Position() const { return position_; }
  void SetPosition(uint32_t position) { position_ = position; }
  bool Written() const { return written_; }
  bool Append() const { return append_; }

 private:
  FlashFile* file_;
  uint32_t position_ = 0;
  bool written_ = false;
  bool append_ = false;
};
