// Item operations of the main-memory store. A folder block is the folder's
// records (20 bytes each, sorted by name) followed by the items' data in
// record order; every size change moves the bytes behind it inside the block
// and shifts the records addresses of the folders of lower index.
#include <cstring>
#include <vector>

#include "storage/memory/main_memory.h"
#include "storage/memory/main_memory_internal.h"

using namespace mcs_detail;

namespace {

constexpr uint8_t kProtected = kMcsItemSealed | kMcsItemPinned;

uint32_t RecordOffset(const uint8_t* record) { return McsLoad32(record + McsItemRecord::kDataOffset); }
uint32_t RecordSize(const uint8_t* record) { return McsLoad32(record + McsItemRecord::kDataSize); }
void AddToField(uint8_t* field, int64_t delta) {
  McsStore32(field, static_cast<uint32_t>(McsLoad32(field) + delta));
}

// Adds delta to the data offsets of the records [first, last) of a folder.
void ShiftOffsets(uint8_t* records, uint32_t first, uint32_t last, int64_t delta) {
  for (uint32_t i = first; i < last; ++i) AddToField(records + i * kMcsRecordSize + McsItemRecord::kDataOffset, delta);
}

bool InsideBlock(const McsBlock& b, const void* p) {
  auto at = reinterpret_cast<uintptr_t>(p);
  auto begin = reinterpret_cast<uintptr_t>(b.bytes);
  return at >= begin && at - begin < kMcsBlockSize;
}

// Source bytes that lie inside the block can be displaced by the moves of
// the operation; such a source is copied aside first.
const uint8_t* StableSource(const void* source, uint32_t count, std::vector<uint8_t>& holder) {
  if (!source || !InsideBlock(Current(), source)) return static_cast<const uint8_t*>(source);
  const auto* bytes = static_cast<const uint8_t*>(source);
  holder.assign(bytes, bytes + count);
  return holder.data();
}

void CopyOrZero(uint8_t* destination, const uint8_t* source, uint32_t count) {
  if (source)
    std::memmove(destination, source, count);
  else
    std::memset(destination, 0, count);
}

uint8_t* UsedEnd(const McsBlock& b) { return Ptr(b, HeaderWord(b, McsArenaHeader::kUsedEnd)); }

// Counts the items added to the store (every new name in a folder), for the
// finds remembered below.
uint32_t g_additions = 0;

// Creates a new item in folder `index` (room, names and count checked).
void InsertNewItem(uint32_t index, const Name name, uint8_t type, uint32_t size, const uint8_t* source) {
  ++g_additions;
  const McsBlock& b = Current();
  uint8_t* records = Ptr(b, EntryRecords(b, index));
  uint32_t count = EntryCount(b, index);
  uint32_t k = 0;
  SearchRecords(records, count, name, &k);
  uint32_t needed = size + kMcsRecordSize;
  // Where the new data goes: before the data of record k, or behind the last item.
  uint8_t* at = records;
  if (k < count) {
    at = records + RecordOffset(records + k * kMcsRecordSize);
  } else if (count > 0) {
    const uint8_t* last = records + (count - 1) * kMcsRecordSize;
    at = records + RecordOffset(last) + RecordSize(last);
  }
  uint8_t* slot = records + k * kMcsRecordSize;
  MoveUp(at, static_cast<uint32_t>(UsedEnd(b) - at), needed);
  MoveUp(slot, static_cast<uint32_t>(at - slot), kMcsRecordSize);
  uint32_t dataOffset = static_cast<uint32_t>(at + kMcsRecordSize - records);
  std::memcpy(slot + McsItemRecord::kName, name, kMcsNameSize);
  McsStore32(slot + McsItemRecord::kDataOffset, dataOffset);
  McsStore32(slot + McsItemRecord::kDataSize, size);
  slot[McsItemRecord::kType] = type;
  slot[McsItemRecord::kFlags] = 0;
  slot[McsItemRecord::kZero] = 0;
  slot[McsItemRecord::kFolderIndex] = static_cast<uint8_t>(index);
  ShiftOffsets(records, 0, k, kMcsRecordSize);
  ShiftOffsets(records, k + 1, count + 1, needed);
  CopyOrZero(records + dataOffset, source, size);
  McsStore16(Entry(b, index) + McsFolderEntry::kCount, static_cast<uint16_t>(count + 1));
  ShiftLowerFolders(b, index, needed);
}

void DeleteFoundItem(const ItemRef& item) {
  const McsBlock& b = Current();
  uint8_t* records = Ptr(b, EntryRecords(b, item.folder));
  uint32_t count = EntryCount(b, item.folder);
  uint32_t needed = item.size + kMcsRecordSize;
  uint8_t* behind = item.record + kMcsRecordSize;
  MoveDown(behind, static_cast<uint32_t>(item.data - behind), kMcsRecordSize);
  uint8_t* after = item.data + item.size;
  MoveDown(after, static_cast<uint32_t>(UsedEnd(b) - after), needed);
  ShiftOffsets(records, 0, item.position, -int64_t{kMcsRecordSize});
  ShiftOffsets(records, item.position, count - 1, -int64_t{needed});
  McsStore16(Entry(b, item.folder) + McsFolderEntry::kCount, static_cast<uint16_t>(count - 1));
  ShiftLowerFolders(b, item.folder, -int64_t{needed});
}

// Grows (delta > 0, bytes at offset filled from source or zero) or shrinks
// (delta < 0, bytes at offset removed) the data of a found item.
void ResizeFoundItem(const ItemRef& item, uint32_t offset, int64_t delta, const uint8_t* source) {
  const McsBlock& b = Current();
  uint8_t* records = Ptr(b, EntryRecords(b, item.folder));
  uint32_t count = EntryCount(b, item.folder);
  uint8_t* at = item.data + offset;
  if (delta > 0) {
    uint32_t grow = static_cast<uint32_t>(delta);
    MoveUp(at, static_cast<uint32_t>(UsedEnd(b) - at), grow);
    CopyOrZero(at, source, grow);
  } else {
    uint32_t shrink = static_cast<uint32_t>(-delta);
    uint8_t* from = at + shrink;
    MoveDown(from, static_cast<uint32_t>(UsedEnd(b) - from), shrink);
  }
  AddToField(item.record + McsItemRecord::kDataSize, delta);
  ShiftOffsets(records, item.position + 1, count, delta);
  ShiftLowerFolders(b, item.folder, delta);
}

// Find errors, then 50 when locked and 52 when sealed or pinned.
int32_t FindChangeable(const char* folder, const char* name, ItemRef* item) {
  if (int32_t code = FindItem(folder, name, item)) return code;
  if (item->flags & kMcsItemLocked) return kMcsItemIsLocked;
  if (item->flags & kProtected) return kMcsItemProtected;
  return kMcsOk;
}

int32_t InsertBytes(const char* folder, const char* name, uint32_t offset, uint32_t count, const void* source,
                    uint8_t fill) {
  if (count % 4 != 0) return kMcsBadSize;
  if (count == 0) return kMcsOk;
  ItemRef item;
  if (int32_t code = FindChangeable(folder, name, &item)) return code;
  if (McsGetFreeBytes(nullptr) < count) return kMcsInsertNoRoom;
  if (offset > item.size) return kMcsInsertOffset;
  std::vector<uint8_t> holder;
  const uint8_t* bytes = StableSource(source, count, holder);
  McsMarkChanged();
  ResizeFoundItem(item, offset, count, bytes);
  if (!source) std::memset(item.data + offset, fill, count);
  return kMcsOk;
}

int32_t SetItemFlagBit(const char* folder, const char* name, uint8_t bit, bool on) {
  ItemRef item;
  if (int32_t code = FindItem(folder, name, &item)) return code;
  uint8_t& flags = item.record[McsItemRecord::kFlags];
  flags = on ? (flags | bit) : (flags & ~bit);
  return kMcsOk;
}

int32_t SetItemLock(const char* folder, const char* name, bool on) {
  ItemRef item;
  if (int32_t code = FindItem(folder, name, &item)) return code;
  if (item.flags & kProtected) return kMcsItemProtected;
  return SetItemFlagBit(folder, name, kMcsItemLocked, on);
}

}  // namespace

