// The folder list of the storage dialogs: one 22-byte entry a folder — its
// name with a NUL, its two flag bytes, and the text of its item count
// followed by the "Vars" message — for the user folders sorted by name and,
// when asked, "library" after them.
#pragma once

#include <cstdint>

inline constexpr uint32_t kFolderListEntrySize = 22;
inline constexpr uint32_t kFolderListCapacity = 89;

struct McsFolderListEntry {
  char name[9];
  uint8_t flags[2];
  char countText[11];
};
static_assert(sizeof(McsFolderListEntry) == kFolderListEntrySize);

// Fills up to 89 entries (the rest zero) with the user folders sorted by
// name, then "library" when mode is nonzero; the count.
uint32_t ListFolders(McsFolderListEntry* table, uint16_t mode);
