/*
 * Builds the rows of a folder list in a caller's array. The mode picks a range of main memory's
 * folder table, used entries in it are copied by FillRecord, and the rows are sorted by name.
 * "library" is added after the sort, which is what keeps it last.
 */
#include "system/folder_table.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "storage/memory/main_memory.h"
#include "system/messages.h"

namespace shell {

namespace {

constexpr uint32_t kFirstUserIndex = 2;
constexpr uint32_t kLastUserIndex = 89;
constexpr uint32_t kHiddenCount = 45;
constexpr int32_t kMsgVarsText = 183;

void FillRecord(FolderRecord& record, const uint8_t* entry) {
  std::memcpy(record.name, entry + McsFolderEntry::kName, 8);
  record.name[8] = 0;
  record.flags[0] = entry[McsFolderEntry::kFlags];
  record.flags[1] = entry[McsFolderEntry::kReserved];
  const uint16_t count = McsLoad16(entry + McsFolderEntry::kCount);
  char text[32];
  std::snprintf(text, sizeof text, "%u%s", static_cast<unsigned>(count), MessageTextOr(kMsgVarsText, ""));
  // Cuts the text to 10 bytes plus the terminator; 65535 items with "Vars" take 9, so a longer
  // message text is what gets cut.
  const size_t n = std::min(std::strlen(text), sizeof record.countText - 1);
  std::memcpy(record.countText, text, n);
  record.countText[n] = 0;
}

}  // namespace

uint32_t BuildFolderTable(FolderRecord* records, int32_t mode) {
  std::memset(records, 0, sizeof(FolderRecord) * kFolderTableRecords);
  uint32_t first = kFirstUserIndex;
  uint32_t last = kLastUserIndex;
  if (mode == kFolderTableHidden) {
    uint8_t index = kLastUserIndex + 1;
    // Without "@LOCAL1" the range starts right after the user folders, at 90, and ends at 134 or
    // at the table's end if that comes first.
    if (McsFindFolder("@LOCAL1", nullptr, &index) != kMcsOk) index = kLastUserIndex + 1;
    first = index;
    last = std::min<uint32_t>(kMcsFolderCount, first + kHiddenCount - 1);
  }
  uint32_t n = 0;
  for (uint32_t index = first; index <= last && n < kFolderTableRecords; ++index) {
    uint8_t* entry = nullptr;
    if (McsGetFolderEntry(static_cast<uint8_t>(index), &entry) != kMcsOk || entry == nullptr ||
        entry[McsFolderEntry::kName] == 0)
      continue;
    FillRecord(records[n++], entry);
  }
  std::sort(records, records + n, [](const FolderRecord& a, const FolderRecord& b) {
    return std::memcmp(a.name, b.name, 8) < 0;
  });
  if (mode == kFolderTableWithLibrary && n < kFolderTableRecords) {
    FolderRecord& record = records[n++];
    // The name is set before the lookup, so the row appears even if the folder isn't found, with
    // zero flags and an empty count text.
    std::snprintf(record.name, sizeof record.name, "%s", "library");
    uint8_t* entry = nullptr;
    if (McsFindFolder("library", &entry, nullptr) == kMcsOk && entry != nullptr) FillRecord(record, entry);
  }
  return n;
}

}  // namespace shell