bool mcs_detail::SearchRecords(const uint8_t* records, uint32_t count, const Name name, uint32_t* position) {
  int64_t low = 0, high = int64_t{count} - 1;
  while (low <= high) {
    int64_t middle = (low + high) / 2;
    int order = std::memcmp(name, records + middle * kMcsRecordSize + McsItemRecord::kName, kMcsNameSize);
    if (order == 0) {
      *position = static_cast<uint32_t>(middle);
      return true;
    }
    if (order < 0)
      high = middle - 1;
    else
      low = middle + 1;
  }
  *position = static_cast<uint32_t>(low);
  return false;
}

namespace {

// The last items found. A program's loop finds the same few items (its
// variables, itself) many times a pass; an answer is given again only after
// checking it against the store as it is now: the folder's entry still at
// its index under the same folder epoch (so no folder of lower index took
// the name), the record still inside the folder's records and still bearing
// the name. Names are unique in a folder, so the search would find that
// record too. An item found absent from its folder (a program's local
// folder, searched first for every variable it reads) stays absent while
// no item has been added to the block: every new name comes through
// InsertNewItem.
struct FoundItem {
  const uint8_t* bytes = nullptr;
  uint64_t folderName = 0;
  uint64_t itemName = 0;
  uint32_t folderEpoch = 0;
  uint32_t folder = 0;
  uint32_t position = 0;
  bool absent = false;
  uint32_t additions = 0;  // g_additions when found absent
};

// Sets of two, the last answer first.
constexpr uint32_t kFoundSets = 32;  // a power of two
FoundItem g_found[kFoundSets][2];

// The set of a folder and item name.
FoundItem* FoundSet(uint64_t folderWord, uint64_t itemWord) {
  const uint64_t mixed = (itemWord * 0x9E3779B97F4A7C15ull) ^ (folderWord * 0xC2B2AE3D27D4EB4Full);
  return g_found[(mixed >> 40) & (kFoundSets - 1)];
}

// Files an answer first in its set (the other one kept behind it).
void Remember(FoundItem* set, const FoundItem& answer) {
  if (set[0].itemName != answer.itemName || set[0].folderName != answer.folderName) set[1] = set[0];
  set[0] = answer;
}

uint64_t NameWord(const Name name) {
  uint64_t word;
  std::memcpy(&word, name, sizeof word);
  return word;
}

uint8_t* FoundRecord(const McsBlock& b, const FoundItem& f) {
  uint64_t entryName;
  std::memcpy(&entryName, Entry(b, f.folder) + McsFolderEntry::kName, sizeof entryName);
  if (entryName != f.folderName || f.position >= EntryCount(b, f.folder)) return nullptr;
  uint8_t* record = Ptr(b, EntryRecords(b, f.folder)) + f.position * kMcsRecordSize;
  uint64_t recordName;
  std::memcpy(&recordName, record + McsItemRecord::kName, sizeof recordName);
  return recordName == f.itemName ? record : nullptr;
}

void FillItem(ItemRef* item, uint32_t folder, uint32_t position, uint8_t* records) {
  item->folder = folder;
  item->position = position;
  item->record = records + position * kMcsRecordSize;
  item->data = records + RecordOffset(item->record);
  item->size = RecordSize(item->record);
  item->flags = item->record[McsItemRecord::kFlags];
}

}  // namespace

