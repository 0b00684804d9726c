#include "storage/files/flash_write_handle.h"

#include <cstring>
#include <new>
#include <stdexcept>

#include "storage/files/flash_objects.h"

FlashWriteHandle::FlashWriteHandle(FlashFile& file, bool append) : file_(&file), append_(append) {
  file.open = true;
  if (append) position_ = file.Size();
}

int FlashWriteHandle::Write(const void* data, uint32_t count, int64_t position) {
  if (position > static_cast<int64_t>(UINT32_MAX)) return 0;
  const uint32_t at = position >= 0 ? static_cast<uint32_t>(position) : position_;
  const uint64_t end = uint64_t{at} + count;
  if (end > UINT32_MAX) return 0;
  if (end > file_->Size()) {
    // The growth either succeeds whole or leaves the file as it was.
    try {
      file_->data.resize(static_cast<size_t>(end));
    } catch (const std::bad_alloc&) {
      return 0;
    } catch (const std::length_error&) {
      return 0;
    }
  }
  if (count > 0) std::memcpy(file_->data.data() + at, data, count);
  position_ = static_cast<uint32_t>(end);
  written_ = true;
  return 1;
}
