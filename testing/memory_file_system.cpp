#include "testing/memory_file_system.h"

#include <cstring>

namespace qvtesting {

void MemoryFileSystem::OpenItem(int mode, uint32_t size) {
  if (errorCode_ != 0) return;
  if (mode == 1) {
    bytes_.clear();
    openedSize_ = size;
  }
  position_ = 0;
  flags_ |= kQVFileOpen;
}

int MemoryFileSystem::Read(void* buffer, uint32_t count) {
  if (!(flags_ & kQVFileOpen) || errorCode_ != 0) return 0;
  size_t take = std::min<size_t>(count, bytes_.size() - position_);
  if (take > 0) std::memcpy(buffer, bytes_.data() + position_, take);
  position_ += take;
  if (take < count) errorCode_ = kQVErrorReadPastEnd;
  return errorCode_ == 0 ? 1 : 0;
}

int MemoryFileSystem::Write(const void* buffer, uint32_t count) {
  if (!(flags_ & kQVFileOpen) || errorCode_ != 0) return 0;
  bytes_.append(static_cast<const char*>(buffer), count);
  return 1;
}

MemoryWriteFile::MemoryWriteFile() { SetFileSystem(std::make_unique<MemoryFileSystem>(0)); }

MemoryReadFile::MemoryReadFile(const std::string& bytes) {
  SetFileSystem(std::make_unique<MemoryFileSystem>(1, bytes));
}

}  // namespace qvtesting