int32_t mcs_detail::FindItem(const char* folder, const char* name, ItemRef* item) {
  Name field;
  if (!NormaliseName(name, field)) return kMcsBadName;
  Name folderField;
  if (!NormaliseName(folder, folderField)) return kMcsBadName;
  const McsBlock& b = Current();
  const uint64_t folderWord = NameWord(folderField), itemWord = NameWord(field);
  const uint32_t epoch = FolderEpoch();
  FoundItem* set = FoundSet(folderWord, itemWord);
  for (uint32_t way = 0; way < 2; ++way) {
    const FoundItem& slot = set[way];
    if (slot.itemName != itemWord || slot.folderName != folderWord || slot.bytes != b.bytes ||
        slot.folderEpoch != epoch)
      continue;
    if (slot.absent) {
      uint64_t entryName;
      std::memcpy(&entryName, Entry(b, slot.folder) + McsFolderEntry::kName, sizeof entryName);
      if (slot.additions == g_additions && entryName == folderWord) return kMcsItemNotFound;
    } else if (uint8_t* record = FoundRecord(b, slot)) {
      FillItem(item, slot.folder, slot.position, record - slot.position * kMcsRecordSize);
      return kMcsOk;
    }
    break;
  }
  uint32_t index = FolderIndexOf(b, folderField);
  if (index == 0) return kMcsFolderNotFound;
  uint8_t* records = Ptr(b, EntryRecords(b, index));
  uint32_t position;
  if (!SearchRecords(records, EntryCount(b, index), field, &position)) {
    Remember(set, FoundItem{b.bytes, folderWord, itemWord, epoch, index, 0, true, g_additions});
    return kMcsItemNotFound;
  }
  FillItem(item, index, position, records);
  Remember(set, FoundItem{b.bytes, folderWord, itemWord, epoch, index, position, false, 0});
  return kMcsOk;
}

