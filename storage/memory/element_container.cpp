#include "storage/memory/element_container.h"

#include <cstring>
#include <vector>

#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"

namespace {

constexpr uint32_t kOffsetMask = 0xFFFFFF;

struct TypeKind {
  uint8_t type;
  uint8_t kind;
};
// The interface's element types and the descriptors' kind bits.
constexpr TypeKind kTypeKinds[] = {
    {kElementReal, 0x01}, {kElementComplex, 0x02}, {kElementString, 0x04},
    {kElementInteger, 0x08}, {kElementImage, 0x10},
};

uint8_t ItemFlags(const char* folder, const char* name) {
  uint8_t flags = 0;
  McsGetItemFlags(folder, name, &flags);
  return flags;
}

// Header words and descriptors as they lie at the start of the item.
std::vector<uint8_t> DescriptorBytes(const uint16_t header[2], const std::vector<uint32_t>& descriptors) {
  std::vector<uint8_t> bytes(4 + 4 * descriptors.size());
  McsStore16(bytes.data(), header[0]);
  McsStore16(bytes.data() + 2, header[1]);
  for (size_t i = 0; i < descriptors.size(); ++i) McsStore32(bytes.data() + 4 + 4 * i, descriptors[i]);
  return bytes;
}

int32_t WriteDescriptors(const ElementContainer& c, const uint16_t header[2],
                         const std::vector<uint32_t>& descriptors) {
  std::vector<uint8_t> bytes = DescriptorBytes(header, descriptors);
  return McsWriteItemData(c.folder, c.name, 0, static_cast<uint32_t>(bytes.size()), bytes.data());
}

// The layouts checked last: a loop over a list's elements opens the list once
// an element, and checking all its descriptors every time made any such
// loop quadratic. A check holds while the store has not changed since
// (McsStoreEpoch) and the item lies where it lay; a few entries serve loops
// over several lists at once (a regression reads two or three in turn).
struct CheckedLayout {
  const uint8_t* data = nullptr;
  uint32_t size = 0;
  uint32_t count = 0;
  uint32_t epoch = 0;
  uint8_t itemType = 0;
};
constexpr size_t kCheckedLayouts = 8;
CheckedLayout g_checked[kCheckedLayouts];
size_t g_nextChecked = 0;

bool SameLayout(const CheckedLayout& k, const ElementContainer& c, uint8_t itemType, uint32_t epoch) {
  return k.data == c.data && k.size == c.size && k.count == c.count && k.itemType == itemType &&
         k.epoch == epoch;
}

bool LayoutCheckedBefore(const ElementContainer& c, uint8_t itemType) {
  uint32_t epoch = McsStoreEpoch();
  for (const CheckedLayout& k : g_checked)
    if (SameLayout(k, c, itemType, epoch)) return true;
  return false;
}

// An entry for an item that starts where this one does is replaced: a loop
// that writes element after element remembers the written list's layout at
// every write, and new entries for it pushed out the other lists' (a sort
// reading its work copy between the writes checked the copy again each time).
void RememberCheckedLayout(const ElementContainer& c, uint8_t itemType) {
  const CheckedLayout checked{c.data, c.size, c.count, McsStoreEpoch(), itemType};
  for (CheckedLayout& k : g_checked) {
    if (k.data == c.data) {
      k = checked;
      return;
    }
  }
  g_checked[g_nextChecked] = checked;
  g_nextChecked = (g_nextChecked + 1) % kCheckedLayouts;
}

uint32_t ElementCount(uint8_t itemType, const uint8_t* data) {
  uint16_t first = McsLoad16(data);
  return itemType == kMcsTypeList ? first : uint32_t{first} * McsLoad16(data + 2);
}

// After a change made here from a checked layout (each moved descriptor
// moved with its data), the item's new layout is sound as well: remembering
// it keeps a loop that writes element after element linear. A change that
// kept the item's size moved no other item, so the other layouts checked
// before it (at epoch `before`) still hold, unless they overlap this item.
int32_t RememberLayoutAfter(int32_t code, const ElementContainer& c, bool sameSize = false,
                            uint32_t before = 0) {
  if (code != 0) return code;
  if (sameSize) {
    uint32_t now = McsStoreEpoch();
    for (CheckedLayout& k : g_checked)
      if (k.epoch == before && (k.data + k.size <= c.data || c.data + c.size <= k.data)) k.epoch = now;
  }
  uint8_t type = 0;
  ElementContainer now;
  if (McsFindItem(c.folder, c.name, &type, nullptr, &now.data, &now.size) == 0 && now.size >= 4 &&
      (type == kMcsTypeList || type == kMcsTypeMatrix)) {
    now.count = ElementCount(type, now.data);
    RememberCheckedLayout(now, type);
  }
  return code;
}

}  // namespace

