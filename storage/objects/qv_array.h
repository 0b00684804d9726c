// The growable array: a block of values with a count, a capacity and a grow
// step. The object stream keeps its object tables in it (pointers), most
// other users plain values (QVArray: pointer-sized words, pointers in practice).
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
  // SetAt under the framework's name.
  bool SetAtGrow(int32_t index, T value) { return SetAt(index, value); }
  // Appends one value; false when the array cannot grow.
  bool Add(T value) { return SetAt(size_, value); }
  // Appends other's values and answers the index of the first one (the old
  // size). Appending the array to itself or an empty array changes nothing.
  int32_t Append(const QVArrayOf& other) {
    int32_t first = size_;
    if (&other == this || other.size_ == 0) return first;
    if (!SetSize(size_ + other.size_)) return first;
    std::memcpy(static_cast<void*>(data_.get() + first), other.data_.get(), sizeof(T) * other.size_);
    return first;
  }
  // Takes other's size and values (nothing for the same array).
  bool Copy(const QVArrayOf& other) {
    if (&other == this) return true;
    if (!SetSize(other.size_)) return false;
    if (other.size_ > 0) std::memcpy(static_cast<void*>(data_.get()), other.data_.get(), sizeof(T) * other.size_);
    return true;
  }
  // Reallocates the block to exactly the size (frees it at size 0).
  bool FreeExtra() {
    if (size_ == capacity_) return true;
    if (size_ == 0) {
      data_.reset();
      capacity_ = 0;
      return true;
    }
    std::unique_ptr<T[]> block(new (std::nothrow) T[static_cast<size_t>(size_)]());
    if (!block) return false;
    std::memcpy(static_cast<void*>(block.get()), data_.get(), sizeof(T) * size_);
    data_ = std::move(block);
    capacity_ = size_;
    return true;
  }
  // Opens a gap of count values at index (the tail moves up) or, beyond the
  // end, grows the array to index + count; the count values at index all
  // become value.
  bool InsertAt(int32_t index, T value, int32_t count = 1) {
    if (index < 0 || count <= 0) return count == 0 && index >= 0;
    int32_t oldSize = size_;
    if (index >= oldSize) {
      if (!SetSize(index + count)) return false;
    } else {
      if (!SetSize(oldSize + count)) return false;
      std::memmove(static_cast<void*>(data_.get() + index + count), data_.get() + index, sizeof(T) * (oldSize - index));
    }
    for (int32_t i = 0; i < count; ++i) data_[index + i] = value;
    return true;
  }
  // Moves the tail down over count values at index. Ranges outside the
  // values are cut to what lies inside (the removal never reads past the end).
  void RemoveAt(int32_t index, int32_t count = 1) {
    if (index < 0 || index >= size_ || count <= 0) return;
    if (count > size_ - index) count = size_ - index;
    std::memmove(static_cast<void*>(data_.get() + index), data_.get() + index + count,
                 sizeof(T) * (size_ - index - count));
    size_ -= count;
  }
  // Count 0; the block stays.
  void Clear() { size_ = 0; }
  void RemoveAll() { size_ = 0; }
  // Gives up the block (the caller owns it, delete[]); size and capacity 0.
  T* Detach() {
    size_ = capacity_ = 0;
    return data_.release();
  }
  T& operator[](int32_t index) { return data_[index]; }
  const T& operator[](int32_t index) const { return data_[index]; }
  const T* Data() const { return data_.get(); }
  int32_t GrowStep() const { return growStep_; }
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

using QVArray = QVArrayOf<uintptr_t>;
