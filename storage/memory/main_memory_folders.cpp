// Folder operations of the main-memory store: find, create, delete, rename,
// select, flags and locking.
#include <cstring>

#include "storage/memory/main_memory.h"
#include "storage/memory/main_memory_internal.h"

using namespace mcs_detail;

namespace {

constexpr uint32_t kFirstUserFolder = 3;
constexpr uint32_t kLastUserFolder = 89;

int32_t FindIn(const McsBlock& b, const char* name, uint8_t** entry, uint8_t* index) {
  Name field;
  if (!NormaliseName(name, field)) return kMcsBadName;
  uint32_t found = FolderIndexOf(b, field);
  if (found == 0) return kMcsFolderNotFound;
  if (entry) *entry = Entry(b, found);
  if (index) *index = static_cast<uint8_t>(found);
  return kMcsOk;
}

// Index of the current folder; a header field that names no folder entry
// (a damaged image) is read as "main".
uint32_t CurrentIndex(const McsBlock& b) {
  uint32_t offset = HeaderWord(b, McsArenaHeader::kCurrentFolder) - b.base;
  if (offset < McsFolderEntryOffset(kMcsFolderCount) || offset > kMcsTopEntryOffset || offset % 16 != 0) return 2;
  return 150 - offset / 16;
}

// Sets or clears bit 0 of the folder and of every item that is neither
// sealed nor pinned.
int32_t SetFolderLock(const char* name, bool locked) {
  uint32_t index;
  if (int32_t code = FindFolder(name, &index)) return code;
  const McsBlock& b = Current();
  uint8_t* entry = Entry(b, index);
  uint8_t& flags = entry[McsFolderEntry::kFlags];
  flags = locked ? (flags | McsFolderEntry::kFlagLocked) : (flags & ~McsFolderEntry::kFlagLocked);
  uint8_t* records = Ptr(b, EntryRecords(b, index));
  for (uint32_t i = 0; i < EntryCount(b, index); ++i) {
    uint8_t& item = records[i * kMcsRecordSize + McsItemRecord::kFlags];
    if (item & (kMcsItemSealed | kMcsItemPinned)) continue;
    item = locked ? (item | kMcsItemLocked) : (item & ~kMcsItemLocked);
  }
  return kMcsOk;
}

}  // namespace

int32_t mcs_detail::FindFolder(const char* name, uint32_t* index) {
  uint8_t found = 0;
  int32_t code = FindIn(Current(), name, nullptr, &found);
  *index = found;
  return code;
}

int32_t McsFindFolder(const char* name, uint8_t** entry, uint8_t* index) {
  return FindIn(Current(), name, entry, index);
}

int32_t McsFindFolderIn(const char* name, uint8_t** entry, uint8_t* index, McsBlock block) {
  return FindIn(block, name, entry, index);
}

int32_t McsCreateFolder(const char* name, uint8_t* index) {
  const McsBlock& b = Current();
  Name field;
  if (!NormaliseName(name, field)) return kMcsBadName;
  if (FolderIndexOf(b, field) != 0) return kMcsFolderExists;
  static const Name kFree = {};
  uint32_t slot = FolderIndexOf(b, kFree);
  if (slot == 0 || slot >= kMcsFolderCount) return kMcsNoFolderSlot;
  McsNoteDirectWrite();
  std::memcpy(Entry(b, slot) + McsFolderEntry::kName, field, kMcsNameSize);
  if (index) *index = static_cast<uint8_t>(slot);
  return kMcsOk;
}

int32_t McsDeleteFolder(const char* name) {
  uint32_t index;
  if (int32_t code = FindFolder(name, &index)) return code;
  const McsBlock& b = Current();
  uint8_t* entry = Entry(b, index);
  if (index < kFirstUserFolder || index > kLastUserFolder) return kMcsFolderNotAllowed;
  if (entry[McsFolderEntry::kFlags] & McsFolderEntry::kFlagLocked) return kMcsFolderIsLocked;
  if (EntryCount(b, index) != 0) return kMcsFolderNotEmpty;
  if (CurrentIndex(b) == index) return kMcsFolderIsCurrent;
  if (EntryRecords(b, index) != EntryRecords(b, index - 1)) return kMcsInconsistent;
  McsNoteDirectWrite();
  std::memset(entry + McsFolderEntry::kName, 0, kMcsNameSize);
  entry[McsFolderEntry::kFlags] = 0;
  entry[McsFolderEntry::kReserved] = 0;
  return kMcsOk;
}

int32_t McsRenameFolder(const char* oldName, const char* newName) {
  Name newField, oldField;
  if (!NormaliseName(newName, newField) || !NormaliseName(oldName, oldField)) return kMcsBadName;
  uint32_t index;
  if (int32_t code = FindFolder(oldName, &index)) return code;
  const McsBlock& b = Current();
  uint8_t* entry = Entry(b, index);
  if (index < kFirstUserFolder || index > kLastUserFolder) return kMcsFolderNotAllowed;
  if (entry[McsFolderEntry::kFlags] & McsFolderEntry::kFlagLocked) return kMcsFolderIsLocked;
  if (FolderIndexOf(b, newField) != 0) return kMcsFolderExists;
  const uint8_t* records = Ptr(b, EntryRecords(b, index));
  for (uint32_t i = 0; i < EntryCount(b, index); ++i)
    if (records[i * kMcsRecordSize + McsItemRecord::kFlags] & (kMcsItemSealed | kMcsItemPinned))
      return kMcsFolderHasProtected;
  McsMarkChanged();
  McsNoteDirectWrite();
  std::memcpy(entry + McsFolderEntry::kName, newField, kMcsNameSize);
  return kMcsOk;
}

int32_t McsSelectFolder(const char* name, uint8_t** entry, uint8_t* index) {
  uint8_t found;
  uint8_t* foundEntry;
  if (int32_t code = McsFindFolder(name, &foundEntry, &found)) return code;
  if (found == 1 || found > kLastUserFolder) return kMcsFolderNotAllowed;
  McsMarkChanged();
  const McsBlock& b = Current();
  SetHeaderWord(b, McsArenaHeader::kCurrentFolder, Addr(b, foundEntry));
  if (entry) *entry = foundEntry;
  if (index) *index = found;
  return kMcsOk;
}

int32_t McsGetCurrentFolder(char name[8], uint8_t** entry, uint8_t* index) {
  const McsBlock& b = Current();
  uint32_t current = CurrentIndex(b);
  if (name) std::memcpy(name, Entry(b, current) + McsFolderEntry::kName, kMcsNameSize);
  if (entry) *entry = Entry(b, current);
  if (index) *index = static_cast<uint8_t>(current);
  return kMcsOk;
}

int32_t McsSetFolderFlags(const char* name, uint8_t flags) {
  uint32_t index;
  if (int32_t code = FindFolder(name, &index)) return code;
  Entry(Current(), index)[McsFolderEntry::kFlags] = flags;
  return kMcsOk;
}

int32_t McsGetFolderFlags(const char* name, uint8_t* flags) {
  uint32_t index;
  if (int32_t code = FindFolder(name, &index)) return code;
  if (flags) *flags = Entry(Current(), index)[McsFolderEntry::kFlags];
  return kMcsOk;
}

int32_t McsLockFolder(const char* name) { return SetFolderLock(name, true); }
int32_t McsUnlockFolder(const char* name) { return SetFolderLock(name, false); }
