// The owning array of stream objects and its stored form.
#include "plot/fieldgraph/qv_ob_array.h"

#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

// Owns heap objects in a list that may hold nulls. Replacing, truncating, removing and destroying
// delete them, while Release hands one to the caller and leaves null. Read builds its objects with
// CreateElement, and Write compacts first, so indices can change on saving.
QVObArray::~QVObArray() { TruncateFrom(0); }

void QVObArray::SetAt(int32_t i, QVObject* obj) {
  if (i < 0) {
    delete obj;
    return;
  }
  if (i < items_.Size()) {
    // The old object dies here, so obj must not be the one already stored at i.
    delete items_[i];
    items_[i] = obj;
    return;
  }
  if (!items_.SetAt(i, obj)) delete obj;
}

void QVObArray::TruncateFrom(int32_t i) {
  if (i < 0) i = 0;
  for (int32_t k = i; k < items_.Size(); ++k) {
    delete items_[k];
    items_[k] = nullptr;
  }
  items_.SetSize(i);
}

bool QVObArray::RemoveAt(int32_t i) {
  QVObject* obj = items_.GetAt(i);
  if (obj == nullptr) return false;
  delete obj;
  items_.RemoveAt(i);
  return true;
}

QVObject* QVObArray::Release(int32_t i) {
  QVObject* obj = items_.GetAt(i);
  if (obj != nullptr) items_[i] = nullptr;
  return obj;
}

void QVObArray::Compact() {
  int32_t kept = 0;
  for (int32_t k = 0; k < items_.Size(); ++k)
    if (items_[k] != nullptr) items_[kept++] = items_[k];
  items_.SetSize(kept);
}

void QVObArray::Read(QVReadFile& file) {
  TruncateFrom(0);
  const uint16_t count = file.ReadU16();
  int32_t stored = 0;
  for (uint32_t k = 0; k < count && file.IsOk(); ++k) {
    const uint8_t present = file.ReadByte();
    if (!file.IsOk()) break;
    // Absent entries take no index, so the objects after them move up.
    if (present == 0) continue;
    QVObject* obj = CreateElement();
    if (obj == nullptr) break;
    obj->Read(file);
    SetAt(stored++, obj);
  }
  TruncateFrom(stored);
}

void QVObArray::Write(QVWriteFile& file) {
  // With the nulls gone, the count matches what follows and each entry can be dereferenced.
  Compact();
  file.WriteU16(static_cast<uint16_t>(items_.Size()));
  for (int32_t k = 0; k < items_.Size(); ++k) {
    file.WriteByte(1);
    items_[k]->Write(file);
  }
}
