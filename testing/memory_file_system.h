// A compressable file system over a byte string, for tests and fuzz runs of
// the codec and the object stream: opening for writing empties it, reading
// past its end is error 25 as on the real variants.
#pragma once

#include <memory>
#include <string>

#include "storage/files/compressable_file_system.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

namespace qvtesting {

class MemoryFileSystem : public QVCompressableFileSystem {
 public:
  MemoryFileSystem(int readingForm, std::string bytes = std::string())
      : QVCompressableFileSystem(readingForm, 0), bytes_(std::move(bytes)) {}

  void OpenItem(int mode, uint32_t size) override;
  void CloseItem() override { flags_ &= ~kQVFileOpen; }
  int Exists() override { return 1; }
  uint32_t Size() override { return static_cast<uint32_t>(bytes_.size()); }
  int Read(void* buffer, uint32_t count) override;
  int Write(const void* buffer, uint32_t count) override;

  const std::string& Bytes() const { return bytes_; }
  uint32_t OpenedSize() const { return openedSize_; }

 private:
  std::string bytes_;
  size_t position_ = 0;
  uint32_t openedSize_ = 0;
};

// A writer and a reader over memory.
class MemoryWriteFile : public QVWriteFile {
 public:
  MemoryWriteFile();
  MemoryFileSystem& Memory() { return *static_cast<MemoryFileSystem*>(GetFileSystem()); }
  const std::string& Bytes() { return Memory().Bytes(); }
};

class MemoryReadFile : public QVReadFile {
 public:
  explicit MemoryReadFile(const std::string& bytes);
};

}  // namespace qvtesting
