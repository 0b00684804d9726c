// OBCDArray: the block of values, its growth and shrinking, the checked
// reads and writes, and the stored form.
#include "plot/framework/graphs/obcd_array.h"

#include <algorithm>
#include <cstdlib>

#include "numbers/obcd_values.h"
#include "storage/hooks/heap_check.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

namespace {

constexpr uint32_t kStoredValueBytes = 12;

}  // namespace

OBCDArray::OBCDArray(const OBCDArray& other) { Assign(other); }

OBCDArray::~OBCDArray() { Clear(); }

bool OBCDArray::Reallocate(int32_t n) {
  OBCD* block = nullptr;
  if (n > 0) {
    // Zeroed by the allocator (all-zero bytes are the number 0), so that a
    // large spare capacity costs no memory until it is written.
    block = static_cast<OBCD*>(std::calloc(static_cast<size_t>(n), sizeof(OBCD)));
    if (block == nullptr) return false;
    std::copy(data, data + std::min(n, capacity), block);
  }
  std::free(data);
  data = block;
  capacity = n;
  count = std::min(count, n);
  return true;
}

bool OBCDArray::SetCapacity(int32_t n) {
  if (n == capacity) return true;
  return n > capacity ? Grow(n - capacity) : Shrink(capacity - n);
}

bool OBCDArray::Grow(int32_t k) {
  if (k < 0 || k > INT32_MAX - capacity) return false;
  return Reallocate(capacity + k);
}

bool OBCDArray::Shrink(int32_t k) {
  if (k < 0) return false;
  return Reallocate(k >= capacity ? 0 : capacity - k);
}

void OBCDArray::Clear() {
  std::free(data);
  data = nullptr;
  count = capacity = 0;
}

void OBCDArray::Append(const OBCD& v) {
  if (count >= capacity) return;
  data[count++] = v;
}

bool OBCDArray::Set(int32_t i, const OBCD& v) {
  if (i < 0 || i >= capacity) return false;
  if (i > count) std::fill(data + count, data + i, ObcdZero());
  data[i] = v;
  count = std::max(count, i + 1);
  return true;
}

bool OBCDArray::Get(int32_t i, OBCD& out) const {
  if (i < 0 || i >= capacity) {
    out = ObcdFromClass(0);
    return false;
  }
  out = data[i];
  return true;
}

bool OBCDArray::GetOrZero(int32_t i, OBCD& out) const {
  if (i < 0 || i >= capacity) {
    out = ObcdZero();
    return false;
  }
  out = data[i];
  return true;
}

void OBCDArray::Reverse() { std::reverse(data, data + count); }

bool OBCDArray::Assign(const OBCDArray& other) {
  if (&other == this) return true;
  Clear();
  if (other.capacity == 0) return true;
  if (!Reallocate(other.capacity)) return false;
  std::copy(other.data, other.data + other.capacity, data);
  count = other.count;
  return true;
}

void OBCDArray::Write(QVWriteFile& file) const {
  file.WriteU32(static_cast<uint32_t>(capacity));
  file.WriteU32(static_cast<uint32_t>(count));
  for (int32_t i = 0; i < count; ++i) file.WriteOBCD(data[i]);
}

void OBCDArray::Read(QVReadFile& file) {
  if (file.IsOk() != 0) {
    const uint32_t storedCapacity = file.ReadU32();
    const uint32_t storedCount = file.ReadU32();
    const uint32_t used = std::min(storedCapacity, storedCount);
    // Checked before anything is allocated: the block the capacity asks for
    // must be one the heap can give (the spare capacity past the count is
    // not in the stream, so only the heap bounds it), and the values in use
    // must be in the stream.
    const bool sound = IsNonNegative32(storedCapacity) != 0 && IsNonNegative32(storedCount) != 0 &&
                       CheckHeapAvailable(uint64_t{storedCapacity} * kStoredValueBytes) &&
                       storedCount <= UINT32_MAX / kStoredValueBytes &&
                       file.LengthFits(storedCount * kStoredValueBytes) != 0;
    if (file.IsOk() != 0 && !sound) file.SetFormatError();
    if (file.IsOk() != 0 && !SetCapacity(static_cast<int32_t>(storedCapacity))) file.SetMemoryFullError();
    if (file.IsOk() != 0) {
      count = 0;
      for (int32_t i = 0; i < static_cast<int32_t>(used) && file.IsOk() != 0; ++i) {
        file.ReadOBCD(&data[i]);
        if (file.IsOk() != 0) count = i + 1;
      }
      // Values past the capacity are in the stream all the same: passed
      // over, so that what follows the array is read from its own place.
      OBCD spare;
      for (uint32_t i = used; i < storedCount && file.IsOk() != 0; ++i) file.ReadOBCD(&spare);
    }
  }
  if (file.IsOk() == 0) Clear();
}
