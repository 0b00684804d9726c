// The growable array: a block of values with a count, a capacity and a grow
// step. The object stream keeps its object tables in it (pointers), most
// other users 32-bit values (QVArray).
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>

template <typename T>
class QVArrayOf {
  static_assert(std::is_trivially_copyable_v<T>, "QVArrayOf holds plain values");

 public:
  QVArrayOf() = default;
  QVArrayOf(const QVArrayOf&) = delete;
  QVArrayOf& operator=(const QVArrayOf&) = delete;

  int32_t Size() const { return size_; }
  int32_t Capacity() const { return capacity_; }
  T GetAt(int32_t index) const { return index >= 0 && index < size_ ? data_[index] : T{}; }

  // Sets the count. Size 0 frees the block; a first block is allocated with
  // exactly the size; a larger size grows the capacity by the grow step (or,
  // when the step is 0, by size / 8 clamped to 4 ... 1024). New values are
  // zero. Returns false, changing nothing, when the block cannot be had.
  bool SetSize(int32_t newSize, int32_t growStep = -1) {
    if (growStep != -1) growStep_ = growStep;
    if (newSize < 0) return false;
    if (newSize == 0) {
      data_.reset();
      size_ = capacity_ = 0;
      return true;
    }
    if (!data_) {
      std::unique_ptr<T[]> block(new (std::nothrow) T[static_cast<size_t>(newSize)]());
      if (!block) return false;
      data_ = std::move(block);
      size_ = capacity_ = newSize;
      return true;
    }
    if (newSize <= capacity_) {
      if (newSize > size_) std::memset(static_cast<void*>(data_.get() + size_), 0, sizeof(T) * (newSize - size_));
      size_ = newSize;
      return true;
    }
    int32_t step = growStep_;
    if (step == 0) step = size_ / 8 < 4 ? 4 : (size_ / 8 > 1024 ? 1024 : size_ / 8);
    int32_t capacity = capacity_ + step > newSize ? capacity_ + step : newSize;
    std::unique_ptr<T[]> block(new (std::nothrow) T[static_cast<size_t>(capacity)]());
    if (!block) return false;
    std::memcpy(static_cast<void*>(block.get()), data_.get(), sizeof(T) * size_);
    data_ = std::move(block);
    capacity_ = capacity;
    size_ = newSize;
    return true;
  }
  // Stores a value, growing the array to index + 1 values first when needed.
  bool SetAt(int32_t index, T value) {
    if (index < 0) return false;
    if (index >= size_ && !SetSize(index + 1)) return false;
    data_[index] = value;
    return true;
  }
  // Count 0; the block stays.
  void Clear() { size_ = 0; }
  // Searches entries 1 to count - 1 (entry 0 is never searched).
  bool IndexOf(T value, int32_t* index) const {
    for (int32_t i = 1; i < size_; ++i) {
      if (data_[i] == value) {
        *index = i;
        return true;
      }
    }
    return false;
  }

 private:
  std::unique_ptr<T[]> data_;
  int32_t size_ = 0;
  int32_t capacity_ = 0;
  int32_t growStep_ = 0;
};

using QVArray = QVArrayOf<uint32_t>;
