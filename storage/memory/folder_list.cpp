#include "storage/memory/folder_list.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "storage/memory/main_memory.h"
#include "storage/memory/main_memory_layout.h"
#include "storage/messages/message_text.h"

namespace {

constexpr uint8_t kFirstListedFolder = 2;
constexpr uint8_t kLastListedFolder = 89;
constexpr int kVarsMessage = 183;
constexpr const char* kLibrary = "library";

void FillEntry(McsFolderListEntry& e, const uint8_t* folder, const char* vars) {
  std::memcpy(e.name, folder + McsFolderEntry::kName, 8);
  e.name[8] = 0;
  e.flags[0] = folder[McsFolderEntry::kFlags];
  e.flags[1] = folder[McsFolderEntry::kReserved];
  uint16_t count = 0;
  std::memcpy(&count, folder + McsFolderEntry::kCount, 2);
  std::snprintf(e.countText, sizeof e.countText, "%u %s", static_cast<unsigned>(count), vars != nullptr ? vars : "");
}

}  // namespace

uint32_t ListFolders(McsFolderListEntry* table, uint16_t mode) {
  std::memset(table, 0, sizeof(McsFolderListEntry) * kFolderListCapacity);
  const char* vars = GetMessageText(kVarsMessage);
  uint32_t n = 0;
  const uint32_t room = mode != 0 ? kFolderListCapacity - 1 : kFolderListCapacity;
  for (uint32_t index = kFirstListedFolder; index <= kLastListedFolder && n < room; ++index) {
    uint8_t* entry = nullptr;
    if (McsGetFolderEntry(static_cast<uint8_t>(index), &entry) != 0 || entry == nullptr ||
        entry[McsFolderEntry::kName] == 0)
      continue;
    FillEntry(table[n++], entry, vars);
  }
  std::sort(table, table + n, [](const McsFolderListEntry& a, const McsFolderListEntry& b) {
    return std::strncmp(a.name, b.name, 8) < 0;
  });
  if (mode != 0) {
    McsFolderListEntry& e = table[n++];
    std::memcpy(e.name, kLibrary, std::strlen(kLibrary) + 1);
    uint8_t* entry = nullptr;
    uint8_t index = 0;
    if (McsFindFolder(kLibrary, &entry, &index) == 0 && entry != nullptr) FillEntry(e, entry, vars);
  }
  return n;
}