int32_t McsFindItem(const char* folder, const char* name, uint8_t* type, uint8_t** record, uint8_t** data,
                    uint32_t* size) {
  if (type) *type = 0;
  if (record) *record = nullptr;
  if (data) *data = nullptr;
  if (size) *size = 0;
  ItemRef item;
  if (int32_t code = FindItem(folder, name, &item)) return code;
  if (type) *type = item.record[McsItemRecord::kType];
  if (record) *record = item.record;
  if (data) *data = item.data;
  if (size) *size = item.size;
  return kMcsOk;
}

int32_t McsFindItemSwapped(const char* folder, const char* name, uint8_t* type, uint8_t** record,
                           uint8_t** data, uint32_t* size, McsBlock block) {
  if (type) *type = 0;
  if (record) *record = nullptr;
  if (data) *data = nullptr;
  if (size) *size = 0;
  Name field;
  if (!NormaliseName(name, field)) return kMcsBadName;
  uint8_t index;
  if (int32_t code = McsFindFolderIn(folder, nullptr, &index, block)) return code;
  uint32_t count = __builtin_bswap16(EntryCount(block, index));
  uint64_t recordsOffset = EntryRecords(block, index) - uint64_t{block.base};
  // The block has not been checked yet: stay inside it.
  if (recordsOffset + uint64_t{count} * kMcsRecordSize > kMcsBlockSize) return kMcsInconsistent;
  uint8_t* records = block.bytes + recordsOffset;
  uint32_t position;
  if (!SearchRecords(records, count, field, &position)) return kMcsItemNotFound;
  uint8_t* found = records + position * kMcsRecordSize;
  uint32_t offset = __builtin_bswap32(RecordOffset(found));
  uint32_t bytes = __builtin_bswap32(RecordSize(found));
  if (recordsOffset + offset + bytes > kMcsBlockSize) return kMcsInconsistent;
  if (type) *type = found[McsItemRecord::kType];
  if (record) *record = found;
  if (data) *data = records + offset;
  if (size) *size = bytes;
  return kMcsOk;
}

