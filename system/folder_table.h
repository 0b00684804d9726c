// The folder records of the calculator's folder lists (the Variable
// Manager, the folder choosers, the Program application's folder boxes):
// one 22-byte record a main-memory folder, sorted by name.
#pragma once

#include <cstdint>

namespace shell {

struct FolderRecord {
  char name[9];        // up to 8 bytes, NUL-padded
  uint8_t flags[2];    // the folder's attribute byte (bit 7 checked, 6 current, 0 locked) and flag byte
  char countText[11];  // the item count followed by "Vars", cut to 10 bytes
};
static_assert(sizeof(FolderRecord) == 22);

constexpr uint32_t kFolderTableRecords = 89;

enum : int32_t {
  kFolderTableUser = 0,         // the 88 user folders
  kFolderTableWithLibrary = 1,  // the user folders, then "library"
  kFolderTableHidden = 2,       // the 45 hidden folders from "@LOCAL1" on
};

// Clears the 89 records and fills them by mode, sorted by name in byte
// order over 8 bytes ("library" of mode 1 comes last); the count.
uint32_t BuildFolderTable(FolderRecord* records, int32_t mode);

}  // namespace shell
