// The command catalog of the soft keyboard: fixed lists of functions, system
// variables, commands and symbols (and all of them merged), the user's
// library functions, the search for the first entry under a typed letter, and
// the page of seven visible entries with the text a pick inserts.
#pragma once

#include <cstdint>

// One fixed entry: its name and how a pick writes it (style).
struct CatalogEntry {
  const char* name;
  uint8_t style;  // 0 the name, 1 name and "(", 2 name and blank, 3 blank, name, blank
};

enum CatalogCategory : uint32_t {
  kCatalogFunctions = 0,
  kCatalogSystemVariables = 1,
  kCatalogCommands = 2,
  kCatalogUser = 3,
  kCatalogAll = 4,
};

inline constexpr uint32_t kCatalogPageSlots = 7;
inline constexpr uint32_t kCatalogSlotBytes = 19;
inline constexpr uint32_t kCatalogUserNameBytes = 9;      // entries of the user's names
inline constexpr uint32_t kCatalogLibraryNameBytes = 19;  // entries of the library names
inline constexpr uint32_t kCatalogUserLimit = 300;
inline constexpr uint32_t kCatalogNoPosition = 0xFFFFFFFFu;

// The fixed list of a category 0-2 or 4 (ending with an empty name), or null.
const CatalogEntry* CatalogFixedList(uint32_t category);

// Fills the page for category, starting at *position (or at the first entry
// under searchLetter when that is not 0; the position is then updated, and is
// kCatalogNoPosition when no entry qualifies). userNames: 9-byte entries,
// libraryNames: 19-byte entries, each list ending with an empty name (null: none).
// Returns the number of entries in the category.
uint32_t CatalogPage(char page[kCatalogPageSlots][kCatalogSlotBytes], const char* userNames,
                     const char* libraryNames, uint32_t category, uint8_t searchLetter, uint32_t* position);

// The sorted names of the functions (type 72) of the main-memory folder
// "library", at most 300, as 9-byte entries followed by an empty one; null
// when no memory. Free with CatalogFreeList.
char* CatalogUserFunctions();
void CatalogFreeList(char* list);

int32_t CatalogKey(const char* name, uint8_t searchLetter);
int32_t CatalogCompareNames(const char* a, const char* b);
int32_t CatalogCompareEntries(const char* a, const char* b);
void CatalogSort(char names[][kCatalogUserNameBytes], uint32_t count);
