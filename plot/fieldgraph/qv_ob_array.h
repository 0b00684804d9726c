// The stream objects of the differential-equation graph and their owning
// array. QVObject is the repository's stream object base; QVObArray owns an
// ordered list of them (entries may be null) and writes and reads them as a
// u16 count, then a u8 presence flag per entry followed by the element.
#pragma once

#include <cstdint>

#include "storage/objects/qv_array.h"
#include "storage/objects/qv_sequenceable_object.h"

class QVReadFile;
class QVWriteFile;

using QVObject = QVSequenceableObject;

class QVObArray {
 public:
  QVObArray() = default;
  QVObArray(const QVObArray&) = delete;
  QVObArray& operator=(const QVObArray&) = delete;
  // Deletes every element.
  virtual ~QVObArray();

  // A new default element for the reader.
  virtual QVObject* CreateElement() = 0;
  // Deletes the elements, then reads entries while the stream holds no
  // error: present ones are created and read at the next position, so null
  // entries close up; the array ends at the number of elements read.
  virtual void Read(QVReadFile& file);
  // Null entries are dropped first (the array is compacted), then the
  // count and every element are written.
  virtual void Write(QVWriteFile& file);

  int32_t Count() const { return items_.Size(); }
  // Null outside 0 .. count − 1.
  QVObject* GetAt(int32_t i) const { return items_.GetAt(i); }
  // Deletes the element at i; beyond the count the array first grows to
  // i + 1 entries (new ones null). A negative index deletes obj.
  void SetAt(int32_t i, QVObject* obj);
  // Deletes the elements from i on and shortens the array to i entries
  // (beyond the count it only grows).
  void TruncateFrom(int32_t i);
  // False for an index outside the array or a null entry; otherwise deletes
  // the element and closes the gap.
  bool RemoveAt(int32_t i);
  // Takes the element at i out of the array (the entry stays, null).
  QVObject* Release(int32_t i);
  // Closes up the null entries.
  void Compact();

 private:
  QVArrayOf<QVObject*> items_;
};
