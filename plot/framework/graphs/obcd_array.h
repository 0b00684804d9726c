// OBCDArray: a growable array of decimals with a fixed capacity between
// growths, and its stored form in an object stream: u32 capacity, u32
// count, then the count values (the spare capacity is not written).
// Indices are tested against the capacity, not the count.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

class QVReadFile;
class QVWriteFile;

class OBCDArray {
 public:
  OBCDArray() = default;
  // An empty array that Assigns other.
  OBCDArray(const OBCDArray& other);
  OBCDArray& operator=(const OBCDArray&) = delete;
  virtual ~OBCDArray();

  // Grows or shrinks to n values.
  bool SetCapacity(int32_t n);
  // By k values, keeping the old ones; false (nothing changed) when the
  // block cannot be had.
  bool Grow(int32_t k);
  // By k values; k at or past the capacity frees everything. The count
  // falls to the new capacity.
  bool Shrink(int32_t k);
  void Clear();
  // Nothing when the array is full: it does not grow.
  void Append(const OBCD& v);
  // Raises the count to i + 1 when it was lower; the values between the old
  // count and i become 0.
  bool Set(int32_t i, const OBCD& v);
  // The undefined value (and false) outside the capacity.
  bool Get(int32_t i, OBCD& out) const;
  // 0 (and false) outside the capacity.
  bool GetOrZero(int32_t i, OBCD& out) const;
  // No check.
  OBCD* At(int32_t i) { return &data[i]; }
  // The first count values in reverse order.
  void Reverse();
  // Other's capacity, values and count; true when other is empty or the
  // copy succeeded.
  bool Assign(const OBCDArray& other);
  void Write(QVWriteFile& file) const;
  // A damaged stream (an error, a negative capacity or count, a capacity
  // whose block the heap could not give) empties the array.
  void Read(QVReadFile& file);

  int32_t count = 0;
  int32_t capacity = 0;
  OBCD* data = nullptr;

 private:
  // Moves to a block of n values (0: none), keeping the first values.
  bool Reallocate(int32_t n);
};
