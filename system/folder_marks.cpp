/*
 * Keeps two mark bits inside main memory's own flag bytes, so nothing is cached here. The public
 * calls choose a bit and a direction and pass them to a helper for one folder, one item or the
 * items of a folder, which reads the flags, changes that bit and stores them. The "All" calls and
 * ClearFolderCurrentMarks run the same work over the user folders. Setting a current mark doesn't
 * clear an earlier one, so a caller that wants a single current entry clears first.
 */
#include "system/folder_marks.h"

#include <cstring>

#include "storage/memory/main_memory.h"

namespace shell {

namespace {

constexpr uint32_t kFirstUserFolder = 2;
constexpr uint32_t kLastUserFolder = 89;

// Sets or clears bits of every item flag byte of the folder.
int32_t MarkItems(const char* folder, uint8_t bits, bool on) {
  uint8_t* entry = nullptr;
  if (int32_t code = McsFindFolder(folder, &entry, nullptr)) return code;
  const uint16_t count = McsLoad16(entry + McsFolderEntry::kCount);
  uint8_t* records = McsAddressToPointer(McsLoad32(entry + McsFolderEntry::kRecords));
  for (uint32_t i = 0; records != nullptr && i < count; ++i) {
    uint8_t& flags = records[i * kMcsRecordSize + McsItemRecord::kFlags];
    // Touches the given bits alone: 0x41 with 0x80 set becomes 0xC1, and clearing 0x80 gives 0x41
    // again.
    flags = static_cast<uint8_t>(on ? flags | bits : flags & ~bits);
  }
  return kMcsOk;
}

// The old flags are read first because the setter takes the whole byte; writing the mark alone
// would wipe the folder's other attributes.
int32_t MarkFolder(const char* folder, uint8_t bits, bool on) {
  uint8_t flags = 0;
  if (int32_t code = McsGetFolderFlags(folder, &flags)) return code;
  return McsSetFolderFlags(folder, static_cast<uint8_t>(on ? flags | bits : flags & ~bits));
}

int32_t MarkItem(const char* folder, const char* name, uint8_t bits, bool on) {
  uint8_t flags = 0;
  if (int32_t code = McsGetItemFlags(folder, name, &flags)) return code;
  return McsSetItemFlags(folder, name, static_cast<uint8_t>(on ? flags | bits : flags & ~bits));
}

template <typename Visit>
void EachUserFolder(Visit visit) {
  for (uint32_t index = kFirstUserFolder; index <= kLastUserFolder; ++index) {
    uint8_t* entry = nullptr;
    if (McsGetFolderEntry(static_cast<uint8_t>(index), &entry) != kMcsOk || entry == nullptr || entry[0] == 0)
      continue;
    // A name of 8 characters fills its field without a terminator; the ninth, zeroed byte ends the
    // copy.
    char name[9] = {};
    std::memcpy(name, entry, 8);
    visit(name);
  }
}

}  // namespace

// The folder's own flag goes first: if that fails, the items stay unmarked and the code is
// returned.
int32_t MarkFolderSelected(const char* folder) {
  if (int32_t code = MarkFolder(folder, kMarkChecked, true)) return code;
  return MarkItems(folder, kMarkChecked, true);
}

int32_t UnmarkFolderSelected(const char* folder) {
  if (int32_t code = MarkFolder(folder, kMarkChecked, false)) return code;
  return MarkItems(folder, kMarkChecked, false);
}

// Codes of single folders are dropped, so one failure doesn't stop the rest.
void MarkAllFoldersSelected() {
  EachUserFolder([](const char* name) { MarkFolderSelected(name); });
}

void UnmarkAllFoldersSelected() {
  EachUserFolder([](const char* name) { UnmarkFolderSelected(name); });
}

int32_t MarkFolderCurrent(const char* folder) { return MarkFolder(folder, kMarkCurrent, true); }

void ClearFolderCurrentMarks() {
  EachUserFolder([](const char* name) { MarkFolder(name, kMarkCurrent, false); });
}

int32_t MarkVariableCurrent(const char* folder, const char* name) { return MarkItem(folder, name, kMarkCurrent, true); }

void ClearVariableCurrentMarks(const char* folder) { MarkItems(folder, kMarkCurrent, false); }

// Answers the first marked item in record order. The buffer is emptied up front, so it holds "" on
// failure, and a missing folder gives the same code as a folder without a mark.
int32_t GetCurrentVariable(const char* folder, char name[9]) {
  std::memset(name, 0, 9);
  uint8_t* entry = nullptr;
  if (McsFindFolder(folder, &entry, nullptr) != kMcsOk) return kMcsItemNotFound;
  const uint16_t count = McsLoad16(entry + McsFolderEntry::kCount);
  const uint8_t* records = McsAddressToPointer(McsLoad32(entry + McsFolderEntry::kRecords));
  for (uint32_t i = 0; records != nullptr && i < count; ++i) {
    const uint8_t* record = records + i * kMcsRecordSize;
    if ((record[McsItemRecord::kFlags] & kMarkCurrent) == 0) continue;
    std::memcpy(name, record, 8);
    return kMcsOk;
  }
  return kMcsItemNotFound;
}

int32_t MarkVariableSelected(const char* folder, const char* name) { return MarkItem(folder, name, kMarkChecked, true); }

int32_t UnmarkVariableSelected(const char* folder, const char* name) {
  return MarkItem(folder, name, kMarkChecked, false);
}

}  // namespace shell
