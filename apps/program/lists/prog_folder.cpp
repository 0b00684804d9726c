/*
 * Tracks which folder the Program windows work in, and counts, lists and inspects the items there.
 * The name in g_currentFolder is the shared state: GetCurrentProgFolder refreshes it from main
 * memory, and CountProgItems and CollectProgItems start from it. "library" is the exception, kept
 * until SetCurrentProgFolder or ResetCurrentProgFolder replaces it.
 */
#include "apps/program/lists/prog_folder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "algebra/core/input/text_variables.h"
#include "apps/program/items/program_items.h"
#include "storage/memory/item_services.h"
#include "storage/memory/main_memory.h"
#include "system/messages.h"

namespace {

char g_currentFolder[9] = {};

bool IsLibrary(const char* name) { return std::strncmp(name, kLibraryFolder, 8) == 0; }

}  // namespace

void CopyProgName(char* out, const char* name) {
  // Clearing the 9 bytes first guarantees the NUL after at most 8 characters, and a null name
  // gives "". It also means that out and name must not be the same buffer.
  std::memset(out, 0, 9);
  if (name != nullptr) std::memcpy(out, name, strnlen(name, 8));
}

int32_t GetCurrentProgFolder(char* nameOut) {
  if (!IsLibrary(g_currentFolder)) {
    char current[9] = {};
    McsGetCurrentFolder(current, nullptr, nullptr);
    if (std::strncmp(current, g_currentFolder, 8) != 0) CopyProgName(g_currentFolder, current);
  }
  CopyProgName(nameOut, g_currentFolder);
  return 0;
}

int32_t SetCurrentProgFolder(char* name) {
  int32_t code = McsSelectFolder(name, nullptr, nullptr);
  // On failure the caller's buffer is overwritten with "main", so it must be writable and hold 9
  // bytes. The first error is still returned although "main" was then selected. "library" is kept
  // even when selecting it fails.
  if (code != 0 && !IsLibrary(name)) {
    CopyProgName(name, "main");
    McsSelectFolder(name, nullptr, nullptr);
  }
  CopyProgName(g_currentFolder, name);
  return code;
}

void ResetCurrentProgFolder() {
  g_currentFolder[0] = 0;
  char current[9] = {};
  if (McsGetCurrentFolder(current, nullptr, nullptr) != 0 || current[0] == 0) CopyProgName(current, "main");
  SetCurrentProgFolder(current);
}

uint32_t CountProgItems(uint32_t kind) {
  char folder[9] = {};
  GetCurrentProgFolder(folder);
  uint8_t* entry = nullptr;
  // The folder lookup is just an existence test; an unknown kind or a missing folder counts as 0.
  if (kind > kProgListText || McsFindFolder(folder, &entry, nullptr) != 0) return 0;
  switch (kind) {
    case kProgListAll:
      return McsCountItemsOfType(folder, kProgItemType) + McsCountItemsOfType(folder, kFuncItemType);
    case kProgListPrograms:
      return McsCountItemsOfType(folder, kProgItemType);
    case kProgListFunctions:
      return McsCountItemsOfType(folder, kFuncItemType);
    case kProgListNormal:
      return CountProgItemsOfKind(folder, 1, nullptr, false);
    default:
      return CountProgItemsOfKind(folder, 0, nullptr, false);
  }
}

uint32_t CollectProgItems(uint32_t kind, char (*names)[9], uint32_t* expected) {
  char folder[9] = {};
  GetCurrentProgFolder(folder);
  const uint32_t count = std::min<uint32_t>(CountProgItems(kind), kMaxListedItems);
  if (expected != nullptr) *expected = count;
  if (count == 0) return 0;
  switch (kind) {
    case kProgListAll: {
      // Functions go behind the programs: after 3 programs they start at names[3]. When they are
      // left out, expected drops to the programs alone, so ProgFileComboBox::Fill does not report
      // 95 for them.
      const uint32_t programs = McsCountItemsOfType(folder, kProgItemType);
      const uint32_t functions = McsCountItemsOfType(folder, kFuncItemType);
      uint32_t n = McsListItemsOfType(folder, kProgItemType, names);
      // Together above the limit: the programs alone.
      if (programs + functions <= kMaxListedItems) {
        n += McsListItemsOfType(folder, kFuncItemType, names + n);
      } else if (expected != nullptr) {
        *expected = std::min<uint32_t>(programs, kMaxListedItems);
      }
      return n;
    }
    case kProgListPrograms:
      return McsListItemsOfType(folder, kProgItemType, names);
    case kProgListFunctions:
      return McsListItemsOfType(folder, kFuncItemType, names);
    case kProgListNormal:
      // The kind numbers 1 and 0 must match those in CountProgItems, or the count and the list
      // would disagree.
      return CountProgItemsOfKind(folder, 1, names, true);
    default:
      return CountProgItemsOfKind(folder, 0, names, true);
  }
}

uint32_t ListProgramFolders(ProgFolderRecord* records, bool includeLibrary) {
  return shell::BuildFolderTable(records, includeLibrary ? shell::kFolderTableWithLibrary : shell::kFolderTableUser);
}

uint32_t ProgItemKind(const uint8_t* data, uint32_t size) {
  uint32_t kind = 1;
  // The kind takes bytes 8 to 11, hence the minimum of 12. Shorter or null data keeps 1, the
  // number used for kProgListNormal.
  if (data != nullptr && size >= 12) std::memcpy(&kind, data + 8, 4);
  return kind;
}

bool ProgItemIsCompressed(const uint8_t* data, uint32_t size, uint8_t type) {
  uint8_t code = 0;
  // Rounded up to whole words, so 10 bytes take 3 words with zero padding. The copy also gives the
  // data the alignment of uint32_t.
  std::vector<uint32_t> words((size + 3) / 4, 0);
  if (data != nullptr && size > 0) std::memcpy(words.data(), data, size);
  // False therefore covers a body that could not be obtained as well as one with another code.
  if (GetTextVarBody(words.data(), size, type, nullptr, nullptr, &code) != 0) return false;
  return code == 1;
}