uint8_t McsElementKindOfType(uint8_t type) {
  for (const TypeKind& tk : kTypeKinds)
    if (tk.type == type) return tk.kind;
  return 0;
}

uint8_t McsElementTypeOfKind(uint8_t kind) {
  for (const TypeKind& tk : kTypeKinds)
    if (tk.kind == kind) return tk.type;
  return 0;
}

uint32_t ElementContainer::Descriptor(uint32_t i) const { return McsLoad32(data + 4 + 4 * i); }

uint32_t ElementContainer::Offset(uint32_t i) const {
  return i < count ? (Descriptor(i) & kOffsetMask) : size - base;
}

int32_t OpenElementContainer(const char* folder, const char* name, uint8_t itemType, ElementContainer* c) {
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (int32_t code = McsFindItem(folder, name, &type, nullptr, &data, &size)) return code;
  if (type != itemType || size < 4) return kMcsNotListOrMatrix;
  c->folder = folder;
  c->name = name;
  c->data = data;
  c->size = size;
  c->header[0] = McsLoad16(data);
  c->header[1] = McsLoad16(data + 2);
  c->count = ElementCount(itemType, data);
  c->flags = ItemFlags(folder, name);
  uint64_t base = 4 + 4ull * c->count;
  if (base > size) return kMcsNotListOrMatrix;
  c->base = static_cast<uint32_t>(base);
  if (LayoutCheckedBefore(*c, itemType)) return 0;
  // Offsets ascend strictly, stay 4-aligned and inside the data, so every
  // element has a non-empty slot that ends before the item does.
  uint32_t dataSize = size - c->base;
  for (uint32_t i = 0, previous = 0; i < c->count; ++i) {
    uint32_t offset = c->Descriptor(i) & kOffsetMask;
    if (offset % 4 != 0 || offset >= dataSize) return kMcsNotListOrMatrix;
    if (i > 0 && offset <= previous) return kMcsNotListOrMatrix;
    previous = offset;
  }
  RememberCheckedLayout(*c, itemType);
  return 0;
}

uint8_t ElementKinds(const ElementContainer& c) {
  uint8_t all = 0;
  for (uint32_t i = 0; i < c.count; ++i) all |= c.Kind(i);
  return all;
}

void DescribeElement(const ElementContainer& c, uint32_t i, uint32_t* size, uint8_t** data, uint8_t* type) {
  if (size) *size = c.ElementSize(i);
  if (data) *data = c.ElementData(i);
  if (type) *type = McsElementTypeOfKind(c.Kind(i));
}

int32_t ElementContainerWritable(const ElementContainer& c) {
  if (c.flags & kMcsItemLocked) return kMcsItemIsLocked;
  if (c.flags & (kMcsItemSealed | kMcsItemPinned)) return kMcsItemProtected;
  return 0;
}

int32_t CheckElementShape(uint32_t size, uint8_t type, bool matrix) {
  if (size == 0 || size % 4 != 0) return kMcsBadElementSize;
  if (McsElementKindOfType(type) == 0 || (matrix && type == kElementString)) return kMcsBadElementType;
  return 0;
}

int32_t ReplaceElement(const ElementContainer& c, uint32_t i, uint32_t size, uint8_t kind, const void* source) {
  // The source may lie in main memory, which the resize below moves.
  std::vector<uint8_t> bytes(size, 0);
  if (source != nullptr) std::memcpy(bytes.data(), source, size);
  uint32_t old = c.ElementSize(i);
  uint32_t at = c.base + c.Offset(i);
  uint32_t before = McsStoreEpoch();
  if (size > old && McsGetFreeBytes(nullptr) < size - old) return kMcsElementMemoryFull;
  if (uint64_t{c.size} - c.base - old + size > kOffsetMask) return kMcsElementMemoryFull;
  // Element i's descriptor takes the new kind; those after it move with the
  // size change. The descriptors before it and the header stay as they are,
  // so a same-size replacement writes one descriptor, not all of them.
  uint32_t last = size == old ? i + 1 : c.count;
  std::vector<uint8_t> changed(4 * size_t{last - i});
  for (uint32_t j = i; j < last; ++j) {
    uint32_t d = c.Descriptor(j);
    if (j == i) d = (uint32_t{kind} << 24) | (d & kOffsetMask);
    if (j > i) d = (d & ~kOffsetMask) | ((d & kOffsetMask) + size - old);
    McsStore32(changed.data() + 4 * size_t{j - i}, d);
  }
  int32_t code = 0;
  if (size > old) code = McsInsertItemFill(c.folder, c.name, at + old, size - old, 0);
  if (size < old) code = McsRemoveItemData(c.folder, c.name, at + size, old - size);
  if (code) return code;
  if ((code = McsWriteItemData(c.folder, c.name, at, size, bytes.data()))) return code;
  return RememberLayoutAfter(
      McsWriteItemData(c.folder, c.name, 4 + 4 * i, static_cast<uint32_t>(changed.size()), changed.data()), c,
      size == old, before);
}