int32_t McsStoreItem(const char* folder, const char* name, uint8_t type, uint32_t size, const void* source) {
  if (size == 0 || size % 4 != 0) return kMcsBadSize;
  std::vector<uint8_t> holder;
  ItemRef item;
  if (FindItem(folder, name, &item) == kMcsOk) {
    if (item.flags & kMcsItemLocked) return kMcsItemIsLocked;
    if (item.flags & kProtected) return kMcsItemProtected;
    if (item.record[McsItemRecord::kType] & kMcsTypeNoOverwrite) return kMcsItemNoOverwrite;
    McsMarkChanged();
    // The insertion below refuses a growth without room (17); the source is
    // set aside only once the size is known to fit.
    if (size > item.size && McsGetFreeBytes(nullptr) < size - item.size) return kMcsInsertNoRoom;
    const uint8_t* bytes = StableSource(source, size, holder);
    int32_t code = kMcsOk;
    if (size > item.size)
      code = McsInsertItemFill(folder, name, 0, size - item.size, 0);
    else if (size < item.size)
      code = McsRemoveItemData(folder, name, 0, item.size - size);
    if (code) return code;
    // A resize moved the item's bytes (and counted changes of its own); an
    // overwrite in place did not.
    const bool inPlace = size == item.size;
    if (!inPlace) FindItem(folder, name, &item);
    CopyOrZero(item.data, bytes, size);
    item.record[McsItemRecord::kType] = type;
    if (inPlace) NoteInPlaceWrite(item.data, size);
    return kMcsOk;
  }
  if (McsGetFreeBytes(nullptr) < uint64_t{size} + kMcsRecordSize) return kMcsStoreNoRoom;
  McsMarkChanged();
  Name itemName, folderName;
  if (!NormaliseName(name, itemName) || !NormaliseName(folder, folderName)) return kMcsBadName;
  uint32_t index;
  if (int32_t code = FindFolder(folder, &index)) return code;
  if (EntryCount(Current(), index) == 0xFFFF) return kMcsFolderFull;
  InsertNewItem(index, itemName, type, size, StableSource(source, size, holder));
  return kMcsOk;
}

int32_t McsDeleteItem(const char* folder, const char* name) {
  ItemRef item;
  if (int32_t code = FindChangeable(folder, name, &item)) return code;
  McsMarkChanged();
  DeleteFoundItem(item);
  return kMcsOk;
}

int32_t McsReadItemData(const char* folder, const char* name, uint32_t offset, uint32_t count, void* destination) {
  ItemRef item;
  if (int32_t code = FindItem(folder, name, &item)) return code;
  if (item.flags & kMcsItemSealed) return kMcsItemProtected;
  if (count > item.size) return kMcsReadCount;
  if (offset >= item.size) return kMcsReadOffset;
  if (uint64_t{offset} + count > item.size) return kMcsReadRange;
  if (count) std::memmove(destination, item.data + offset, count);
  return kMcsOk;
}

int32_t McsWriteItemData(const char* folder, const char* name, uint32_t offset, uint32_t count,
                         const void* source) {
  ItemRef item;
  if (int32_t code = FindChangeable(folder, name, &item)) return code;
  if (count > item.size) return kMcsWriteCount;
  if (offset >= item.size) return kMcsWriteOffset;
  if (uint64_t{offset} + count > item.size) return kMcsWriteRange;
  McsMarkChanged();
  if (count) std::memmove(item.data + offset, source, count);
  return kMcsOk;
}

int32_t McsInsertItemFill(const char* folder, const char* name, uint32_t offset, uint32_t count, uint8_t fill) {
  return InsertBytes(folder, name, offset, count, nullptr, fill);
}

int32_t McsInsertItemData(const char* folder, const char* name, uint32_t offset, uint32_t count,
                          const void* source) {
  return InsertBytes(folder, name, offset, count, source, 0);
}

int32_t McsRemoveItemData(const char* folder, const char* name, uint32_t offset, uint32_t count) {
  if (count % 4 != 0) return kMcsRemoveCount;
  if (count == 0) return kMcsOk;
  ItemRef item;
  if (int32_t code = FindChangeable(folder, name, &item)) return code;
  McsMarkChanged();
  if (offset == 0 && count == item.size) return McsDeleteItem(folder, name);
  if (offset > item.size) return kMcsRemoveOffset;
  if (uint64_t{offset} + count > item.size) return kMcsRemoveRange;
  ResizeFoundItem(item, offset, -int64_t{count}, nullptr);
  return kMcsOk;
}

