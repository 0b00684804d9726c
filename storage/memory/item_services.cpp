#include "storage/memory/item_services.h"

#include <cstring>

#include "storage/hooks/shell_item_services.h"
#include "storage/memory/main_memory.h"
#include "storage/memory/main_memory_internal.h"

using namespace mcs_detail;

namespace {

// Calls visit(record) for every item record of the folder; false when the
// folder is missing.
template <typename Visit>
bool ForEachRecord(const char* folder, Visit visit) {
  uint32_t index = 0;
  if (FindFolder(folder, &index) != kMcsOk) return false;
  const McsBlock& b = Current();
  uint8_t* records = Ptr(b, EntryRecords(b, index));
  const uint16_t count = EntryCount(b, index);
  for (uint32_t i = 0; i < count; ++i) visit(records + i * kMcsRecordSize);
  return true;
}

void SetFlag(uint8_t* record, uint8_t flag, bool on) {
  if (record == nullptr) return;
  uint8_t& flags = record[McsItemRecord::kFlags];
  flags = static_cast<uint8_t>(on ? flags | flag : flags & ~flag);
}

void SetFolderFlag(uint32_t index, uint8_t flag, bool on) {
  uint8_t& flags = Entry(Current(), index)[McsFolderEntry::kFlags];
  flags = static_cast<uint8_t>(on ? flags | flag : flags & ~flag);
}

bool EntryUsed(uint32_t index) { return Entry(Current(), index)[McsFolderEntry::kName] != 0; }

void MarkFolder(const char* folder, bool on) {
  uint32_t index = 0;
  if (FindFolder(folder, &index) != kMcsOk) return;
  SetFolderFlag(index, kMcsMarkFlag, on);
  ForEachRecord(folder, [on](uint8_t* r) { SetFlag(r, kMcsMarkFlag, on); });
}

// The 88 user folders: table indexes 2 ("main") to 89.
constexpr uint32_t kFirstUserIndex = 2;
constexpr uint32_t kLastUserIndex = 89;

void MarkAllFolders(bool on) {
  for (uint32_t index = kFirstUserIndex; index <= kLastUserIndex; ++index) {
    if (!EntryUsed(index)) continue;
    char name[9] = {};
    std::memcpy(name, Entry(Current(), index) + McsFolderEntry::kName, kMcsNameSize);
    MarkFolder(name, on);
  }
}

// The records address of a named folder's entry, 0 when missing.
uint32_t RecordsOf(const char* folder, uint32_t* indexOut = nullptr) {
  uint32_t index = 0;
  if (FindFolder(folder, &index) != kMcsOk) return 0;
  if (indexOut != nullptr) *indexOut = index;
  return EntryRecords(Current(), index);
}

}  // namespace

int32_t McsReadIntegerVariable(const char* folder, const char* name, uint32_t* value) {
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (int32_t code = McsFindItem(folder, name, &type, nullptr, &data, &size)) return code;
  if (type != kMcsTypeInteger) return 128;
  if (size != 4) return 129;
  std::memcpy(value, data, 4);
  return kMcsOk;
}

int32_t McsWriteIntegerVariable(const char* folder, const char* name, const uint32_t* value) {
  return McsStoreItem(folder, name, kMcsTypeInteger, 4, value);
}

uint32_t McsCountItemsOfType(const char* folder, uint8_t type) {
  uint32_t count = 0;
  ForEachRecord(folder, [&](uint8_t* r) { count += r[McsItemRecord::kType] == type ? 1 : 0; });
  return count;
}

uint32_t McsListItemsOfType(const char* folder, uint8_t type, char names[][9]) {
  uint32_t count = 0;
  ForEachRecord(folder, [&](uint8_t* r) {
    if (r[McsItemRecord::kType] != type || count >= kMaxListedItems) return;
    std::memset(names[count], 0, 9);
    std::memcpy(names[count], r + McsItemRecord::kName, kMcsNameSize);
    ++count;
  });
  return count;
}

uint32_t McsListAllItems(const char* folder, char names[][9], uint32_t max) {
  uint32_t count = 0;
  ForEachRecord(folder, [&](uint8_t* r) {
    if (count >= max) return;
    std::memset(names[count], 0, 9);
    std::memcpy(names[count], r + McsItemRecord::kName, kMcsNameSize);
    ++count;
  });
  return count;
}

namespace {

int32_t LockWithItems(const char* folder, bool lock) {
  if (int32_t code = lock ? McsLockFolder(folder) : McsUnlockFolder(folder)) return code;
  int32_t first = kMcsOk;
  ForEachRecord(folder, [&](uint8_t* r) {
    if (first != kMcsOk) return;
    char name[9] = {};
    std::memcpy(name, r + McsItemRecord::kName, kMcsNameSize);
    first = lock ? McsLockItem(folder, name) : McsUnlockItem(folder, name);
  });
  return first;
}

}  // namespace

int32_t LockFolderWithItems(const char* folder) { return LockWithItems(folder, true); }
int32_t UnlockFolderWithItems(const char* folder) { return LockWithItems(folder, false); }

int32_t ClearAndDeleteFolder(const char* folder) {
  if (int32_t code = ClearFolder(folder)) return code;
  return McsDeleteFolder(folder);
}

void McsMarkItem(const char*, uint8_t* record) { SetFlag(record, kMcsMarkFlag, true); }
void McsUnmarkItem(const char*, uint8_t* record) { SetFlag(record, kMcsMarkFlag, false); }
void McsMarkAllItems(const char* folder) {
  ForEachRecord(folder, [](uint8_t* r) { SetFlag(r, kMcsMarkFlag, true); });
}
void McsUnmarkAllItems(const char* folder) {
  ForEachRecord(folder, [](uint8_t* r) { SetFlag(r, kMcsMarkFlag, false); });
}
void McsMarkFolder(const char* folder) { MarkFolder(folder, true); }
void McsUnmarkFolder(const char* folder) { MarkFolder(folder, false); }
void McsMarkAllFolders() { MarkAllFolders(true); }
void McsUnmarkAllFolders() { MarkAllFolders(false); }

void McsSetFolderCursor(const char* folder) {
  uint32_t index = 0;
  if (FindFolder(folder, &index) == kMcsOk) SetFolderFlag(index, kMcsCursorFlag, true);
}
void McsClearFolderCursors() {
  for (uint32_t index = kFirstUserIndex; index <= kLastUserIndex; ++index)
    if (EntryUsed(index)) SetFolderFlag(index, kMcsCursorFlag, false);
}
void McsSetItemCursor(const char*, uint8_t* record) { SetFlag(record, kMcsCursorFlag, true); }
void McsClearItemCursors(const char* folder) {
  ForEachRecord(folder, [](uint8_t* r) { SetFlag(r, kMcsCursorFlag, false); });
}

uint32_t LibraryUsage() {
  const uint32_t rev3 = RecordsOf("@REV3");
  const uint32_t library = RecordsOf("library");
  return rev3 != 0 && library != 0 && rev3 > library ? rev3 - library : 0;
}

uint32_t UserFoldersUsage() {
  uint32_t local1 = 0;
  if (RecordsOf("@LOCAL1", &local1) == 0 || local1 <= 1) return 0;
  const uint32_t after = EntryRecords(Current(), local1 - 1);
  const uint32_t work = RecordsOf("@APLWORK");
  return work != 0 && work > after ? work - after : 0;
}
