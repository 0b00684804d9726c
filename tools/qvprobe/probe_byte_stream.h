// The object stream over bytes in memory, for the probe's subcommands that
// store objects and read them back (reading past the end is error 25, as on
// the calculator's own files).
#pragma once

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "storage/files/compressable_file_system.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

namespace probestream {

// A file system whose one item is the string data. ByteWriter fills it and ByteReader reads it
// from the front; once errorCode_ is set, opening, reading and writing do nothing.
class ProbeMemory : public QVCompressableFileSystem {
 public:
  ProbeMemory(int readingForm, std::string bytes) : QVCompressableFileSystem(readingForm, 0), data(std::move(bytes)) {}
  // Mode 1 empties the item for writing, other modes keep its bytes. Both start again at offset 0.
  void OpenItem(int mode, uint32_t) override {
    if (errorCode_ != 0) return;
    if (mode == 1) data.clear();
    at = 0;
    flags_ |= kQVFileOpen;
  }
  void CloseItem() override { flags_ &= ~kQVFileOpen; }
  int Exists() override { return 1; }
  uint32_t Size() override { return static_cast<uint32_t>(data.size()); }
  // Copies what is left even when that is too little: with 3 bytes left and 4 asked for, 3 are
  // copied, the error is set and 0 is returned. at never passes data.size(), so the subtraction
  // cannot wrap.
  int Read(void* buffer, uint32_t count) override {
    if (!(flags_ & kQVFileOpen) || errorCode_ != 0) return 0;
    const size_t take = std::min<size_t>(count, data.size() - at);
    if (take > 0) std::memcpy(buffer, data.data() + at, take);
    at += take;
    if (take < count) errorCode_ = kQVErrorReadPastEnd;
    return errorCode_ == 0 ? 1 : 0;
  }
  // Appends at the end, whatever at is.
  int Write(const void* buffer, uint32_t count) override {
    if (!(flags_ & kQVFileOpen) || errorCode_ != 0) return 0;
    data.append(static_cast<const char*>(buffer), count);
    return 1;
  }
  std::string data;
  size_t at = 0;
};

class ByteWriter : public QVWriteFile {
 public:
  ByteWriter() { SetFileSystem(std::make_unique<ProbeMemory>(0, std::string())); }
  // The cast holds because the constructor installed a ProbeMemory.
  const std::string& Data() { return static_cast<ProbeMemory*>(GetFileSystem())->data; }
};

class ByteReader : public QVReadFile {
 public:
  explicit ByteReader(std::string bytes) { SetFileSystem(std::make_unique<ProbeMemory>(1, std::move(bytes))); }
};

}  // namespace probestream