int32_t McsCopyItem(const char* sourceFolder, const char* sourceName, const char* targetFolder,
                    const char* targetName) {
  Name field;
  if (!NormaliseName(sourceName, field) || !NormaliseName(sourceFolder, field) ||
      !NormaliseName(targetName, field) || !NormaliseName(targetFolder, field))
    return kMcsBadName;
  ItemRef source;
  if (int32_t code = FindItem(sourceFolder, sourceName, &source)) return code;
  if (source.flags & kProtected) return kMcsItemProtected;
  if (int32_t code = McsStoreItem(targetFolder, targetName, source.record[McsItemRecord::kType], source.size,
                                  source.data))
    return code;
  // Storing the target can move the source: copy again from where it is now.
  ItemRef moved, target;
  if (FindItem(sourceFolder, sourceName, &moved) || FindItem(targetFolder, targetName, &target))
    return kMcsInconsistent;
  std::memmove(target.data, moved.data, moved.size);
  return kMcsOk;
}

int32_t McsMoveItem(const char* sourceFolder, const char* sourceName, const char* targetFolder,
                    const char* targetName) {
  ItemRef source;
  if (int32_t code = FindChangeable(sourceFolder, sourceName, &source)) return code;
  uint32_t targetIndex;
  if (int32_t code = FindFolder(targetFolder, &targetIndex)) return code;
  // Moving an item onto itself would copy it over itself and then delete it.
  Name sourceField, targetField;
  NormaliseName(sourceName, sourceField);
  if (targetIndex == source.folder && NormaliseName(targetName, targetField) &&
      std::memcmp(sourceField, targetField, kMcsNameSize) == 0)
    return kMcsOk;
  if (McsGetFreeBytes(nullptr) < uint64_t{source.size} + kMcsRecordSize) return kMcsMoveNoRoom;
  if (int32_t code = McsCopyItem(sourceFolder, sourceName, targetFolder, targetName)) return code;
  return McsDeleteItem(sourceFolder, sourceName);
}

// Renames by moving the item to its new name inside its own folder; the new
// name is known to be free, so nothing else can be overwritten or deleted.
int32_t McsRenameItem(const char* folder, const char* oldName, const char* newName) {
  Name oldField, newField, folderField;
  if (!NormaliseName(oldName, oldField) || !NormaliseName(newName, newField) || !NormaliseName(folder, folderField))
    return kMcsBadName;
  uint32_t index;
  if (int32_t code = FindFolder(folder, &index)) return code;
  ItemRef item;
  if (int32_t code = FindChangeable(folder, oldName, &item)) return code;
  ItemRef existing;
  if (FindItem(folder, newName, &existing) == kMcsOk) return kMcsItemExists;
  return McsMoveItem(folder, oldName, folder, newName);
}

int32_t McsGetItemFlags(const char* folder, const char* name, uint8_t* flags) {
  ItemRef item;
  if (int32_t code = FindItem(folder, name, &item)) return code;
  if (flags) *flags = item.flags;
  return kMcsOk;
}

int32_t McsSetItemFlags(const char* folder, const char* name, uint8_t flags) {
  ItemRef item;
  if (int32_t code = FindItem(folder, name, &item)) return code;
  item.record[McsItemRecord::kFlags] = flags;
  return kMcsOk;
}

int32_t McsLockItem(const char* folder, const char* name) { return SetItemLock(folder, name, true); }
int32_t McsUnlockItem(const char* folder, const char* name) { return SetItemLock(folder, name, false); }
void McsSeal(const char* folder, const char* name) { SetItemFlagBit(folder, name, kMcsItemSealed, true); }
int32_t McsUnseal(const char* folder, const char* name) { return SetItemFlagBit(folder, name, kMcsItemSealed, false); }
int32_t McsPin(const char* folder, const char* name) { return SetItemFlagBit(folder, name, kMcsItemPinned, true); }
void McsUnpin(const char* folder, const char* name) { SetItemFlagBit(folder, name, kMcsItemPinned, false); }

void McsClearAllPinned() {
  const McsBlock& b = Current();
  for (uint32_t index = 1; index <= kMcsFolderCount; ++index) {
    uint8_t* records = Ptr(b, EntryRecords(b, index));
    for (uint32_t i = 0; i < EntryCount(b, index); ++i)
      records[i * kMcsRecordSize + McsItemRecord::kFlags] &= static_cast<uint8_t>(~kMcsItemPinned);
  }
}