int32_t InsertElements(const ElementContainer& c, uint32_t i, uint32_t k, uint32_t size, uint8_t kind,
                       const uint16_t header[2]) {
  uint64_t grow = uint64_t{k} * (size + 4);
  if (McsGetFreeBytes(nullptr) < grow || c.size - c.base + uint64_t{k} * size > kOffsetMask)
    return kMcsElementMemoryFull;
  uint32_t at = c.Offset(i);
  std::vector<uint32_t> descriptors;
  descriptors.reserve(c.count + k);
  for (uint32_t j = 0; j < i; ++j) descriptors.push_back(c.Descriptor(j));
  for (uint32_t m = 0; m < k; ++m) descriptors.push_back((uint32_t{kind} << 24) | (at + m * size));
  for (uint32_t j = i; j < c.count; ++j) {
    uint32_t d = c.Descriptor(j);
    descriptors.push_back((d & ~kOffsetMask) | ((d & kOffsetMask) + k * size));
  }
  // Data first, then room for the descriptors at the end of their array;
  // the free-space check above makes the second insertion succeed.
  if (int32_t code = McsInsertItemFill(c.folder, c.name, c.base + at, k * size, 0)) return code;
  if (int32_t code = McsInsertItemFill(c.folder, c.name, c.base, 4 * k, 0)) return code;
  return RememberLayoutAfter(WriteDescriptors(c, header, descriptors), c);
}

int32_t RemoveElements(const ElementContainer& c, uint32_t i, uint32_t k, const uint16_t header[2]) {
  uint32_t from = c.Offset(i);
  uint32_t bytes = c.Offset(i + k) - from;
  std::vector<uint32_t> descriptors;
  descriptors.reserve(c.count - k);
  for (uint32_t j = 0; j < i; ++j) descriptors.push_back(c.Descriptor(j));
  for (uint32_t j = i + k; j < c.count; ++j) {
    uint32_t d = c.Descriptor(j);
    descriptors.push_back((d & ~kOffsetMask) | ((d & kOffsetMask) - bytes));
  }
  if (int32_t code = McsRemoveItemData(c.folder, c.name, c.base + from, bytes)) return code;
  if (int32_t code = McsRemoveItemData(c.folder, c.name, c.base - 4 * k, 4 * k)) return code;
  return RememberLayoutAfter(WriteDescriptors(c, header, descriptors), c);
}

int32_t CreateElementContainer(const char* folder, const char* name, uint8_t itemType, const uint16_t header[2],
                               uint32_t count, uint32_t size, uint8_t kind) {
  uint64_t total = 4 + uint64_t{count} * (4 + size);
  uint32_t oldSize = 0;
  bool exists = McsFindItem(folder, name, nullptr, nullptr, nullptr, &oldSize) == kMcsOk;
  uint64_t need = exists ? (total > oldSize ? total - oldSize : 0) : total + kMcsRecordSize;
  if (total > kMcsBlockSize || McsGetFreeBytes(nullptr) < need) return kMcsElementNoRoom;
  std::vector<uint32_t> descriptors(count);
  for (uint32_t i = 0; i < count; ++i) descriptors[i] = (uint32_t{kind} << 24) | (i * size);
  std::vector<uint8_t> bytes = DescriptorBytes(header, descriptors);
  bytes.resize(static_cast<size_t>(total), 0);
  return McsStoreItem(folder, name, itemType, static_cast<uint32_t>(total), bytes.data());
}

int32_t ReadElement(const ElementContainer& c, uint32_t i, uint32_t size, uint8_t* type, void* destination) {
  if (size > c.ElementSize(i)) return kMcsReadCount;
  if (type) *type = McsElementTypeOfKind(c.Kind(i));
  if (size) std::memmove(destination, c.ElementData(i), size);
  return 0;
}
