#include "storage/memory/kept_items.h"

#include <utility>

#include "storage/memory/main_memory.h"

void McsKeptItems::Keep(const char* folder, const char* name) {
  Kept kept;
  kept.folder = folder;
  kept.name = name;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (McsFindItem(folder, name, &kept.type, nullptr, &data, &size) == kMcsOk) {
    kept.existed = true;
    kept.bytes.assign(data, data + size);
    McsGetItemFlags(folder, name, &kept.flags);
  }
  items_.push_back(std::move(kept));
}

int32_t McsKeptItems::PutBack() const {
  int32_t first = 0;
  for (const Kept& kept : items_) {
    const char* folder = kept.folder.c_str();
    const char* name = kept.name.c_str();
    int32_t code = kMcsOk;
    if (!kept.existed) {
      code = McsDeleteItem(folder, name);
      if (code == kMcsItemNotFound) code = kMcsOk;
    } else {
      // The replacement goes first (an item of a type that is never
      // overwritten, a function's, cannot be written over), and only when
      // the kept one fits in its place: else the replacement stays.
      const uint32_t size = static_cast<uint32_t>(kept.bytes.size());
      uint32_t now = 0;
      if (McsFindItem(folder, name, nullptr, nullptr, nullptr, &now) == kMcsOk)
        code = McsGetFreeBytes(nullptr) + now < size ? kMcsStoreNoRoom : McsDeleteItem(folder, name);
      if (code == kMcsOk) code = McsStoreItem(folder, name, kept.type, size, kept.bytes.data());
      if (code == kMcsOk) McsSetItemFlags(folder, name, kept.flags);
    }
    if (first == 0) first = code;
  }
  return first;
}
